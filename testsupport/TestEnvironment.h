#pragma once
// The environment every test starts with: the offscreen platform, and where the
// sources and the build's program-folder defaults are (ORVALIS_SOURCE_DIR,
// ORVALIS_APP_DIR), taken from the build unless the caller set them. Called by
// both test entry points before the application object exists.
#include <QtGlobal>

inline void SetUpTestEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ORVALIS_SOURCE_DIR"))
        qputenv("ORVALIS_SOURCE_DIR", ORVALIS_TEST_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("ORVALIS_APP_DIR"))
        qputenv("ORVALIS_APP_DIR", ORVALIS_TEST_APP_DIR);
}
