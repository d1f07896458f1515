// The wizard settings file.
#include "EngineTestSupport.h"
#include "QevText.h"
#include "WizardSettings.h"

#include <QFile>
#include <TempDir.h>
#include <gtest/gtest.h>
#include <localdb/Database.h>
#include <profile/PrivateProfile.h>

using namespace Dravello;

namespace {

// Checks that a wizard's settings survive being saved to an INI file and loaded into another
// wizard, and what happens when the file or the mapping is not as expected. The fixture makes two
// SQLite files and fills a wizard with two mapping entries. Tests then save it, in some cases edit
// single keys with the profile functions, and load the file through a new WizardScope, so that
// what they find can only have come from the file.
struct Fixture {
    // Declared first because the initializers after it build their paths from it.
    TempDir dir;
    QString source = makeCustomerDb(dir.file("src.db"), defaultCustomers());
    QString destination = makeCustomerDb(dir.file("dst.db"), {});
    QString ini = dir.file("wizard.ini");

    // A wizard with both sides, a copy and a constant entry, saved to ini.
    void prepare(WizardScope& w, const QString& password = QString())
    {
        cQEVWizard& z = *w.wizard;
        z.setLanguage(qevLanguageItalian);
        z.setAskCloseConfirmation(true);
        auto s = accessConnection(source, "tCustomer");
        s->setPassword(password);
        z.setSource(s);
        z.setDestination(accessConnection(destination, "tTarget"));
        z.setLockDestination(true);
        // Fills the column lists of both sides, which the Item lookups below need. A failing
        // ASSERT leaves only prepare, not the test that called it.
        ASSERT_EQ(z.BuildColumns(z.Source(), z.Destination()), 1);
        auto map = z.Transformations();
        auto copy = map->Add("tra1Code");
        copy->SourceFields->AddColumn(z.Source()->Columns()->Item("Code"));
        copy->DestinationFields->AddColumn(z.Destination()->Columns()->Item("Code"));
        auto constant = map->Add("const");
        constant->TransformationType = qevConstantColumn;
        constant->ConstantValue = "Roma";
        constant->DestinationFields->AddColumn(z.Destination()->Columns()->Item("Name"));
    }
    void save()
    {
        WizardScope w;
        prepare(w);
        ASSERT_TRUE(w.wizard->SaveIntoINIFile(ini));
    }
};

QString fileText(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST(Settings, RoundTripWithoutThePassword)
{
    Fixture f;
    {
        WizardScope w;
        f.prepare(w, "s3cr;et");
        // All characters from 0 to 255, among them NUL, line breaks and the section sign, none of
        // which a plain INI line could be relied on to keep.
        QString every;
        for (int c = 0; c < 256; ++c)
            every += QChar(c);
        w.wizard->Source()->setUser(every);
        w.wizard->Source()->setColumnLengths(QString(700, 'x'));
        w.wizard->Source()->setColumnDelimiter("\t");
        ASSERT_TRUE(w.wizard->SaveIntoINIFile(f.ini));
    }
    const QString text = fileText(f.ini);
    EXPECT_FALSE(text.contains("s3cr;et"));
    EXPECT_TRUE(text.contains("DelimiterColumn=TAB"));
    // A question mark takes the password's place, and on loading the site is asked for the real
    // one.
    EXPECT_EQ(profile::getPrivateProfileString("SOURCE", "Password", "", f.ini), "?");
    // The fields of an entry are number, name, constant, type, source columns and destination
    // columns. A constant has no source column, hence the two section signs in a row.
    EXPECT_EQ(profile::getPrivateProfileString("TRANSFORMATIONS", "TRANSFORMATION2", "", f.ini),
              QString("2§const§Roma§1§§Name"));

    WizardScope w;
    // Must be set before the load, because loading opens the source and asks for the password on
    // the way.
    w.site.password = "s3cr;et";
    ASSERT_TRUE(w.wizard->LoadFromINIFile(f.ini));
    cQEVWizard& z = *w.wizard;
    EXPECT_EQ(z.Language(), qevLanguageItalian);
    EXPECT_TRUE(z.AskCloseConfirmation());
    EXPECT_FALSE(z.AutoCloseWizard());
    EXPECT_TRUE(z.LockDestination());
    EXPECT_EQ(z.Source()->Database(), f.source);
    EXPECT_EQ(z.Source()->ColumnDelimiter(), "\t");
    // The full length shows that the NUL at the very start did not cut the value short.
    EXPECT_EQ(z.Source()->User().size(), 256);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(z.Source()->User()[c].unicode(), c);
    EXPECT_EQ(z.Source()->ColumnLengths(), QString(700, 'x'));
    EXPECT_EQ(z.Destination()->TableName(), "tTarget");
    EXPECT_EQ(w.site.passwordAsked, 1);       // asked when the source was opened
    EXPECT_EQ(z.Source()->Password(), "s3cr;et");
    ASSERT_EQ(z.Transformations()->Count(), 2);
    EXPECT_EQ(z.Transformations()->Item(1)->SourceFields->Item(1)->Name, "Code");
    EXPECT_EQ(z.Transformations()->Item(2)->ConstantValue, "Roma");
    EXPECT_EQ(z.Transformations()->Item(2)->TransformationType, qevConstantColumn);
}

TEST(Settings, ValuesAnIniLineCannotCarry)
{
    QString every;
    for (int c = 0; c < 256; ++c)
        every += QChar(c);
    // Outer spaces and quotes can be stripped when an INI value is read, a line break ends it, and
    // a text that itself begins with @b64: must not be taken for an encoded one.
    for (const QString& v : {QString(), QString("plain text"), QString(" padded "), QString("\"quoted\""), QString("a\r\nb"),
                             QString("@b64:looks encoded"), every})
        EXPECT_EQ(decodeSettingsValue(encodeSettingsValue(v)), v);
    // Ordinary text stays readable in the file; only values that need it are encoded.
    EXPECT_EQ(encodeSettingsValue("plain text"), "plain text");
}

TEST(Settings, AMalformedKeyLoadsNothing)
{
    Fixture f;
    f.save();
    // TableType must be a number. The load has to notice this before it applies any setting.
    profile::writePrivateProfileString("DESTINATION", "TableType", "two", f.ini);
    WizardScope w;
    EXPECT_FALSE(w.wizard->LoadFromINIFile(f.ini));
    ASSERT_EQ(w.site.messages.size(), 1);
    EXPECT_TRUE(w.site.messages[0].text.contains("TableType"));
    EXPECT_TRUE(w.site.messages[0].text.contains("two"));
    EXPECT_EQ(w.wizard->Language(), qevLanguageEnglish); // not even the language was taken
    EXPECT_EQ(w.wizard->Source()->Database(), "");
}

TEST(Settings, AMissingFileIsAFailure)
{
    WizardScope w;
    TempDir dir;
    EXPECT_FALSE(w.wizard->LoadFromINIFile(dir.file("none.ini")));
    EXPECT_TRUE(w.site.texts().value(0).contains("none.ini"));
}

TEST(Settings, EveryMappingEntryIsRead)
{
    TempDir dir;
    const QString db = dir.file("wide.db");
    {
        localdb::Database d;
        localdb::OpenOptions o;
        o.createIfMissing = true;
        d.open(db, QString(), o);
        QStringList cols;
        // Eighty columns give eighty mapping entries, so the reader has to go well beyond the
        // one-digit keys.
        for (int i = 1; i <= 80; ++i)
            cols << QStringLiteral("c%1 TEXT(10)").arg(i);
        d.execute(QStringLiteral("CREATE TABLE tA (%1)").arg(cols.join(',')), {});
        d.execute(QStringLiteral("CREATE TABLE tB (%1)").arg(cols.join(',')), {});
    }
    const QString other = dir.file("wide2.db");
    // The copy holds both tables as well; tA is read from the first file and tB written in the
    // second.
    QFile::copy(db, other);
    const QString ini = dir.file("w.ini");
    {
        WizardScope w;
        w.wizard->setSource(accessConnection(db, "tA"));
        w.wizard->setDestination(accessConnection(other, "tB"));
        ASSERT_TRUE(w.wizard->Mapping());
        ASSERT_EQ(w.wizard->Transformations()->Count(), 80);
        ASSERT_TRUE(w.wizard->SaveIntoINIFile(ini));
    }
    profile::deletePrivateProfileKey("TRANSFORMATIONS", "TRANSFORMATION3", ini); // a gap
    profile::writePrivateProfileString("TRANSFORMATIONS", "TRANSFORMATION90", "90§odd§§0§c1", ini); // five fields
    WizardScope w;
    ASSERT_TRUE(w.wizard->LoadFromINIFile(ini));
    // Reading goes on past the missing entry 3 and drops entry 90, which has five fields instead
    // of six: 80 - 1 = 79.
    EXPECT_EQ(w.wizard->Transformations()->Count(), 79);
    // Positions close up over the gap, so the entry saved as number 80 is now item 79.
    EXPECT_EQ(w.wizard->Transformations()->Item(79)->Name, "tra80c80");
}

TEST(Settings, UnknownColumnEmptiesTheMapping)
{
    Fixture f;
    f.save();
    profile::writePrivateProfileString("TRANSFORMATIONS", "TRANSFORMATION1", "1§tra1Code§§0§Nope§Code", f.ini);
    WizardScope w;
    // The load itself succeeds, but one unknown column costs the whole mapping, including the
    // second entry, which was valid.
    EXPECT_TRUE(w.wizard->LoadFromINIFile(f.ini));
    EXPECT_TRUE(w.site.shown(547));
    EXPECT_EQ(w.wizard->Transformations()->Count(), 0);
}

TEST(Settings, SectionSignIsRefused)
{
    Fixture f;
    WizardScope w;
    f.prepare(w);
    ASSERT_TRUE(w.wizard->SaveIntoINIFile(f.ini));
    // The section sign separates the fields, so inside a constant it would shift those after it.
    // The save is refused instead.
    w.wizard->Transformations()->Item(2)->ConstantValue = "a§b";
    EXPECT_FALSE(w.wizard->SaveIntoINIFile(f.ini));
    EXPECT_TRUE(w.site.shown(543));
    // The old entries stay.
    EXPECT_EQ(profile::getPrivateProfileString("TRANSFORMATIONS", "TRANSFORMATION2", "", f.ini), QString("2§const§Roma§1§§Name"));
    // With no entries left the whole section goes, so old entries cannot come back on the next
    // load.
    w.wizard->Transformations()->Reset();
    ASSERT_TRUE(w.wizard->SaveIntoINIFile(f.ini));
    EXPECT_FALSE(profile::sectionNames(f.ini).contains("TRANSFORMATIONS"));
}

TEST(Settings, DroppedDestinationTableIsSavedEmpty)
{
    Fixture f;
    WizardScope w;
    f.prepare(w);
    {
        localdb::Database d;
        d.open(f.destination);
        d.execute("DROP TABLE tTarget", {});
    }
    ASSERT_TRUE(w.wizard->SaveIntoINIFile(f.ini));
    // The default "x" tells a key saved empty from a key that is absent.
    EXPECT_EQ(profile::getPrivateProfileString("DESTINATION", "TableName", "x", f.ini), "");
    EXPECT_EQ(profile::getPrivateProfileString("DESTINATION", "TableType", "", f.ini), "0");
}
