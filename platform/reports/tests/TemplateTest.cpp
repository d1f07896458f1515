// The template reader: the nine templates the program ships, and files that are
// missing, unreadable or malformed, each refused with the file and the line named.
#include "ReportFixture.h"

#include <reports/Template.h>

#include <TempDir.h>
#include <platform/Error.h>

#include <QDir>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// The result of the reading is dropped. If the file is accepted the error returned has number 0,
// so a test that expects a refusal fails on the number.
platform::Error readError(const QString& path)
{
    try {
        readTemplate(path);
    } catch (const platform::Error& e) {
        return e;
    }
    return platform::Error(0, QString());
}

const char* const Valid = "orvalis-report 1\n"
                          "title = {TITLE}\n"
                          "measure = VALUE\n"
                          "month = fMonth\n"
                          "detail = fProduct_Line | {PRODLINE}\n"
                          "total = {TOTAL}\n"
                          "grandtotal = {GRANDTOTAL}\n";

} // namespace

TEST(Template, TheShippedTemplatesReadAsTheirReportsGroup)
{
    struct Expect {
        const char* name;
        // Whole_Mese has no level above its detail. In Cust_Mese the customer is the detail line
        // itself, so it has none either.
        int groups;
        const char* detail;
        const char* measure;
        bool thousands;
    };
    const Expect expected[] = {
        {"Whole_Mese.rpt", 0, "fDataSource", "VALUE", true},     {"Cust_Mese.rpt", 0, "fCompany", "VALUE", true},
        {"Cust_Whole.rpt", 1, "fDataSource", "VALUE", true},     {"Line_Value.rpt", 1, "fProduct_Line", "VALUE", true},
        {"Line_Quant.rpt", 1, "fProduct_Line", "QUANTITY", false}, {"Group_Value.rpt", 1, "fProduct_Group", "VALUE", true},
        {"Group_Quant.rpt", 1, "fProduct_Group", "QUANTITY", false}, {"Sub_Value.rpt", 1, "fProduct_SubFamily", "VALUE", true},
        {"Sub_Quant.rpt", 1, "fProduct_SubFamily", "QUANTITY", false},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        const ReportTemplate t = readTemplate(shippedTemplate(QString::fromLatin1(e.name)));
        EXPECT_EQ(t.groups.size(), e.groups);
        // Without a group there is no first element to look at.
        if (e.groups) {
            EXPECT_EQ(t.groups[0].fields, QStringList({"fCompany", "fCustomer_ID"}));
        }
        // Only the first field is compared, as a detail may be keyed by more than one.
        EXPECT_EQ(t.detail.fields.first(), QString::fromLatin1(e.detail));
        EXPECT_EQ(t.measure, QString::fromLatin1(e.measure));
        EXPECT_EQ(t.month, QStringLiteral("fMonth"));
        EXPECT_EQ(t.thousands, e.thousands);
        // Figures in thousands are shown with two decimals, units with none.
        EXPECT_EQ(t.decimals, e.thousands ? 2 : 0);
    }
}

TEST(Template, TextsJoinLiteralsAndFormulaValues)
{
    // Doubled braces stand for single ones in the text. The references cover a formula that is
    // set, one that is not, and one written in another case than its name.
    const ReportTemplate t = parseTemplate(QByteArray(Valid) + "heading = {{x}} {SELLOUTIN}{NOT_SET}: {Period} }}\n",
                                           QStringLiteral("t.rpt"));
    Formulas f;
    f.set(QStringLiteral("SELLOUTIN"), QStringLiteral("Sales in "));
    f.set(QStringLiteral("PERIOD"), QStringLiteral("Fiscal Year {2024}"));
    ASSERT_EQ(t.headings.size(), 1);
    // NOT_SET leaves nothing behind, {Period} finds PERIOD, and the braces inside its value are
    // printed as they are: a value is not expanded a second time.
    EXPECT_EQ(t.headings[0].expand(f), QStringLiteral("{x} Sales in : Fiscal Year {2024} }"));
    // Valid has neither a decimals nor a thousands line, so these are the defaults.
    EXPECT_EQ(t.decimals, 0);
    EXPECT_FALSE(t.thousands);
}

