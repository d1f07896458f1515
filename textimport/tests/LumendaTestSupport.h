#pragma once
// Shared by the control's tests: a small target database, the control's
// values pointed at it, and a site that answers the wizard from a script.
#include "LumendaState.h"
#include "WizardSite.h"

#include <TempDir.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <deque>

namespace LumendaTest {

// tImport (code TEXT(10), name TEXT(30), qty REAL with the schema's type check,
// n INTEGER UNIQUE) and the error table tImportError.
QString makeDatabase(const TempDir& dir, const QString& name = QStringLiteral("target.db"));

// Defaults, then the database and tables of the fixture, and NumField fields
// whose target names are given (captions "F<i>").
void pointAt(const QString& database, const QStringList& fieldNames);

// Rows of a table, each as its values joined by "|", in rowid order.
QStringList rows(const QString& database, const QString& sql);

struct Site : WizardSite {
    QStringList messages;
    QStringList questions;
    std::deque<bool> answers;  // Yes when empty
    int cancelAfter = -1;      // progress calls before "Cancel" is pressed
    int progressCalls = 0;
    void message(const QString& text, Icon) override { messages << text; }
    bool ask(const QString& text) override
    {
        questions << text;
        if (answers.empty())
            return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    bool progress(qint64, qint64) override { return cancelAfter < 0 || progressCalls++ < cancelAfter; }
};

} // namespace LumendaTest
