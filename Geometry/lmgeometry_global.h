#pragma once

#include <QtCore/qglobal.h>

#if defined(LMGEOMETRY_LIBRARY)
#define LMGEOMETRY_EXPORT Q_DECL_EXPORT
#else
#define LMGEOMETRY_EXPORT Q_DECL_IMPORT
#endif
