// An import killed halfway (the process ends without a chance to clean up)
// leaves the target and the error table as they were.
#include "LumendaTestSupport.h"

#include <localdb/Database.h>

#include <QProcess>
#include <gtest/gtest.h>

TEST(Killed, ImportKilledHalfwayLeavesTheTablesUnchanged)
{
    TempDir dir;
    const QString db = LumendaTest::makeDatabase(dir);
    {
        localdb::Database d;
        d.open(db);
        d.execute(QStringLiteral("INSERT INTO tImport (code, name) VALUES ('old', 'row')"));
        d.execute(QStringLiteral("INSERT INTO tImportError VALUES (7, 3421, 'old')"));
    }
    QByteArray lines;
    for (int i = 0; i < 50000; ++i)
        lines += "c" + QByteArray::number(i) + ";name\n";
    const QString file = dir.write(QStringLiteral("big.txt"), lines);

    QProcess child;
    child.start(QStringLiteral(LUMENDA_IMPORT_CHILD), {db, file, dir.path()});
    ASSERT_TRUE(child.waitForStarted());
    // Blocks until the child has written its line: it is then inside the transaction.
    while (!child.canReadLine() && child.state() == QProcess::Running)
        child.waitForReadyRead(-1);
    ASSERT_EQ(child.readLine().trimmed(), QByteArray("halfway"));
    child.kill();
    ASSERT_TRUE(child.waitForFinished(-1));

    EXPECT_EQ(LumendaTest::rows(db, QStringLiteral("SELECT code, name FROM tImport")), QStringList{"old|row"});
    EXPECT_EQ(LumendaTest::rows(db, QStringLiteral("SELECT NumRiga, MsgErr FROM tImportError")), QStringList{"7|old"});
}
