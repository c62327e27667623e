#pragma once

#include <QtCore/qglobal.h>

#if defined(LMOBJECTMODULE_LIBRARY)
#define LMOBJECTMODULE_EXPORT Q_DECL_EXPORT
#else
#define LMOBJECTMODULE_EXPORT Q_DECL_IMPORT
#endif
