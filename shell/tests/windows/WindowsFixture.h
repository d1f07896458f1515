#pragma once
// A fixture program folder with one local database per country, the filter
// stub registered, and the messages recorded instead of shown.
#include "FixtureDb.h"
#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <memory>

class frmMain;

class WindowsTest : public ::testing::Test {
protected:
    WindowsTest();
    ~WindowsTest() override;

    // Stores a parameter in the fixture database and reloads the parameters.
    void setParam(const QString& name, const QVariant& value);
    // Rows in the tables that decide the toolbar.
    void addCustomer();
    void addSellout();
    // A loaded main window as the start-up leaves it (without the start-up
    // information window).
    frmMain* loadMain();

    std::unique_ptr<FixtureDb> db;
    MessageRecorder messages{modStandard::vbYes};
};

// Closes every window the test left loaded.
void UnloadAllForms();
