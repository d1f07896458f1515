/*
 * Keeps a recordset on tCustomer and the grid that shows it in step, so that a command works on
 * the record the user sees. Before Modify or Delete, SyncCurrentRecord moves the recordset to the
 * grid's row; afterwards Reread hands the recordset to the model again and selects its current
 * row. A click on a column head opens the table anew in another order and takes the same path
 * through Reread.
 */
#include "frmShowAnag.h"

#include "RecordsetTableModel.h"
#include "frmModifyAnag.h"
#include "ProgramState.h"
#include "modCustomerRecords.h"


#include <modMain.h>
#include <modResource.h>
#include <modSlotGuard.h>
#include <modStandard.h>
#include <modFormUtility.h>

#include <localdb/Database.h>

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

using modResource::LoadText;
using namespace modStandard;

namespace {
// Columns after the twenty fields of the editor.
const char* const kGeoFields[3] = {"fSubRegion_cd", "fRegion_cd", "fNielsen_cd"};
// The twenty editor fields plus three make 23, so valid column numbers run from 0 to 22.
constexpr int kColumnCount = modCustomerRecords::kFieldCount + 3;

// Shown when a customer with sell-out rows is not removed.
QString KeptCustomerText()
{
    // Falls back to a fixed English sentence when the text resource is empty, so the user is never
    // shown a blank message.
    const QString text = LoadText(595);
    return text.isEmpty() ? QStringLiteral("The customer has sell-out data and cannot be removed !") : text;
}

}

frmShowAnag::frmShowAnag(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShowAnag"));
    setModal(true);
    resize(900, 560);
    m_model = new RecordsetTableModel(this);
    QList<RecordsetTableModel::Column> columns;
    for (const auto& f : modCustomerRecords::Fields())
        columns.append({QLatin1String(f.field), QString()});
    // These columns start with their field name as caption; RefreshLanguage later replaces that of
    // the first one.
    for (const char* f : kGeoFields)
        columns.append({QLatin1String(f), QLatin1String(f)});
    m_model->setColumns(columns);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("TDBCustomer"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid itself is read-only: changes go through the editor, which a double click opens.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { modSlotGuard::Reported([this, c] { SortByColumn(c); }); });
    connect(m_grid, &QTableView::doubleClicked, this,
            [this] { modSlotGuard::Reported([this] { btn_Click(btnModify); }); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_grid, 0, 0, 1, 4);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton;
        b->setObjectName(QStringLiteral("btn_%1").arg(i));
        // Otherwise a push button in a dialog can become the default one, and Enter in the grid
        // would press it.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { modSlotGuard::Reported([this, i] { btn_Click(i); }); });
        layout->addWidget(b, 1, i);
        m_buttons[size_t(i)] = b;
    }
    modFormUtility::CenterForm(this);
    RefreshLanguage();
    try {
        // An empty order means no sorting has been asked for yet. A failure is reported and the
        // window still opens.
        OpenRecordset(QString());
    } catch (const std::exception& e) {
        ShowErrors(true, e);
    }
}

void frmShowAnag::RefreshLanguage()
{
    setWindowTitle(ProductTitle + QStringLiteral(" - ") + LoadText(599));
    // In the order of the Button enum: Insert, Modify, Delete, Exit.
    const int texts[4] = {591, 590, 221, 213};
    for (int i = 0; i < 4; ++i)
        m_buttons[size_t(i)]->setText(LoadText(texts[i]));
    for (int i = 0; i < modCustomerRecords::kFieldCount; ++i)
        m_model->setCaption(i, modCustomerRecords::FieldCaption(i));
    // Index kFieldCount is the first column after the editor fields, fSubRegion_cd.
    m_model->setCaption(modCustomerRecords::kFieldCount, modMain::CommonTexts[20]);
}

void frmShowAnag::done(int result)
{
    BringMainToFront();
    QDialog::done(result);
}

void frmShowAnag::OpenRecordset(const QString& orderBy)
{
    // Replaces the recordset as a whole, so the record that was current before a sort is not
    // looked up again.
    m_rs = ProgramState::instance().localDatabase().openTable(QStringLiteral("tCustomer"), QString(), {}, orderBy);
    Reread();
}

void frmShowAnag::Reread()
{
    // Read first, so that the row to select does not depend on what handing over the recordset
    // does to its position. A position outside the rows selects nothing.
    const int row = m_rs.absolutePosition();
    m_model->setRecordset(m_rs);
    if (row >= 0 && row < m_model->rowCount())
        m_grid->selectRow(row);
}

bool frmShowAnag::SyncCurrentRecord()
{
    if (m_rs.recordCount() == 0)
        return false;
    const QModelIndex current = m_grid->currentIndex();
    // The row number serves as the position because the model shows the rows of m_rs in their own
    // order. With no current grid row the recordset stays where it is, and the last test decides.
    if (current.isValid())
        m_rs.setAbsolutePosition(current.row());
    return !m_rs.eof() && !m_rs.bof();
}

void frmShowAnag::OpenEditor(bool newRecord)
{
    // The editor works directly on the list's recordset, so its current record must be set
    // beforehand. exec blocks, so m_rs outlives the pointer.
    frmModifyAnag editor(newRecord ? nullptr : &m_rs, this);
    editor.exec();
    if (!newRecord)
        Reread();
}

void frmShowAnag::btn_Click(int Index)
{
    switch (Index) {
    case btnInsert:
        OpenEditor(true);
        break;
    case btnModify:
        if (SyncCurrentRecord())
            OpenEditor(false);
        break;
    case btnDelete: {
        if (!SyncCurrentRecord())
            return;
        // The second button, No, is preselected, and every answer but Yes leaves the customer
        // alone.
        if (ShowUserMessage(LoadText(596), vbYesNo + vbQuestion + vbDefaultButton2, ProductTitle) != vbYes)
            return;
        if (!modCustomerRecords::DeleteCustomer(ProgramState::instance().localDatabase(), m_rs)) {
            ShowUserMessage(KeptCustomerText(), vbExclamation, ProductTitle);
            return;
        }
        // Onto the row before; the first row removed: onto the new first.
        if (m_rs.recordCount() > 0) {
            // With rows A, B, C, removing B ends on A, and removing A ends on B. When the last
            // remaining row goes, these moves are skipped and Reread selects nothing.
            m_rs.movePrevious();
            if (m_rs.bof())
                m_rs.moveNext();
            if (m_rs.eof())
                m_rs.moveLast();
        }
        Reread();
        break;
    }
    case btnExit:
        done(QDialog::Rejected);
        break;
    default:
        break;
    }
}

void frmShowAnag::SortByColumn(int column)
{
    if (column < 0 || column >= kColumnCount)
        return;
    // Needs the previous column still in m_sortColumn to compare it with the clicked one, so the
    // new column is stored only afterwards.
    m_sortDirection = modCustomerRecords::NextSortDirection(m_sortColumn, m_sortDirection, column);
    m_sortColumn = column;
    // The order clause is a field name, a space and the direction; column 21 gives fRegion_cd, the
    // second of kGeoFields.
    OpenRecordset(m_model->columns()[column].field + QLatin1Char(' ') + m_sortDirection);
}
