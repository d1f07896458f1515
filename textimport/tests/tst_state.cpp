// The control's values: the writers' checks and their errors, the order they
// depend on, NumField and InfoField, values shared by every instance, and the
// property bag.
#include "LumendaTestSupport.h"
#include "WizImp.h"

#include <platform/Error.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using LumendaTest::makeDatabase;

using Write = std::function<void(WizImp&, const QString& db)>;
// These three steps run before the property bag is copied, so what they change counts as the old
// value and not as damage done by the refused write.
const Write nothing = [](WizImp&, const QString&) {};
const Write database = [](WizImp& w, const QString& db) { w.setMDBFile(db); };
// With five fields, x runs from 0 to 5, so x = 6 is the first index outside the matrix.
const Write fiveFields = [](WizImp& w, const QString&) { w.setNumField(5); };

// One refused access: prepare has to succeed, then write has to raise a platform::Error with this
// number.
struct Refusal {
    const char* name;
    Write prepare; // values set before, in the host's order
    Write write;
    // In the table below, 380 goes with a refused value, 6 with a number past 16 bits and 9 with a
    // read outside the matrix.
    long number;
    QString description; // empty: any
};

class Refusals : public testing::TestWithParam<Refusal> {};

// The messages are compared character for character, so the carriage return inside the next two is
// part of what is expected.
const QString kNoDatabase = QStringLiteral("Prima di impostare la tabella occorre impostare il database.");
const QString kNoTabImport = QStringLiteral("La tabella passata come TabImport non esiste nel database\r(Verificare maiuscole e minuscole).");
const QString kNoTabError = QStringLiteral("La tabella passata come TabError non esiste nel database\r(Verificare maiuscole e minuscole).");

// Runs each row on a fresh database: prepare, copy the bag, try the write, check the error, then
// compare the bag with the copy.
TEST_P(Refusals, RaiseTheirErrorAndKeepTheOldValue)
{
    TempDir dir;
    const QString db = makeDatabase(dir);
    // The values live in one shared object, so whatever the previous row left there has to be
    // cleared first.
    LumendaState::instance().initProperties();
    WizImp w;
    GetParam().prepare(w, db);
    const QVariantMap before = w.propertyBag();
    try {
        GetParam().write(w, db);
        // FAIL returns from the test at once, so the bag is compared only after a refusal.
        FAIL() << "accepted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), GetParam().number);
        EXPECT_EQ(e.source(), QStringLiteral("Lumenda"));
        if (!GetParam().description.isEmpty()) {
            EXPECT_EQ(e.description(), GetParam().description);
        }
    }
    // A writer that stored first and checked afterwards would raise the right error and still fail
    // here.
    EXPECT_EQ(w.propertyBag(), before);
}

