/*
 * Drives the import control by hand from one window. Opening a database lists its tables as
 * targets, and a change of target fills the field grid from that table's columns. Both action
 * buttons first hand the form to the control through configure(), then set the Action property,
 * read ImportResult back and reload the error rows. The path in the database edit is the state
 * these steps share: fillFields() and showErrors() each open their own connection from it, and
 * configure() passes it on as MDBFile.
 */
#include "DemoHost.h"

#include "LumendaEnums.h"
#include "WizImp.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The error table's name and columns must match what configure() and showErrors() use. The
// numbered column names suit fillFields(), which cuts the part up to the first underscore for the
// caption. The CHECK on 10_Quantity accepts NULL or a stored number and refuses text.
const char* const kDemoSchema =
    "CREATE TABLE tImportError (NumRiga INTEGER, CodErr INTEGER, MsgErr TEXT(255) COLLATE NOCASE);"
    "CREATE TABLE tCustomerImport (\"01_Customer_ID\" TEXT(20) COLLATE NOCASE, \"02_Company\" TEXT(40) COLLATE NOCASE,"
    " \"04_Address\" TEXT(30) COLLATE NOCASE, \"05_Postcode\" TEXT(5) COLLATE NOCASE, \"06_Town\" TEXT(30) COLLATE NOCASE,"
    " \"10_Quantity\" REAL CHECK (\"10_Quantity\" IS NULL OR typeof(\"10_Quantity\") IN ('integer', 'real')));";
}

DemoHost::DemoHost(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Lumenda demo host"));
    control = new WizImp(this);
    database = new QLineEdit;
    auto* browse = new QPushButton(QStringLiteral("Open..."));
    auto* create = new QPushButton(QStringLiteral("New demo database..."));
    language = new QComboBox;
    // The order matters: configure() sends the index plus one as Language, so the preselected
    // index 1 becomes 2, English.
    language->addItems({QStringLiteral("1 Italiano"), QStringLiteral("2 English"), QStringLiteral("3 Français"),
                        QStringLiteral("4 Deutsch"), QStringLiteral("5 Español")});
    language->setCurrentIndex(1);
    targetTable = new QComboBox;
    // The six columns stand for InfoField columns 0 to 5. configure() sends the first five, and
    // runBackground() adds the last.
    fields = new QTableWidget(0, 6);
    fields->setHorizontalHeaderLabels({QStringLiteral("Caption"), QStringLiteral("Field"), QStringLiteral("Mandatory"),
                                       QStringLiteral("May rename"), QStringLiteral("May take a constant"),
                                       QStringLiteral("File column (background)")});
    fields->horizontalHeader()->setStretchLastSection(true);
    importFile = new QLineEdit;
    fileType = new QComboBox;
    // The index is sent unchanged as FileType, so fixed width must stay second: 1 selects the
    // fixed-width saved layouts.
    fileType->addItems({QStringLiteral("Delimited"), QStringLiteral("Fixed width")});
    savedLayout = new QLineEdit;
    auto* wizard = new QPushButton(QStringLiteral("Run the wizard (Action 0)"));
    auto* background = new QPushButton(QStringLiteral("Import in the background (Action 1)"));
    result = new QLabel(QStringLiteral("ImportResult: -"));
    errors = new QTableWidget(0, 3);
    errors->setHorizontalHeaderLabels({QStringLiteral("NumRiga"), QStringLiteral("CodErr"), QStringLiteral("MsgErr")});
    errors->horizontalHeader()->setStretchLastSection(true);

    auto* dbRow = new QHBoxLayout;
    dbRow->addWidget(database, 1);
    dbRow->addWidget(browse);
    dbRow->addWidget(create);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Database:"), dbRow);
    form->addRow(QStringLiteral("Language:"), language);
    form->addRow(QStringLiteral("Target table:"), targetTable);
    form->addRow(QStringLiteral("Fields (InfoField):"), fields);
    form->addRow(QStringLiteral("Background file:"), importFile);
    form->addRow(QStringLiteral("Background layout:"), fileType);
    form->addRow(QStringLiteral("Saved layout name:"), savedLayout);
    auto* actions = new QHBoxLayout;
    actions->addWidget(wizard);
    actions->addWidget(background);
    actions->addStretch();
    actions->addWidget(control); // the control itself, as a host shows it
    // Installing the layout on this window also gives the widgets created without a parent their
    // owner.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(actions);
    layout->addWidget(result);
    layout->addWidget(new QLabel(QStringLiteral("Error table (tImportError):")));
    layout->addWidget(errors);
    resize(760, 640);

    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Database"));
        if (!path.isEmpty())
            openDatabase(path);
    });
    connect(create, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("New demo database"),
                                                          QDir::homePath() + QStringLiteral("/lumenda-demo.db"));
        if (path.isEmpty())
            return;
        try {
            // An existing file is removed first, so that the schema's CREATE TABLE statements do
            // not meet tables already there.
            QFile::remove(path);
            localdb::Database::createFromSchema(path, QString::fromLatin1(kDemoSchema));
            openDatabase(path);
        } catch (const platform::Error& e) {
            report(e.description());
        }
    });
    connect(targetTable, &QComboBox::currentTextChanged, this, &DemoHost::fillFields);
    connect(wizard, &QPushButton::clicked, this, &DemoHost::runWizard);
    connect(background, &QPushButton::clicked, this, &DemoHost::runBackground);
}

