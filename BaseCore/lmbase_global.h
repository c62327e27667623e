#pragma once

#include <QtCore/qglobal.h>

#if defined(LMBASE_LIBRARY)
#define LMBASE_EXPORT Q_DECL_EXPORT
#else
#define LMBASE_EXPORT Q_DECL_IMPORT
#endif
