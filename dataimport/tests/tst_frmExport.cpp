// The export window driven offscreen as a user drives it: a type, Start Export, the
// save dialog (a seam), the question before a file is replaced, the progress with
// Exit pressed on the way, the messages; each file read back by other programs.
#include "ExportReadBack.h"
#include "ExternalReaders.h"
#include "FixtureDb.h"
#include "frmExport.h"
#include "frmWorkOnList.h"
#include "modDataImportWindows.h"
#include "modFormRegistry.h"
#include "modFormUtility.h"
#include "modResource.h"
#include "modSavedLists.h"
#include "modStandard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using modResource::LoadText;

namespace {

// The grid of a caller: captions shown, fields in the header's Qt::UserRole.
struct Grid {
    // The model gets headers but no rows. What the export writes comes from the SQL or row model
    // handed to the window, and the grid only says which columns, in which order and under which
    // captions.
    Grid(const QList<std::pair<QString, QString>>& columns) : model(0, int(columns.size()))
    {
        for (int c = 0; c < columns.size(); ++c) {
            model.setHeaderData(c, Qt::Horizontal, columns[c].first);
            // The field name ties a column to the rows: it must equal a column name or alias of
            // the query, as fInvoiced does in kSql. The failure test below uses a name that
            // matches none.
            model.setHeaderData(c, Qt::Horizontal, columns[c].second, Qt::UserRole);
        }
        // The view does not own the model. It is declared after it, so it is destroyed first and
        // never points to a dead model.
        view.setModel(&model);
    }
    QStandardItemModel model;
    QTableView view;
};

// Fixture of the window tests. Every dialog the window would open is replaced by a queue: chosen
// feeds the save dialog and answers feeds the message box, while offered, messages and styles
// record what was asked. A test fills the queues first, then clicks.
class ExportWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modResource::UITextBase = 1000; // English
        // Italian uses a decimal comma, so the phone '12,5' below reads as a number in the user
        // locale. The text formats are expected to write it as 12.5.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        // The rows gather the hard cases: quotes and a semicolon inside text, accented letters
        // with a line break, leading zeros, a NULL and an empty string. A doubled apostrophe is
        // SQL for a single one.
        db.exec(QString::fromUtf8("INSERT INTO tCustomer (fCustomer_ID, fCompany, fPostcode, fTown, fPhone) VALUES "
                                  "('C1', 'L''Aquila \"centro\"; Sud', '00123', 'L''Aquila', '12,5'),"
                                  "('C2', 'Città Ünïcødé' || char(13, 10) || 'àèìòù', '59100', 'Prato', NULL),"
                                  "('C3', '', NULL, 'Roma', '0612345678')"));
        // Has to come before open(), which asks the form registry for the window by its name.
        RegisterDataImport();
        // An empty queue returns an empty name, which stands for a cancelled dialog. A test that
        // queues one name therefore gives up at the second opening.
        previousChooser = frmExport::SetSaveFileChooser([this](QWidget*, const ExportFileTypeInfo& type) {
            offered << QString::fromLatin1(type.key);
            return chosen.isEmpty() ? QString() : chosen.takeFirst();
        });
        // Replies are used oldest first, and a message that finds the queue empty gets vbOK. Only
        // questions need an entry, provided no other message comes before them.
        previousSink = modStandard::SetMessageSink([this](const QString& text, int style, const QString&) {
            messages << text;
            styles << style;
            return answers.isEmpty() ? int(modStandard::vbOK) : answers.takeFirst();
        });
        // Town hidden, postcode moved in front.
        grid.view.horizontalHeader()->setSectionHidden(3, true);
        // moveSection takes visual positions, which still equal the model's indexes here. The
        // order becomes 2, 0, 1, 3, 4, 5, and with 3 hidden the export should give Postcode, Code,
        // Company, Phone, Invoiced.
        grid.view.horizontalHeader()->moveSection(2, 0);
    }
    void TearDown() override
    {
        // The windows go first, while the hooks still answer and the grid they point to still
        // exists.
        modFormUtility::UnloadOtherForms(QString());
        // An object given to deleteLater dies only when this event is delivered, and a test body
        // runs no event loop of its own to deliver it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Both hooks captured this fixture, so they must be replaced before it is destroyed, or a
        // later message would call into a dead object.
        frmExport::SetSaveFileChooser(previousChooser);
        modStandard::SetMessageSink(previousSink);
        QLocale::setDefault(QLocale::system());
    }

    // The window as a caller opens it, shown without its own event loop.
    frmExport* open(const QString& sql = QString::fromLatin1(kSql))
    {
        // The cast gives null when the registry has no such form or returns another class; callers
        // assert on that before using the window.
        auto* w = qobject_cast<frmExport*>(modFormRegistry::FormInstance(QStringLiteral("frmExport")));
        if (!w)
            return nullptr;
        // The properties are set by name before show(), as a caller does. The grid travels as a
        // bare QObject pointer, so it must outlive the window.
        w->setProperty("objTDBGrid", QVariant::fromValue<QObject*>(&grid.view));
        w->setProperty("objRecordsetSql", sql);
        w->setProperty("strTableName", QStringLiteral("EXPORT"));
        w->setProperty("bPercentageColumn", false);
        w->show();
        return w;
    }
    // The whole export runs inside the second click: save dialog, question, writing and final
    // message. When this returns the window may already have closed itself, so tests that go on to
    // check for that hold it in a QPointer.
    static void start(frmExport* w, ExportFileType type)
    {
        // The option buttons are indexed by the enum's value, so their order in the window must
        // follow the enum.
        QTest::mouseClick(w->optTypeFile[size_t(type)], Qt::LeftButton);
        QTest::mouseClick(w->cmdExport, Qt::LeftButton);
    }
    static bool closed(const QPointer<frmExport>& w)
    {
        // A closed window is deleted later, not at once. Without delivering the pending deletions
        // the QPointer would still be set and the answer would be false.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull();
    }
    // True when the window is ready for another export: all types selectable, Start enabled, the
    // bar hidden and no run in progress. It is checked after a cancel and after failures.
    static bool idle(const frmExport* w)
    {
        for (const QRadioButton* o : w->optTypeFile)
            if (!o->isEnabled())
                return false;
        return w->cmdExport->isEnabled() && w->Indicatore->isHidden() && !w->isExporting();
    }
    // Hidden files are listed too, so a temporary file left behind by a cancelled or failed export
    // would show up.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // The CASE has no ELSE, so C3 gets NULL. C1 tests a negative fraction, and C2 a whole number
    // too large for 32 bits. ORDER BY fixes the row order the comparisons rely on.
    static constexpr const char* kSql =
        "SELECT fCustomer_ID, fCompany, fPostcode, fTown, fPhone,"
        " CASE fCustomer_ID WHEN 'C1' THEN -1234.5 WHEN 'C2' THEN 12345678901 END AS fInvoiced"
        " FROM tCustomer ORDER BY fCustomer_ID";

    FixtureDb db;
    TempDir dir;
    Grid grid{{{"Code", "fCustomer_ID"},
               {"Company", "fCompany"},
               {"Postcode", "fPostcode"},
               {"Town", "fTown"},
               {"Phone", "fPhone"},
               {"Invoiced", "fInvoiced"}}};
    QStringList chosen;  // what the save dialog gives, one name per opening
    QStringList offered; // the types it was opened for
    QStringList messages;
    QList<int> styles;
    QList<int> answers;
    frmExport::SaveFileChooser previousChooser;
    modStandard::MessageSink previousSink;
};

} // namespace

