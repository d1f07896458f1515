/*
 * Lets the user reorder, tick and untick the columns of a table view, then writes the result into
 * the view's header. The grid and its name must be set before the first show, because that is when
 * the texts and the column list are loaded. From then on m_setup holds the state being edited: the
 * list's signals pass the selection and the ticks to it, and the arrows change it and have the
 * list redrawn from it. The header is written only when OK finds at least one ticked column;
 * cancelling leaves it as it was.
 */
#include "frmSetupGrid.h"

#include <AreaGridModel.h>
#include <modResource.h>
#include <modStandard.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using modResource::LoadText;

namespace {
constexpr int kTextNoColumns = 256;
}

frmSetupGrid::frmSetupGrid(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetupGrid"));
    // The dialog deletes itself when it closes, so it has to be created with new, and a plain
    // pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    layout->addWidget(Label1);
    frmFields = new QGroupBox(this);
    frmFields->setObjectName(QStringLiteral("frmFields"));
    auto* row = new QHBoxLayout(frmFields);
    lstColumns = new QListWidget(frmFields);
    lstColumns->setObjectName(QStringLiteral("lstColumns"));
    row->addWidget(lstColumns, 1);
    auto* arrows = new QVBoxLayout;
    const QStyle::StandardPixmap icons[] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown};
    for (int i = 0; i < 2; ++i) {
        Switch[size_t(i)] = new QToolButton(frmFields);
        Switch[size_t(i)]->setObjectName(QStringLiteral("Switch_%1").arg(i));
        Switch[size_t(i)]->setIcon(style()->standardIcon(icons[i]));
        arrows->addWidget(Switch[size_t(i)]);
        connect(Switch[size_t(i)], &QToolButton::clicked, this, [this, i] { Switch_Click(i); });
    }
    arrows->addStretch(1);
    row->addLayout(arrows);
    layout->addWidget(frmFields, 1);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    cmdOK->setDefault(true);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstColumns, &QListWidget::currentRowChanged, this, [this](int row) { m_setup.select(row); });
    // itemChanged comes for a change to an item's text or data as well as its tick, so the handler
    // reads the state afresh and doesn't assume a toggle.
    connect(lstColumns, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        m_setup.setChecked(lstColumns->row(item), item->checkState() == Qt::Checked);
    });
    resize(320, 380);
}

QObject* frmSetupGrid::gridObject() const { return m_grid.data(); }

// An object that is not a QTableView becomes null here, and the list then stays empty. The
// QPointer also turns null if the grid is destroyed while the dialog is open.
void frmSetupGrid::setGrid(QObject* grid) { m_grid = qobject_cast<QTableView*>(grid); }

void frmSetupGrid::showEvent(QShowEvent* event)
{
    // The load: the map has set the grid and its name by now.
    if (!m_loaded) {
        m_loaded = true;
        Label1->setText(m_gridName + QStringLiteral("  "));
        SetupGridTexts();
        LoadGridColumns();
    }
    QDialog::showEvent(event);
}

void frmSetupGrid::SetupGridTexts()
{
    setWindowTitle(LoadText(253));
    frmFields->setTitle(LoadText(252));
    Switch[0]->setToolTip(LoadText(254));
    Switch[1]->setToolTip(LoadText(255));
    cmdOK->setToolTip(LoadText(275));
    cmdCancel->setToolTip(LoadText(279));
    cmdOK->setText(LoadText(275));
    cmdCancel->setText(LoadText(279));
}

void frmSetupGrid::LoadGridColumns()
{
    QList<GridColumnSetup::Column> columns;
    if (m_grid && m_grid->model()) {
        const QHeaderView* header = m_grid->horizontalHeader();
        const auto* model = qobject_cast<const AreaGridModel*>(m_grid->model());
        const int count = m_grid->model()->columnCount();
        for (int c = 0; c < count; ++c) {
            // The map lists only the columns its grid offers in the grid's mode.
            const bool listed = !model || (c < model->columns().size() && model->columns()[c].offered);
            // Column c is the model's fixed number and visualIndex its present place: if the user
            // dragged column 2 to the front, it is entered with index 2 and position 0.
            columns.append({m_grid->model()->headerData(c, Qt::Horizontal).toString(), c, header->visualIndex(c),
                            !header->isSectionHidden(c), listed});
        }
    }
    m_setup.load(columns);
    showEntries();
}

void frmSetupGrid::showEntries()
{
    // Without the blocker, clear() and setCheckState would fire the list's signals and change
    // m_setup while its entries are being read here.
    const QSignalBlocker block(lstColumns);
    lstColumns->clear();
    for (const GridColumnSetup::Entry& e : m_setup.entries()) {
        auto* item = new QListWidgetItem(e.text, lstColumns);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, e.index);
    }
    // clear() dropped the list's own current row, so the selection is restored from m_setup.
    lstColumns->setCurrentRow(m_setup.selected());
}

void frmSetupGrid::Switch_Click(int index)
{
    const bool moved = index == 0 ? m_setup.moveUp() : m_setup.moveDown();
    if (moved)
        showEntries();
}

void frmSetupGrid::cmdOK_Click()
{
    if (!m_setup.anyChecked()) {
        modStandard::ShowUserMessage(LoadText(kTextNoColumns), modStandard::vbExclamation, modStandard::ProductTitle);
        return;
    }
    ApplyGridColumns();
    accept();
}

void frmSetupGrid::ApplyGridColumns()
{
    if (!m_grid)
        return;
    QHeaderView* header = m_grid->horizontalHeader();
    const GridColumnSetup::Layout layout = m_setup.layout();
    for (const GridColumnSetup::Placement& p : layout.columns) {
        // moveSection works with places, not column numbers, and each move shifts other columns,
        // so the place is looked up anew every time. From A B C, moving C from 2 to 0 leaves A at
        // 1 and B at 2.
        header->moveSection(header->visualIndex(p.index), p.order);
        header->setSectionHidden(p.index, !p.visible);
    }
    if (layout.currentColumn >= 0 && m_grid->model()) {
        // Without a current cell the row is -1, and the first row is taken instead.
        const int row = qMax(m_grid->currentIndex().row(), 0);
        m_grid->setCurrentIndex(m_grid->model()->index(row, layout.currentColumn));
    }
}
