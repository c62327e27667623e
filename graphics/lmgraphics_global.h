#pragma once

#include <QtCore/qglobal.h>

#if defined(LMGRAPHICS_LIBRARY)
#define LMGRAPHICS_EXPORT Q_DECL_EXPORT
#else
#define LMGRAPHICS_EXPORT Q_DECL_IMPORT
#endif
