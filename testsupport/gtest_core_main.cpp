// Test entry point of the core libraries: a QGuiApplication exists for the whole
// run (resources, pictures, timers, the pointer), and no widget library is linked.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "TestEnvironment.h"

int main(int argc, char** argv)
{
    SetUpTestEnvironment();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
