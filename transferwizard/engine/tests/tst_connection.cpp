// Connection descriptions, column lists and mapping entries.
#include "EngineTestSupport.h"
#include "QevText.h"

#include <gtest/gtest.h>
#include <platform/Error.h>

using namespace Dravello;

// Checks how a connection description turns its settings into derived values and connection
// strings, and how the column and mapping collections look up, refuse and copy their entries. The
// connection and column tests work on bare objects; only those that need the wizard's own state,
// the language for text qualifiers and the mapping list for Clone, open a WizardScope first. The
// database paths here are just text to be placed in strings, so no file has to exist.
TEST(Connection, NewConnection)
{
    clsConnection c;
    EXPECT_EQ(c.ConType(), 0);
    EXPECT_EQ(c.ProviderString(), "");
    EXPECT_EQ(c.id(), 0);
    EXPECT_EQ(c.ModeText(), 0);
    EXPECT_EQ(c.FirstRow(), 0);
    EXPECT_EQ(c.RowDelimiter(), 0);
    EXPECT_EQ(c.RowDelimiterCharacters(), "");
    EXPECT_EQ(c.CreateConnectionString(), "");
}

TEST(Connection, SetterConversions)
{
    WizardScope w;
    clsConnection c;
    // A mode that is neither constant, here 7, gets the id and mode text of a destination: 2 and
    // 3.
    struct { long mode; int id, modeText; } modes[] = {{qevSource, 1, 1}, {qevDestination, 2, 3}, {7, 2, 3}};
    for (auto m : modes) {
        c.setMode(m.mode);
        EXPECT_EQ(c.id(), m.id);
        EXPECT_EQ(c.ModeText(), m.modeText);
    }
    c.setProvider(CONN_EXCEL4);
    EXPECT_EQ(c.ConType(), 9);
    EXPECT_EQ(c.ProviderString(), "Microsoft.Jet.OLEDB.4.0");
    c.setProvider(CONN_dBASE);
    EXPECT_EQ(c.ConType(), 6);
    EXPECT_EQ(c.ProviderString(), "Microsoft.Jet.OLEDB.4.0");
    // Setting the type alone leaves the provider string as the dBASE call made it; only
    // setProvider moves both.
    c.setConType(2);
    EXPECT_EQ(c.ProviderString(), "Microsoft.Jet.OLEDB.4.0");
    c.setProvider(CONN_TEXTFILE);
    EXPECT_EQ(c.ProviderString(), "DTSFlatFile");

    // The word "tab" is turned into the tab character, while a delimiter given as itself is stored
    // unchanged.
    c.setColumnDelimiter("tab");
    EXPECT_EQ(c.ColumnDelimiter(), "\t");
    c.setColumnDelimiter(",");
    EXPECT_EQ(c.ColumnDelimiter(), ",");
    c.setRowDelimiter(4);
    EXPECT_EQ(c.RowDelimiterCharacters(), "|");
    // 9 names no row delimiter, so the call is ignored and both the number 4 and its "|" stay.
    c.setRowDelimiter(9);
    EXPECT_EQ(c.RowDelimiter(), 4);
    EXPECT_EQ(c.RowDelimiterCharacters(), "|");
    // The first-row flag takes -1 for true. A 1 is not accepted as true and leaves it at 0.
    c.setFirstRow(1);
    EXPECT_EQ(c.FirstRow(), 0);
    c.setFirstRow(-1);
    EXPECT_EQ(c.FirstRow(), -1);

    // Qualifiers arrive as the labels of a choice list and are reduced to the bare character; this
    // label with two apostrophes inside braces stands for a double quote.
    c.setTextQualifier("Apex {'}");
    EXPECT_EQ(c.TextQualifier(), "'");
    c.setTextQualifier("Inverted commas {''}");
    EXPECT_EQ(c.TextQualifier(), "\"");
    // Labels are matched in the current language only: after the switch the English label is
    // stored word for word, while the Italian "<Nessuno>" gives no qualifier.
    w.wizard->setLanguage(qevLanguageItalian);
    c.setTextQualifier("Apex {'}");
    EXPECT_EQ(c.TextQualifier(), "Apex {'}");
    c.setTextQualifier("<Nessuno>");
    EXPECT_EQ(c.TextQualifier(), "");

    // NewTableRequested takes no connection, so this setter also changes state outside c, and the
    // latest call decides what it returns.
    c.setCreatedDestinationTable(true);
    EXPECT_TRUE(NewTableRequested());
    c.setCreatedDestinationTable(false);
    EXPECT_FALSE(NewTableRequested());
}

