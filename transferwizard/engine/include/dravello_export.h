/*
 * Gives marked symbols default visibility in a shared library build only.
 */
#pragma once
#if defined(DRAVELLO_STATIC)
#define DRAVELLO_EXPORT
#elif defined(DRAVELLO_BUILD)
#define DRAVELLO_EXPORT __attribute__((visibility("default")))
#else
#define DRAVELLO_EXPORT
#endif
