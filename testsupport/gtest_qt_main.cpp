// Test entry point: a QApplication exists for the whole run, so widget tests
// and code that needs QCoreApplication (resources, timers, locale) just work.
#include <QApplication>
#include <gtest/gtest.h>

#include "TestEnvironment.h"

int main(int argc, char** argv)
{
    SetUpTestEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
