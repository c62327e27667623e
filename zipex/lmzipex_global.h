#pragma once

#include <QtCore/qglobal.h>

#if defined(LMZIPEX_LIBRARY)
#define LMZIPEX_EXPORT Q_DECL_EXPORT
#else
#define LMZIPEX_EXPORT Q_DECL_IMPORT
#endif