TEST(Template, MissingOrUnreadableFilesAreNamed)
{
    TempDir dir;
    const QString missing = dir.file(QStringLiteral("NoNv_Gone.rpt"));
    platform::Error e = readError(missing);
    EXPECT_EQ(e.number(), ErrTemplateNotFound);
    EXPECT_TRUE(e.description().contains(missing)) << e.description().toStdString();

    // A folder of that name exists but cannot be read as a file, so the error must be the one for
    // access and not the one for a file not found.
    QDir(dir.path()).mkdir(QStringLiteral("NoNv_Folder.rpt"));
    e = readError(dir.file(QStringLiteral("NoNv_Folder.rpt")));
    EXPECT_EQ(e.number(), ErrTemplateAccess);
    EXPECT_TRUE(e.description().contains(QStringLiteral("NoNv_Folder.rpt")));

    // The 2 MiB of "#" after Valid's last line break form a single comment line, so the size is
    // what is left to object to.
    const QString big = dir.write(QStringLiteral("NoNv_Big.rpt"), QByteArray(Valid) + QByteArray(2 << 20, '#'));
    e = readError(big);
    EXPECT_EQ(e.number(), ErrTemplateMalformed);
    EXPECT_TRUE(e.description().contains(big));
}

TEST(Template, MalformedFilesNameTheFileAndTheLine)
{
    struct Case {
        const char* what;
        // A byte array and not a C string, because one of the cases holds a zero byte.
        QByteArray bytes;
        const char* says; // part of the description
    };
    const QByteArray v(Valid);
    const Case cases[] = {
        {"empty file", "", "does not begin with \"orvalis-report 1\""},
        {"only comments", "# nothing\n\n", "does not begin with"},
        {"other file", "[Report]\ntitle=x\n", "line 1: it does not begin"},
        {"binary bytes", QByteArray("orvalis-report 1\ntitle = a\0b\n", 29), "line 2: it holds a control character"},
        {"newer format", "orvalis-report 2\n", "line 1: it is written in format 2 of a newer version"},
        {"no version", "orvalis-report one\n", "line 1: \"one\" is no format version"},
        {"no equals sign", v + "thousands yes\n", "line 8: \"thousands yes\" is not of the form key = value"},
        {"unknown key", v + "colour = red\n", "line 8: \"colour\" is no key"},
        {"second title", v + "title = again\n", "line 8: \"title\" is given a second time"},
        {"no measure", QByteArray(Valid).replace("measure = VALUE\n", ""), "it has no \"measure\" line"},
        {"no detail", QByteArray(Valid).replace("detail = fProduct_Line | {PRODLINE}\n", ""), "no \"detail\" line"},
        {"thousands", v + "thousands = maybe\n", "line 8: thousands is \"yes\" or \"no\""},
        {"decimals", v + "decimals = 9\n", "line 8: decimals is a number from 0 to 6"},
        {"open brace", v + "heading = {TITLE\n", "line 8: a \"{\" has no \"}\""},
        {"closing brace", v + "heading = a } b\n", "line 8: a \"}\" has no \"{\""},
        {"empty reference", v + "heading = {}\n", "line 8: \"{}\" does not name a formula"},
        {"bad reference", v + "heading = {TO TAL}\n", "\"{TO TAL}\" does not name a formula"},
        {"bad field", QByteArray(Valid).replace("month = fMonth", "month = f Month"), "line 4: \"f Month\" is no field"},
        {"group without total", v + "group = fCustomer_ID | {CUSTOMER}\n", "line 8: a group is: fields | caption | total"},
        {"group without fields", v + "group = | {CUSTOMER} | {TOTCUSTOMER}\n", "line 8: \"\" is no field name"},
        {"field twice", v + "group = fMonth | {CUSTOMER} | {TOTCUSTOMER}\n", "line 8: the field \"fMonth\" is named twice"},
        {"detail with total", QByteArray(Valid).replace("{PRODLINE}", "{PRODLINE} | {TOTAL}"), "line 5: the detail is"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name is written again for each case, so the file read is the one of the current
        // case.
        const QString path = dir.write(QStringLiteral("NoNv_Case.rpt"), c.bytes);
        const platform::Error e = readError(path);
        EXPECT_EQ(e.number(), ErrTemplateMalformed);
        EXPECT_TRUE(e.description().contains(path)) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.says))) << e.description().toStdString();
    }
}

TEST(Template, CommentsBlankLinesWindowsLineEndsAndAnsiTextAreRead)
{
    // A blank line and a comment come before the format line, which must still be recognised as
    // the first line that counts.
    QByteArray bytes = QByteArray("\r\n# Vendite\r\n") + Valid;
    bytes.replace("\n", "\r\n");
    // The byte e8 is "è" in that code page. Followed by a line end it is not valid UTF-8, so the
    // reader cannot take the file for UTF-8 and has to read it as ANSI text.
    bytes += "heading = Caff\xe8\r\n"; // Windows-1252
    const ReportTemplate t = parseTemplate(bytes, QStringLiteral("t.rpt"));
    ASSERT_EQ(t.headings.size(), 1);
    // No formulas are needed, because the heading is a pure literal.
    EXPECT_EQ(t.headings[0].expand({}), QStringLiteral("Caffè"));
}
