#pragma once

#include <QtCore/qglobal.h>

#if defined(LMRESOURCES_LIBRARY)
#define LMRESOURCES_EXPORT Q_DECL_EXPORT
#else
#define LMRESOURCES_EXPORT Q_DECL_IMPORT
#endif
