/*
 * Shows the rows of tImportError in an editable grid and writes a changed cell straight back to
 * its record. The constructor builds the window and then loads it. The connection opened by
 * loadRows stays in m_data1 for the life of the window, because writeBack runs its updates on it.
 * Cells carry the rowid of their record, so an update finds the right row whatever the grid
 * displays.
 */
#include "frmError.h"

#include "modLocalDb.h"
#include "modMain.h"
#include "modResource.h"
#include "modStandard.h"
#include "modFormUtility.h"
#include "modWinUtil.h"

#include <localdb/Database.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

namespace {

// Indexed by grid column, so the order must match the columns read after rowid in loadRows: a
// change in column 1 updates CodErr.
const char* const kFields[] = {"NumRiga", "CodErr", "MsgErr"};
constexpr int kRowIdRole = Qt::UserRole + 1;

} // namespace

frmError::frmError()
{
    setObjectName(QStringLiteral("frmError"));
    // Closing the window deletes it, so it has to be created with new; the database connection in
    // m_data1 goes with it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);
    TDBGrid1 = new QTableView(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    m_model = new QStandardItemModel(0, 3, this);
    TDBGrid1->setModel(m_model);
    TDBGrid1->horizontalHeader()->setStretchLastSection(true);
    TDBGrid1->verticalHeader()->hide();
    column->addWidget(TDBGrid1);
    auto* buttons = new QHBoxLayout;
    btnClose = new QPushButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    column->addLayout(buttons);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Cells can be edited and are written back; rows are neither added nor deleted.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!m_loading)
            writeBack(item->row(), item->column());
    });

    resize(640, 400);
    modFormUtility::CenterForm(this);
    RefreshLanguage();
    loadRows();
    modWinUtil::ResetPointer();
}

frmError::~frmError() = default;

// Besides the texts, this gives existing cells their red bold look, which is why loadRows calls it
// again once there are rows.
void frmError::RefreshLanguage()
{
    setWindowTitle(modResource::LoadText(996));
    const int headings[] = {997, 998, 999};
    QFont bold = font();
    bold.setBold(true);
    for (int c = 0; c < 3; ++c) {
        m_model->setHeaderData(c, Qt::Horizontal, modResource::LoadText(headings[c]));
        for (int r = 0; r < m_model->rowCount(); ++r) {
            QStandardItem* item = m_model->item(r, c);
            item->setForeground(QColor(0xff, 0x00, 0x00));
            item->setFont(bold);
        }
    }
    btnClose->setText(modResource::LoadText(213));
}

void frmError::loadRows()
{
    m_loading = true;
    try {
        m_data1 = std::make_unique<localdb::Database>();
        m_data1->open(modMain::LocalDbPath, modLocalDb::LocalDbPassword());
        localdb::Statement rows = m_data1->query(QStringLiteral("SELECT rowid, NumRiga, CodErr, MsgErr FROM tImportError"));
        while (rows.next()) {
            QList<QStandardItem*> line;
            for (int c = 0; c < 3; ++c) {
                auto* item = new QStandardItem;
                // Result column 0 is the rowid, so grid column 0 takes value 1, NumRiga.
                item->setData(rows.value(c + 1), Qt::EditRole);
                item->setData(rows.value(0), kRowIdRole);
                line.append(item);
            }
            m_model->appendRow(line);
        }
    } catch (const std::exception& e) {
        // Rows appended before the failure stay in the grid.
        modStandard::ShowErrors(true, e);
    }
    m_loading = false;
    RefreshLanguage();
}

void frmError::writeBack(int row, int column)
{
    const QStandardItem* item = m_model->item(row, column);
    if (!item || !m_data1 || column < 0 || column > 2)
        return;
    try {
        // A column name cannot be a bound parameter, so it comes from the fixed list; the cell's
        // value and the rowid are bound.
        m_data1->execute(QStringLiteral("UPDATE tImportError SET %1 = ? WHERE rowid = ?").arg(QLatin1String(kFields[column])),
                         {item->data(Qt::EditRole), item->data(kRowIdRole)});
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
    }
}
