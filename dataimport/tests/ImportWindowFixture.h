#pragma once
// What the import window's tests share: a fresh program folder, the program's message
// boxes and the transfer wizard's messages recorded and answered without a screen, and
// the filter model's rebuilds counted.
#include "FixtureDb.h"
#include "modStandard.h"

#include <QevSite.h>

#include <QFile>
#include <QList>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

// The transfer wizard's messages, answered without a screen.
struct QuietWizardSite : Dravello::QevSite {
    QStringList messages;
    int showMessage(const QString& prompt, int, const QString&) override
    {
        messages << prompt;
        return 1;
    }
    bool openFile(const QString&) override { return false; }
    std::optional<QString> askPassword(const QString&) override { return QString(); }
};

class ImportWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file in the program folder.
    QString write(const QString& name, const QByteArray& content) const
    {
        const QString path = db.folder() + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

    static int filterRebuilds; // since SetUp

    FixtureDb db;
    QStringList messages;
    QList<int> answers;
    std::function<void()> onMessage; // once, when the next message is shown
    modStandard::MessageSink previousSink;
    QuietWizardSite wizardSite;
};