// Each row sits on the edge of a rule: "timport" differs from tImport only in letter case, 40000
// exceeds the 16-bit maximum of 32767, and y = 9 is one past the last row, 8. The last row reads
// instead of writing, and the same bad x that gives 380 on a write gives 9 there. Row names become
// test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    State, Refusals,
    testing::Values(
        Refusal{"mdbfile_that_does_not_open", nothing, [](WizImp& w, const QString& db) { w.setProperty("MDBFile", db + ".none"); }, 380, {}},
        Refusal{"mdbfile_not_a_database", nothing, [](WizImp& w, const QString&) { w.setProperty("MDBFile", QStringLiteral(LUMENDA_IMPORT_CHILD)); }, 380, {}},
        Refusal{"taberror_before_mdbfile", nothing, [](WizImp& w, const QString&) { w.setProperty("TabError", "tImportError"); }, 380, kNoDatabase},
        Refusal{"tabimport_letter_case", database, [](WizImp& w, const QString&) { w.setTabImport("timport"); }, 380, kNoTabImport},
        Refusal{"taberror_missing", database, [](WizImp& w, const QString&) { w.setTabError("tErrors"); }, 380, kNoTabError},
        Refusal{"numfield_zero", nothing, [](WizImp& w, const QString&) { w.setProperty("NumField", 0); }, 380, {}},
        Refusal{"numfield_past_16_bits", nothing, [](WizImp& w, const QString&) { w.setNumField(40000); }, 6, {}},
        Refusal{"overwritetab_one", nothing, [](WizImp& w, const QString&) { w.setProperty("OverWriteTab", 1); }, 380, {}},
        Refusal{"filetype_two", nothing, [](WizImp& w, const QString&) { w.setProperty("FileType", 2); }, 380, {}},
        Refusal{"importfile_missing", nothing, [](WizImp& w, const QString& db) { w.setImportFile(db + ".txt"); }, 380, {}},
        Refusal{"action_two", nothing, [](WizImp& w, const QString&) { w.setProperty("Action", 2); }, 380, {}},
        Refusal{"infofield_y_nine", fiveFields, [](WizImp& w, const QString&) { w.setInfoField(3, 9, "x"); }, 380,
                QStringLiteral("Il valore di Y deve essere un valore compreso tra 0 e 8.")},
        Refusal{"infofield_x_past_numfield", fiveFields, [](WizImp& w, const QString&) { w.setInfoField(6, 0, "x"); }, 380,
                QStringLiteral("Il valore di X deve essere un valore compreso tra 0 e il valore della proprietà NumField.")},
        Refusal{"infofield_read_outside", fiveFields, [](WizImp& w, const QString&) { w.InfoField(6, 0); }, 9, {}}),
    [](const testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

// MDBFile has to come before the two table names, because they are checked against that database;
// set earlier, TabError is refused.
TEST(State, AcceptsWhatTheHostSetsInOrder)
{
    TempDir dir;
    const QString db = makeDatabase(dir);
    LumendaState::instance().initProperties();
    WizImp w;
    w.setProperty("MDBPassword", "secret");
    w.setProperty("MDBFile", db);
    w.setProperty("TabError", "tImportError");
    w.setProperty("TabImport", "tImport");
    // Both -1 and a plain bool are accepted for true and false, while 1 is refused in the table
    // above.
    w.setProperty("OverWriteTab", -1);
    EXPECT_EQ(w.property("OverWriteTab").toBool(), true);
    w.setProperty("OverWriteTab", false);
    EXPECT_EQ(w.property("OverWriteTab").toBool(), false);
    w.setProperty("Language", 2);
    EXPECT_EQ(w.property("Language").toInt(), 2);
    // The language number is turned into a base in steps of a thousand: 2 gives 2000.
    EXPECT_EQ(LumendaState::instance().languageBase(), 2000);
    w.setProperty("SpecificationName", "Customers"); // no such record: not checked here
    EXPECT_EQ(w.property("TabImport").toString(), QStringLiteral("tImport"));
    EXPECT_TRUE(w.property("MDBPassword").toString().isEmpty()); // write-only
    EXPECT_EQ(LumendaState::instance().mdbPassword(), QStringLiteral("secret"));
}

// Fills all 6 x 9 = 54 cells for NumField 5, then sets the same number again; an early return on
// an unchanged value would leave the old texts behind.
TEST(State, NumFieldEmptiesTheWholeMatrixEachTime)
{
    WizImp w;
    w.setNumField(5);
    for (int x = 0; x <= 5; ++x)
        for (int y = 0; y <= 8; ++y)
            w.setInfoField(x, y, QStringLiteral("%1,%2").arg(x).arg(y));
    EXPECT_EQ(w.InfoField(5, 8), QStringLiteral("5,8"));
    w.setNumField(5);
    int filled = 0;
    for (int x = 0; x <= 5; ++x)
        for (int y = 0; y <= 8; ++y)
            filled += !w.InfoField(x, y).isEmpty();
    EXPECT_EQ(filled, 0);
    w.setInfoField(2, 5, 3); // any value is kept as text
    EXPECT_EQ(w.InfoField(2, 5), QStringLiteral("3"));
}

// Writes through one control and reads through another; the change signal has to reach the second
// one too.
TEST(State, ValuesAreSharedByEveryInstance)
{
    TempDir dir;
    const QString db = makeDatabase(dir);
    WizImp first;
    WizImp second;
    first.setMDBFile(db);
    first.setTabImport(QStringLiteral("tImport"));
    EXPECT_EQ(second.TabImport(), QStringLiteral("tImport"));
    int told = 0;
    // Connected after the table name was set, and counting one property name only, so exactly one
    // signal is expected.
    QObject::connect(&second, &WizImp::propertyChanged, [&told](const QString& name) { told += name == u"NumField"; });
    first.setNumField(2);
    EXPECT_EQ(told, 1);
    // Loading a third instance resets them from its (empty) bag.
    WizImp third;
    EXPECT_TRUE(first.TabImport().isEmpty());
    EXPECT_EQ(first.ImportResult(), Lumenda::Abort);
}

// Works on the shared object directly, first writing the bag and then reading one back.
TEST(State, PropertyBagKeepsOnlyWhatDiffersAndNeverThePassword)
{
    LumendaState& s = LumendaState::instance();
    s.initProperties();
    EXPECT_TRUE(s.writeProperties().isEmpty());
    s.setMDBPassword(QStringLiteral("secret"));
    s.setAsktoAppend(false);
    s.setLanguage(3);
    const QVariantMap bag = s.writeProperties();
    // The password was set but is missing here, and Language is kept as its base, 3000, not as the
    // 3 that was passed.
    EXPECT_EQ(bag, (QVariantMap{{"AsktoAppend", false}, {"Language", 3000}}));
    // Reading stores without checks, and NumField does not allocate the matrix.
    s.readProperties({{"NumField", 4}, {"MDBPassword", "pw"}, {"TabImport", "whatever"}});
    EXPECT_EQ(s.numField(), 4);
    EXPECT_EQ(s.tabImport(), QStringLiteral("whatever"));
    // A password found in a bag is taken over, although writing a bag leaves it out.
    EXPECT_EQ(s.mdbPassword(), QStringLiteral("pw"));
    EXPECT_EQ(s.fileType(), Lumenda::fFixedWidth);
    // AsktoAppend was false before the read and is not in the bag, so a missing key brings back
    // the default instead of keeping the current value.
    EXPECT_TRUE(s.asktoAppend());
}

} // namespace