struct StringCase {
    long kind;
    const char* password;
    const char* expected;
};

TEST(Connection, GoldenConnectionStrings)
{
    // Passwords may appear only as eight stars. The server kind puts the database into Initial
    // Catalog and the server into Data Source, the Excel kinds drop the user, and dBASE and
    // Paradox give no string.
    const StringCase cases[] = {
        {CONN_ACCESS, "", "Persist Security Info=True;Data Source=/data/a.db;User ID=admin"},
        {CONN_ACCESS, "s;cret", "Persist Security Info=True;Data Source=/data/a.db;User ID=admin;Jet OLEDB:Database Password=********"},
        {CONN_SQLServer, "", "Persist Security Info=False;Initial Catalog=/data/a.db;Data Source=central;User ID=admin"},
        {CONN_SQLServer, "pw", "Persist Security Info=False;Initial Catalog=/data/a.db;Data Source=central;User ID=admin;Password=********"},
        {CONN_EXCEL, "", "Persist Security Info=False;Data Source=/data/a.db;Extended Properties=Excel 8.0"},
        {CONN_EXCEL3, "", "Persist Security Info=False;Data Source=/data/a.db;Extended Properties=Excel 3.0"},
        {CONN_EXCEL4, "", "Persist Security Info=False;Data Source=/data/a.db;Extended Properties=Excel 4.0"},
        {CONN_EXCEL5, "", "Persist Security Info=False;Data Source=/data/a.db;Extended Properties=Excel 5.0"},
        {CONN_HTML_SOURCE, "", "Data Source=/data/a.db;Extended Properties=HTML Import;User ID=admin"},
        {CONN_dBASE, "", ""},
        {CONN_PARADOX, "", ""},
    };
    for (const StringCase& k : cases) {
        clsConnection c;
        c.setProvider(k.kind);
        c.setDatabase("/data/a.db");
        c.setServer("central");
        c.setUser("admin");
        c.setPassword(QString::fromLatin1(k.password));
        EXPECT_EQ(c.CreateConnectionString(), QLatin1String(k.expected)) << k.kind << k.password;
        EXPECT_EQ(c.ConnectionString(), QLatin1String(k.expected));
        // Each text contains the empty string, so the search makes sense only for cases with a
        // password.
        if (*k.password) {
            EXPECT_FALSE(c.ConnectionString().contains(QLatin1String(k.password)));
        }
    }
}

TEST(Connection, ValuesAreQuotedInConnectionStrings)
{
    clsConnection c;
    c.setProvider(CONN_ACCESS);
    // Unquoted, this semicolon would end Data Source and start a Mode setting. The value is
    // therefore put in double quotes, and a quote inside is doubled: o"neil becomes "o""neil".
    c.setDatabase("/data/a;Mode=Share Deny None.db");
    c.setUser("o\"neil");
    EXPECT_EQ(c.CreateConnectionString(),
              "Persist Security Info=True;Data Source=\"/data/a;Mode=Share Deny None.db\";User ID=\"o\"\"neil\"");
}