TEST_F(ExportWindowTest, OpensOnExcel80WithTheSevenTypes)
{
    frmExport* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->fileType(), ExportFileType::Excel80);
    // Index 1 has to be the button of Excel80, because start() picks a button by casting the type
    // to an index.
    EXPECT_TRUE(w->optTypeFile[1]->isChecked());
    QStringList captions;
    for (const QRadioButton* o : w->optTypeFile)
        captions << o->text();
    EXPECT_EQ(captions, QStringList({"Excell 95", "Excel 8.0", "Access", "Lotus WK3", "Lotus WK4", "Text CSV",
                                     "Text TAB Delimited"}));
    EXPECT_EQ(w->cmdExport->text(), LoadText(853));
    EXPECT_EQ(w->cmdExit->text(), LoadText(213));
    EXPECT_TRUE(w->Indicatore->isHidden());
    EXPECT_TRUE(w->frmExpRep->isHidden());
}

TEST_F(ExportWindowTest, EveryTypeIsReadBackByAnotherProgram)
{
    // The grid's visible columns in the order shown; numbers as numbers; text in a
    // text file that reads as a number in the user locale written as one.
    const QStringList header{"Postcode", "Code", "Company", "Phone", "Invoiced"};
    const QString company2 = QString::fromUtf8("Città Ünïcødé\r\nàèìòù");
    for (const ExportFileTypeInfo& t : AllFileTypes()) {
        SCOPED_TRACE(t.key);
        // The type's number goes into the name, giving customers1 for Excel80. Types that share an
        // extension then never meet each other's file, which would bring up the replace question.
        const QString name = dir.file(QStringLiteral("customers%1").arg(int(t.type)));
        // Only messages is emptied for each type. offered and styles keep growing, which is why
        // the checks below look at their last entry.
        messages.clear();
        // A successful export closes the window, so each type needs a new one.
        QPointer<frmExport> w = open();
        ASSERT_FALSE(w.isNull());
        chosen << name; // the extension is added
        start(w, t.type);
        EXPECT_EQ(offered.last(), QString::fromLatin1(t.key));
        // Exactly one message, the success text: a question or an error would make the list
        // longer.
        EXPECT_EQ(messages, QStringList{LoadText(850)});
        EXPECT_EQ(styles.last(), modStandard::vbInformation);
        EXPECT_TRUE(closed(w));

        const QString file = name + "." + t.extension;
        ASSERT_TRUE(QFile::exists(file));
        const QList<readers::Rows> tables = ReadBack(t.type, file);
        ASSERT_EQ(tables.size(), 1);
        // The phone is text in the database. The text formats turn it into the number 12.5, while
        // the others keep it as the text 12,5.
        const QString phone = IsTextFileType(t.type) ? "12.5" : "12,5";
        // Leading zeros survive in 00123 and 0612345678 even in the text formats. NULL and the
        // empty string both read back as empty, and the hidden Town appears nowhere.
        EXPECT_EQ(tables[0], readers::Rows({header,
                                            {"00123", "C1", "L'Aquila \"centro\"; Sud", phone, "-1234.5"},
                                            {"59100", "C2", company2, "", "12345678901"},
                                            {"", "C3", "", "0612345678", ""}}));
    }
}

