#pragma once
// Export macro of the QUENNA32 shared library. QUENNA32_BUILD is set while the
// library itself is compiled; QUENNA32_STATIC when its sources are compiled into
// another target (the fuzz targets do this).
#include <QtCore/qglobal.h>

#if defined(QUENNA32_STATIC)
#  define QUENNA32_EXPORT
#elif defined(QUENNA32_BUILD)
#  define QUENNA32_EXPORT Q_DECL_EXPORT
#else
#  define QUENNA32_EXPORT Q_DECL_IMPORT
#endif
