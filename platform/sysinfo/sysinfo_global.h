#pragma once

#include <QtCore/qglobal.h>

#if defined(SYSINFO_LIBRARY)
#define SYSINFO_EXPORT Q_DECL_EXPORT
#else
#define SYSINFO_EXPORT Q_DECL_IMPORT
#endif