TEST_F(ExportWindowTest, CancellingTheSaveDialogChangesNothing)
{
    frmExport* w = open();
    // Nothing was queued in chosen, so the dialog returns no name.
    start(w, ExportFileType::LotusWK4);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(idle(w));
    EXPECT_EQ(w->fileType(), ExportFileType::LotusWK4);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ExportWindowTest, AsksBeforeReplacingAFile)
{
    const QString old = dir.write("old.csv", "earlier export");
    const QString question = LoadText(856).arg(QDir::toNativeSeparators(old));

    // No: the save dialog again; given up there, the file stays as it was.
    QPointer<frmExport> w = open();
    // One name for two openings: No sends the user back to the save dialog, which then finds the
    // queue empty and counts as cancelled. offered having two entries proves the second opening.
    chosen << old;
    answers << modStandard::vbNo;
    start(w, ExportFileType::TextCsv);
    EXPECT_EQ(messages, QStringList{question});
    // The second button, No, is the default, so pressing Enter by habit does not replace a file.
    EXPECT_EQ(styles[0], modStandard::vbYesNo | modStandard::vbExclamation | modStandard::vbDefaultButton2);
    EXPECT_EQ(offered.size(), 2);
    EXPECT_FALSE(closed(w));
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "earlier export");
    f.close();

    // No, then the same name again and Yes: replaced.
    messages.clear();
    // The first name lacks its extension, yet the question must name old.csv. This proves the
    // extension is added before the check for an existing file.
    chosen << dir.file("old") << old;
    answers << modStandard::vbNo << modStandard::vbYes;
    QTest::mouseClick(w->cmdExport, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList({question, question, LoadText(850)}));
    EXPECT_TRUE(closed(w));
    // value(0) gives an empty list when nothing was read, so a missing table or row fails the
    // comparison instead of crashing.
    EXPECT_EQ(ReadBack(ExportFileType::TextCsv, old).value(0).value(0),
              QStringList({"Postcode", "Code", "Company", "Phone", "Invoiced"}));
}