// The path must be in the edit before the list changes: clearing a filled list and adding its
// first item both change the current text, which runs fillFields(), and that reads the path from
// the edit. A database error is shown in the result label.
void DemoHost::openDatabase(const QString& path)
{
    database->setText(path);
    targetTable->clear();
    try {
        localdb::Database db;
        db.open(path);
        for (const QString& t : db.tableNames())
            if (t != QLatin1String("tImportError"))
                targetTable->addItem(t);
    } catch (const platform::Error& e) {
        report(e.description());
    }
    showErrors();
}

// Rebuilds the grid with one row for each column of the chosen table. The column "01_Customer_ID"
// in row 0 gets the caption "Customer_ID", its full name as the field, "1" for mandatory and file
// column 0. Later rows are not mandatory and take their own row number as file column. A name
// without an underscore gets an empty caption.
void DemoHost::fillFields()
{
    fields->setRowCount(0);
    try {
        localdb::Database db;
        db.open(database->text());
        for (const QString& name : db.columnNames(targetTable->currentText())) {
            const int r = fields->rowCount();
            fields->insertRow(r);
            const QString cells[] = {name.section(u'_', 1), name, r == 0 ? QStringLiteral("1") : QString(),
                                     QString(), QStringLiteral("1"), QString::number(r)};
            for (int c = 0; c < 6; ++c)
                fields->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    } catch (const platform::Error& e) {
        report(e.description());
    }
}

// Returns false after the first platform::Error, with its number and text in the result label;
// properties set before it keep their new values. Both run methods then stop before setting
// Action.
bool DemoHost::configure()
{
    try {
        control->setProperty("Language", language->currentIndex() + 1);
        control->setProperty("MDBPassword", QString());
        control->setProperty("MDBFile", database->text());
        control->setProperty("TabError", QStringLiteral("tImportError"));
        control->setProperty("AsktoAppend", true);
        control->setProperty("TabImport", targetTable->currentText());
        // NumField is the index of the last field, not the count: the six columns of the demo
        // table give 5, and an empty grid gives -1.
        control->setProperty("NumField", fields->rowCount() - 1);
        // Column 5 is left out here because the wizard fills it itself. A cell without an item is
        // sent as an empty string.
        for (int r = 0; r < fields->rowCount(); ++r)
            for (int c = 0; c < 5; ++c)
                control->setInfoField(r, c, fields->item(r, c) ? fields->item(r, c)->text() : QString());
        return true;
    } catch (const platform::Error& e) {
        report(QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()));
        return false;
    }
}

void DemoHost::runWizard()
{
    if (!configure())
        return;
    // Setting Action starts the run, so everything from configure() must be in place before it,
    // and ImportResult is read only afterwards.
    control->setProperty("Action", Lumenda::aShowInterface);
    report(QStringLiteral("ImportResult: %1").arg(control->property("ImportResult").toInt()));
    showErrors();
}

// Completes what configure() leaves open, namely the file columns, the file and the saved layout,
// and sets Action last because that starts the import.
void DemoHost::runBackground()
{
    if (!configure())
        return;
    try {
        // The wizard fills the file columns itself; in the background the host does.
        for (int r = 0; r < fields->rowCount(); ++r)
            control->setInfoField(r, 5, fields->item(r, 5) ? fields->item(r, 5)->text().trimmed() : QString());
        control->setProperty("FileType", fileType->currentIndex());
        control->setProperty("ImportFile", importFile->text());
        control->setProperty("SpecificationName", savedLayout->text());
        control->setProperty("OverWriteTab", false);
        control->setProperty("Action", Lumenda::aBackground);
        report(QStringLiteral("ImportResult: %1").arg(control->property("ImportResult").toInt()));
    } catch (const platform::Error& e) {
        report(QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()));
    }
    // Reached after a platform::Error as well, so the list shows what the error table holds either
    // way.
    showErrors();
}

// Empties the list first, so a database that cannot be read leaves it blank instead of showing old
// rows. It does not call report(), which would overwrite the outcome of the run in the label.
void DemoHost::showErrors()
{
    errors->setRowCount(0);
    try {
        localdb::Database db;
        db.open(database->text());
        localdb::Statement st = db.query(QStringLiteral("SELECT NumRiga, CodErr, MsgErr FROM tImportError ORDER BY rowid"));
        while (st.next()) {
            const int r = errors->rowCount();
            errors->insertRow(r);
            for (int c = 0; c < 3; ++c)
                errors->setItem(r, c, new QTableWidgetItem(st.value(c).toString()));
        }
    } catch (const platform::Error&) {
        // no database yet, or no error table
    }
}

void DemoHost::report(const QString& text) { result->setText(text); }
