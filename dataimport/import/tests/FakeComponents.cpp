#include "FakeComponents.h"

#include <modStandard.h>
#include <platform/Error.h>

void FakeTextImportControl::noteSet(const char* name)
{
    // Recorded before the refusal, so a refused property still appears in the list while its
    // member keeps the old value.
    sets << QLatin1String(name);
    if (refused == QLatin1String(name))
        throw platform::Error(380, QStringLiteral("Invalid property value"), QStringLiteral("Lumenda"));
}

void FakeTextImportControl::setNumField(int v)
{
    store("NumField", v, NumField);
    infoField.clear();
    sets << QStringLiteral("InfoField");
}

void FakeTextImportControl::setAction(int v)
{
    sets << QStringLiteral("Action");
    actions << v;
    if (run)
        run(*this, v);
}

void FakeWizard::run(const Request& request)
{
    requests << request;
    // Answers of an earlier run must not leak into this one.
    count = 0;
    replace = false;
    if (window)
        window(*this);
}

int RecordingSite::message(const QString& text, int style)
{
    messages << text;
    styles << style;
    return answers.isEmpty() ? modStandard::DefaultButtonOf(style) : answers.takeFirst();
}