TEST_F(ExportWindowTest, AFailureLeavesNoFileAndShows851Once)
{
    const QString old = dir.write("old.xls", "earlier export");
    // A column whose field the rows lack.
    grid.model.insertColumn(6);
    grid.model.setHeaderData(6, Qt::Horizontal, QStringLiteral("Ghost"));
    grid.model.setHeaderData(6, Qt::Horizontal, QStringLiteral("fNoSuchField"), Qt::UserRole);
    QPointer<frmExport> w = open();
    chosen << old;
    // The replacement is accepted, so the failure comes after the user agreed to lose the old
    // file. That file must still be intact.
    answers << modStandard::vbYes;
    start(w, ExportFileType::Excel50);
    ASSERT_EQ(messages.size(), 2); // the question, then 851 once
    EXPECT_TRUE(messages[1].startsWith(LoadText(851)));
    EXPECT_TRUE(messages[1].contains("fNoSuchField")); // and why
    EXPECT_FALSE(closed(w));
    EXPECT_TRUE(idle(w));
    EXPECT_EQ(w->fileType(), ExportFileType::Excel50);
    // The exact list shows both that the old file remains and that no partial or temporary file
    // stays beside it.
    EXPECT_EQ(files(), QStringList{"old.xls"});
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "earlier export");

    // A folder that does not exist: the same.
    messages.clear();
    // With the bad column gone, the folder is the only cause of failure left. The same window is
    // used again, which also shows that it recovered from the first error.
    grid.model.removeColumn(6);
    chosen << dir.file("no/such/folder/out.xls");
    QTest::mouseClick(w->cmdExport, Qt::LeftButton);
    // A single message this time, since there is no file to replace and so no question.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(LoadText(851)));
    EXPECT_TRUE(idle(w));
    EXPECT_EQ(files(), QStringList{"old.xls"});
}

