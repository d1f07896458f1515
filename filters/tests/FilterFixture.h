#pragma once
// A local database with a few groups, customers and sales, the shell pointed
// at it, English texts, and the cache file in the fixture's folder.
#include "FixtureDb.h"
#include "MessageRecorder.h"

class FilterFixture : public FixtureDb {
public:
    FilterFixture();
    ~FilterFixture();
    QString cachePath() const;
    // SELECT COUNT(*) FROM <from> with the condition appended when not empty.
    int count(const QString& from, const QString& where) const;
};
