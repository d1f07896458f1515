#pragma once
// Export macro of the Lumenda shared library. LUMENDA_BUILD is set while the
// library itself is compiled; LUMENDA_STATIC when its sources are compiled into
// another target (the fuzz targets do this).
#include <QtCore/qglobal.h>

#if defined(LUMENDA_STATIC)
#  define LUMENDA_EXPORT
#elif defined(LUMENDA_BUILD)
#  define LUMENDA_EXPORT Q_DECL_EXPORT
#else
#  define LUMENDA_EXPORT Q_DECL_IMPORT
#endif