TEST_F(ExportWindowTest, ExitDuringTheExportCancelsItAndLeavesNoFile)
{
    // 3000 generated rows make the bar move in several steps, which leaves time to press Exit
    // between them. The aliases match the grid's fields.
    const QString many = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
        " SELECT printf('C%05d', i) AS fCustomer_ID, 'Company ' || i AS fCompany, '00' || i AS fPostcode,"
        " 'Town' AS fTown, NULL AS fPhone, i * 1.5 AS fInvoiced FROM n");
    QPointer<frmExport> w = open(many);
    QList<int> seen;
    bool shownWhileExporting = false;
    // The signal is handled directly inside the export, so the lambda acts in the middle of the
    // run, before start() returns.
    QObject::connect(w->Indicatore, &QProgressBar::valueChanged, w, [&](int value) {
        if (value == 0)
            return; // the bar set back
        seen << value;
        shownWhileExporting = w->Indicatore->isVisible() && !w->cmdExport->isEnabled();
        // The value was just appended, so the entry before it is the previous step. With 35 and
        // then 42 Exit is clicked; with 42 and then 48 it is not, so it is pressed only on
        // crossing 40.
        if (value >= 40 && seen.size() > 1 && seen[seen.size() - 2] < 40)
            QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    });
    chosen << dir.file("many.csv");
    start(w, ExportFileType::TextCsv);
    EXPECT_TRUE(shownWhileExporting);
    ASSERT_FALSE(seen.isEmpty());
    // Stopping short of 100 shows that the cancel took effect during the run and not after it.
    EXPECT_LT(seen.last(), 100);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(closed(w));
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ExportWindowTest, RowsAlreadyComputedAreWrittenAsTheyAre)
{
    // A statistics crosstab: its values are numbers, its "Percentage" no share to scale.
    QStandardItemModel rows(0, 3);
    rows.setHorizontalHeaderLabels({"Region", "Value", "Percentage"});
    const QList<std::tuple<QString, double, double>> data = {{"Piemonte", 1000, 56.5}, {"Veneto", 650.25, 36.7}};
    for (const auto& [region, value, share] : data) {
        auto* v = new QStandardItem;
        // Stored as a double under EditRole, the value stays a number. An item built from a
        // string, like the region, would hold text.
        v->setData(value, Qt::EditRole);
        auto* s = new QStandardItem;
        s->setData(share, Qt::EditRole);
        rows.appendRow({new QStandardItem(region), v, s});
    }
    QTableView view;
    view.setModel(&rows);
    auto* w = qobject_cast<frmExport*>(modFormRegistry::FormInstance(QStringLiteral("frmExport")));
    ASSERT_NE(w, nullptr);
    w->setProperty("objTDBGrid", QVariant::fromValue<QObject*>(&view));
    // The rows are handed over as a model in place of a query, which is why this test sets the
    // window up itself instead of calling open().
    w->setProperty("objRowModel", QVariant::fromValue<QObject*>(&rows));
    w->setProperty("strTableName", QString()); // EXPORT
    w->show();
    chosen << dir.file("stat.xls");
    start(w, ExportFileType::Excel80);
    EXPECT_EQ(messages, QStringList{LoadText(850)});
    const readers::XlBook book = readers::freexl(dir.file("stat.xls"));
    ASSERT_EQ(book.sheets.size(), 1);
    EXPECT_EQ(book.sheets[0].name, "EXPORT");
    // The header plus two data rows, so index 2 is Veneto.
    ASSERT_EQ(book.sheets[0].rows.size(), 3);
    EXPECT_EQ(book.sheets[0].rows[2][0].text, "Veneto");
    EXPECT_EQ(book.sheets[0].rows[2][1].type, readers::XlCell::Number);
    EXPECT_EQ(book.sheets[0].rows[2][1].number, 650.25);
    // The share must come back as 36.7, neither divided nor multiplied by 100 because of its
    // caption.
    EXPECT_EQ(book.sheets[0].rows[2][2].number, 36.7);
    // The export never loads the map window.
    EXPECT_FALSE(modFormUtility::IsFormLoaded(QStringLiteral("frmRegion")));
}

TEST_F(ExportWindowTest, TheListComparisonExportsItsResult)
{
    namespace sl = modSavedLists;
    // C2 is the only code in both lists, with 20 in the first and 200 in the second. The result
    // therefore has one row that carries both values.
    sl::SaveList("First", {{"C1", 10}, {"C2", 20}}, 0);
    sl::SaveList("Second", {{"C2", 200}, {"C3", 300}}, 0);
    frmWorkOnList list;
    list.show();
    for (int i : {0, 1}) {
        QListWidget* box = list.lstList(i);
        box->setCurrentRow(box->row(box->findItems(i == 0 ? "First" : "Second", Qt::MatchExactly).value(0)));
        box->currentItem()->setSelected(true);
    }
    list.btnResult_Click(); // in both lists: C2
    // The export window opens over the comparison, modally.
    chosen << dir.file("both.csv");
    // Queued beforehand because btn_Click does not return while the modal window is open. The
    // timer fires inside that window's event loop and drives it from there.
    QTimer::singleShot(0, [this] {
        auto* w = qobject_cast<frmExport*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        start(w, ExportFileType::TextCsv);
    });
    list.btn_Click(frmWorkOnList::btnExport);
    EXPECT_EQ(messages, QStringList{LoadText(850)});
    const readers::Rows rows = ReadBack(ExportFileType::TextCsv, dir.file("both.csv")).value(0);
    ASSERT_EQ(rows.size(), 2);
    const QAbstractItemModel* shown = list.TDBGrid1()->model();
    EXPECT_EQ(rows[0].size(), shown->columnCount());
    EXPECT_EQ(rows[0].value(1), shown->headerData(1, Qt::Horizontal).toString());
    // The last caption is built from text 766 and the quoted name of the second list.
    EXPECT_EQ(rows[0].last(), LoadText(766) + "'Second'");
    EXPECT_EQ(rows[1].value(0), "C2");
    // The two value columns come last, in the order the lists were chosen.
    EXPECT_EQ(rows[1].mid(rows[1].size() - 2), QStringList({"20", "200"}));
}
