// Where the control's own writers (SaveButtons, SaveBitmap) may write: only in
// the folders the host names, only their own file type, never over a file of
// another type.
#include "QuennaTestSupport.h"

#include <TempDir.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace QuennaTest;

namespace {

// The start of an SQLite database, as the program's DBOrvalisIT.db has it.
const QByteArray kDatabase = QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x01');

struct WriteGuard : ::testing::Test {
    RecordingSite site;
    QuennaCore core{&site};
    TempDir programFolder; // stands for the user's program folder
    QString resources = programFolder.file(QStringLiteral("Res07IT"));
    QString database = programFolder.write(QStringLiteral("DBOrvalisIT.db"), kDatabase);

    void SetUp() override
    {
        QDir().mkpath(resources);
        core.putProperty(QuennaProperties::P_BitmapPath, resources);
    }
    // A map script of the resource folder that also saves the buttons to target.
    short runMapScriptSavingTo(const QString& target)
    {
        const QString script = programFolder.write(
            QStringLiteral("Res07IT/Nazione.qns"),
            "StartForm \"Nazione\"\r\nAddButton \"01\", \"0, , 10, 20, 30, 40\"\r\nEndForm\r\n"
            "SaveButtons \"" + target.toUtf8() + "\"\r\n");
        return core.LoadScript(script);
    }
    // A panel image for SaveBitmap.
    void paintOnce()
    {
        core.StartForm(QStringLiteral("F"));
        core.EndForm();
        core.OpenForm(QStringLiteral("F"));
        core.buildPanelImage();
    }
};

} // namespace

TEST_F(WriteGuard, AMapScriptCannotSaveOverTheDatabase)
{
    // The host names no folder, as the map window does.
    runMapScriptSavingTo(database);
    EXPECT_EQ(readFile(database), kDatabase);
    EXPECT_TRUE(site.hasError(QStringLiteral("SaveButtons writes only script files (.qns): ") + database))
        << site.errorTexts().join('\n').toStdString();

    // Not even with the program folder named, nor under a script's name.
    core.ResetControl();
    core.setWriteFolders({programFolder.path()});
    runMapScriptSavingTo(database);
    EXPECT_EQ(readFile(database), kDatabase);
    const QString disguised = programFolder.write(QStringLiteral("DBOrvalisIT.qns"), kDatabase);
    core.ResetControl();
    site.errors.clear();
    runMapScriptSavingTo(disguised);
    EXPECT_EQ(readFile(disguised), kDatabase);
    EXPECT_TRUE(site.hasError(QStringLiteral("Will not write over a file that is not a script: ")));
}

TEST_F(WriteGuard, NoFolderNamedMeansNowhere)
{
    EXPECT_EQ(core.SaveButtons(resources + QStringLiteral("/x.qns")), 0);
    EXPECT_TRUE(site.hasError(QStringLiteral("Writing is not allowed in this folder: ")));
    paintOnce();
    EXPECT_EQ(core.SaveBitmap(resources + QStringLiteral("/x.bmp"), 24), 0);
    EXPECT_FALSE(QFile::exists(resources + QStringLiteral("/x.qns")));
    EXPECT_FALSE(QFile::exists(resources + QStringLiteral("/x.bmp")));
}

TEST_F(WriteGuard, InANamedFolderEachWriterWritesItsOwnTypeOnly)
{
    core.setWriteFolders({resources});
    paintOnce();
    const QString script = resources + QStringLiteral("/Saved.QNS"); // letter case of the name does not matter
    const QString picture = resources + QStringLiteral("/shot.bmp");
    ASSERT_EQ(core.SaveButtons(script), 1);
    ASSERT_EQ(core.SaveBitmap(picture, 24), 1);
    // Over their own earlier files, and over an empty file, again.
    EXPECT_EQ(core.SaveButtons(script), 1);
    EXPECT_EQ(core.SaveBitmap(picture, 8), 1);
    EXPECT_EQ(core.SaveButtons(programFolder.write(QStringLiteral("Res07IT/empty.qns"), QByteArray())), 1);
    EXPECT_TRUE(site.errors.isEmpty()) << site.errorTexts().join('\n').toStdString();

    const struct {
        const char* name;
        QByteArray content; // null: no file there
        bool script;        // SaveButtons, else SaveBitmap
        const char* report;
    } refused[] = {
        {"picture.bmp", {}, true, "SaveButtons writes only script files (.qns): "},
        {"script.qns", {}, false, "SaveBitmap writes only bitmap files (.bmp): "},
        {"data.txt", {}, true, "SaveButtons writes only script files (.qns): "},
        {"binary.qns", QByteArray("\x01\x02\x03\x00", 4), true, "Will not write over a file that is not a script: "},
        {"text.bmp", "not a bitmap at all", false, "Will not write over a file that is not a bitmap: "},
        {"script.bmp", "StartForm \"F\"\r\n", false, "Will not write over a file that is not a bitmap: "},
    };
    for (const auto& r : refused) {
        const QString path = resources + QLatin1Char('/') + QLatin1String(r.name);
        if (!r.content.isNull())
            programFolder.write(QStringLiteral("Res07IT/") + QLatin1String(r.name), r.content);
        site.errors.clear();
        const short result = r.script ? core.SaveButtons(path) : core.SaveBitmap(path, 24);
        EXPECT_EQ(result, 0) << r.name;
        EXPECT_TRUE(site.hasError(QLatin1String(r.report) + path)) << r.name << ": " << site.errorTexts().join('\n').toStdString();
        EXPECT_EQ(QFile::exists(path), !r.content.isNull()) << r.name;
        if (!r.content.isNull()) {
            EXPECT_EQ(readFile(path), r.content) << r.name;
        }
    }
}

TEST_F(WriteGuard, ALinkLeadingOutOfTheFolderIsNotFollowed)
{
    core.setWriteFolders({resources});
    const QString link = resources + QStringLiteral("/link.qns");
    ASSERT_TRUE(QFile::link(database, link));
    EXPECT_EQ(core.SaveButtons(link), 0);
    EXPECT_EQ(readFile(database), kDatabase);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}
