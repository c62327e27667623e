#pragma once

#include <QtCore/qglobal.h>

#if defined(SENSORSANALYTICS_LIBRARY)
#define SENSORSANALYTICS_EXPORT Q_DECL_EXPORT
#else
#define SENSORSANALYTICS_EXPORT Q_DECL_IMPORT
#endif