TEST(Connection, TextFileStrings)
{
    clsConnection c;
    c.setProvider(CONN_TEXTFILE);
    c.setDatabase("/data/in.txt");
    c.setRowDelimiter(qevCRLF);
    c.setColumnDelimiter(",");
    c.setFirstRow(-1);
    c.setFormatFile(qevDelimitedFile);
    c.setMode(qevSource);
    EXPECT_EQ(c.CreateConnectionString(),
              "Data Source=/data/in.txt;Mode=1;Row Delimiter='\r\n';File Format=1;Column Delimiter=',';File Type=1; Skip "
              "Rows=0;First Row Column Name=True ");
    c.setMode(qevDestination);
    // The string carries the mode text, 3 for a destination, and not the id, which is 2.
    EXPECT_TRUE(c.CreateConnectionString().contains(";Mode=3;"));
    // A fixed-width file swaps Column Delimiter for Column Lengths and adds the column names at
    // the end.
    c.setFormatFile(qevFixedFile);
    c.setColumnLengths("10,20");
    c.setColumnNames("A,B");
    c.setNumberColumns(2);
    EXPECT_EQ(c.CreateConnectionString(),
              "Data Source=/data/in.txt;Mode=3;Row Delimiter='\r\n';File Format=2;Column Lengths='10,20';File Type=1; Skip "
              "Rows=0;First Row Column Name=True;Number of Column=-1 ; Column Names='A,B'");
}

TEST(Connection, ResetKeepsNameAndMarksUnset)
{
    clsConnection c;
    c.setName("X");
    c.setProvider(CONN_ACCESS);
    c.setDatabase("/a.db");
    c.setMode(qevSource);
    c.setPassword("pw");
    // Reset marks strings and numbers as unset with -1, clears the password, returns the id to 0
    // and leaves the name alone.
    c.ResetConnection();
    EXPECT_EQ(c.Name(), "X");
    EXPECT_EQ(c.ProviderString(), "-1");
    EXPECT_EQ(c.ColumnDelimiter(), "-1");
    EXPECT_EQ(c.ConType(), -1);
    EXPECT_EQ(c.Mode(), -1);
    EXPECT_EQ(c.id(), 0);
    EXPECT_EQ(c.Password(), "");
    EXPECT_EQ(c.FirstRowText(), "False");
}

TEST(Collections, ItemLookups)
{
    clsColumns cols;
    cols.Add("Code");
    cols.Add("Name");
    EXPECT_EQ(cols.Item("code")->Name, "Code");
    EXPECT_EQ(cols.Item(2)->Name, "Name");
    // Positions count from 1, so with two columns 0 and 3 are the nearest misses on either side.
    for (const QVariant& k : {QVariant(0), QVariant(3), QVariant("missing")}) {
        try {
            cols.Item(k);
            ADD_FAILURE() << "no error for " << k.toString().toStdString();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), long(QEV_E_CONNECTION));
            EXPECT_EQ(e.description(), "Item <" + k.toString() + "> not found !");
            EXPECT_EQ(e.source(), "clsColumns");
        }
    }
    EXPECT_FALSE(cols.ExistItem(""));
    EXPECT_TRUE(cols.ExistItem("NAME"));
    // Names are unique without regard to case: "name" collides with "Name", and the refused Add
    // leaves the count at 2.
    EXPECT_THROW(cols.Add("name"), platform::Error);
    EXPECT_EQ(cols.Count(), 2);
    cols.Remove("code");
    EXPECT_EQ(cols.Count(), 1);
}

TEST(Collections, ResetAndCloneOfTheWizardsMapping)
{
    WizardScope w;
    TransformationsPtr map = w.wizard->Transformations();
    map->Name = "M";
    TransformationPtr t = map->Add("tra1Code");
    t->TransformationType = qevConstantColumn;
    t->ConstantValue = "K";
    ColumnPtr d = t->DestinationFields->Add("Code");
    d->Size = 20;
    d->DataType = 202;
    clsTransformations other;
    auto copy = other.Clone(); // always the wizard's list
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name, "M");
    ASSERT_EQ(copy->Count(), 1);
    EXPECT_EQ(copy->Item(1)->ConstantValue, "K");
    EXPECT_EQ(copy->Item(1)->DestinationFields->Item(1)->Size, 20);
    // Both the entry and the column inside it must be new objects, or a change to the copy would
    // reach the wizard's mapping.
    EXPECT_NE(copy->Item(1).get(), t.get());
    EXPECT_NE(copy->Item(1)->DestinationFields->Item(1).get(), d.get());
    EXPECT_THROW(map->Add("TRA1CODE"), platform::Error);
    map->Reset();
    EXPECT_EQ(map->Count(), 0);
    EXPECT_EQ(map->Name, "M");
}
