/*
 * Shows the free fields in a grid and stores a new name as soon as its cell is edited. The rows
 * come from gFreeFieldQuery; when that query is empty, a note is shown instead of the grid. An
 * edit in column 1 travels from cellChanged to RenameFreeField, and done later rebuilds the filter
 * model with InitFilter. cellChanged also fires for cells the program sets, so m_filling must be
 * true around such changes.
 */
#include "frmRenameFreeFields.h"

#include "frmActiveFilter.h"
#include "ProgramState.h"
#include "modFreeFields.h"

#include <modResource.h>
#include <modSlotGuard.h>
#include <modStandard.h>
#include <modUtility.h>
#include <modFormUtility.h>
#include <modWinUtil.h>

#include <localdb/Database.h>

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using modResource::LoadText;

frmRenameFreeFields::frmRenameFreeFields(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRenameFreeFields"));
    setModal(true);
    resize(460, 380);
    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("lblNote"));
    m_note->setWordWrap(true);
    m_grid = new QTableWidget(0, 3);
    m_grid->setObjectName(QStringLiteral("TDBGrid1"));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_close = new QToolButton;
    m_close->setObjectName(QStringLiteral("btnClose"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    connect(m_close, &QToolButton::clicked, this, [this] { modSlotGuard::Reported([this] { btnClose_Click(); }); });
    connect(m_grid, &QTableWidget::cellChanged, this, [this](int row, int column) {
        modSlotGuard::Reported([&] { TDBGrid1_AfterColUpdate(row, column); });
    });

    modFormUtility::CenterForm(this);
    RefreshLanguage();
    if (!modFreeFields::gFreeFieldQuery.isEmpty()) {
        m_note->setText(LoadText(331));
        m_grid->setColumnHidden(2, true);
        modSlotGuard::Reported([this] { LoadFreeFieldGrid(); });
    } else {
        m_grid->hide();
        m_note->setText(LoadText(330));
        m_note->setAlignment(Qt::AlignCenter);
        // With the grid hidden, the note takes over the free height.
        layout->setStretchFactor(m_note, 1);
    }
    modWinUtil::ResetPointer();
}

void frmRenameFreeFields::RefreshLanguage()
{
    setWindowTitle(LoadText(677));
    m_grid->setHorizontalHeaderLabels({LoadText(332), LoadText(424), QStringLiteral("fFieldName")});
    m_close->setText(LoadText(213));
    m_close->setToolTip(LoadText(213));
}

void frmRenameFreeFields::LoadFreeFieldGrid()
{
    modWinUtil::ShowHourglass();
    m_filling = true;
    m_grid->setRowCount(0);
    try {
        localdb::Recordset rs = ProgramState::instance().localDatabase().openRecordset(modFreeFields::gFreeFieldQuery);
        for (int r = 0; r < rs.recordCount(); ++r) {
            m_grid->insertRow(r);
            // A query with fewer than three fields leaves cells without an item, which is why
            // TDBGrid1_AfterColUpdate tests for null.
            for (int c = 0; c < 3 && c < rs.fieldCount(); ++c) {
                auto* cell = new QTableWidgetItem(modUtility::NullToStr(rs.value(r, c)));
                // Only the name may be edited; the code in column 0 tells RenameFreeField which
                // field is meant and must stay as read.
                if (c != 1)
                    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
                m_grid->setItem(r, c, cell);
            }
        }
    } catch (...) {
        // The flag has to be reset before the exception goes on, since left true it would make
        // later edits be ignored and never stored.
        m_filling = false;
        modWinUtil::ResetPointer();
        throw;
    }
    m_filling = false;
    modWinUtil::ResetPointer();
}

void frmRenameFreeFields::TDBGrid1_AfterColUpdate(int row, int column)
{
    if (m_filling || column != 1)
        return;
    const QTableWidgetItem* code = m_grid->item(row, 0);
    const QTableWidgetItem* name = m_grid->item(row, 1);
    if (!code || !name)
        return;
    // Storing comes first, so if it throws, column 2 still holds the former field name.
    modFreeFields::RenameFreeField(ProgramState::instance().localDatabase(), code->text(), name->text());
    // Setting column 2 raises cellChanged again; the flag makes that nested call return at once.
    m_filling = true;
    if (!m_grid->item(row, 2))
        m_grid->setItem(row, 2, new QTableWidgetItem);
    m_grid->item(row, 2)->setText(modFreeFields::FieldNameFor(code->text(), name->text()));
    m_filling = false;
}

void frmRenameFreeFields::btnClose_Click() { done(QDialog::Accepted); }

void frmRenameFreeFields::done(int result)
{
    // The close box too: the names are stored already and must reach the filter model.
    if (!modFreeFields::gFreeFieldQuery.isEmpty()) {
        modFreeFields::DataReplaced = false;
        // Runs even when no name was edited, and before QDialog::done, so the window closes only
        // after the rebuild. With an empty query nothing could be renamed and the rebuild is
        // skipped.
        modSlotGuard::Reported([] { InitFilter(false); });
    }
    QDialog::done(result);
}
