/*
 * Shows the map's area selection as a set of tabbed, sortable grids with a row count and totals. A
 * refresh turns selection, filter and sort into pending SQL for each tab, but only the visible
 * tab's query goes to its model. Rows, counts and totals are read by workers, and their answers
 * are matched against the tab's current query text or WHERE before they are used. Column state
 * lives in m_cols, with widths in twips. The user changes the header directly, so code that edits
 * the columns reads the header back first and applies the columns afterwards.
 */
#include "AreaGridPanel.h"

#include "AreaGridModel.h"
#include "ProgramState.h"
#include "clsPopupMenu.h"
#include "modFormRegistry.h"
#include "modGroups.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modNumberFormat.h"
#include "modParam.h"
#include "modResource.h"
#include "modSlotGuard.h"
#include "modStandard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

using modResource::LoadText;

namespace {

// Ids of the popup entries, compared with what GetItemId leaves behind. None of them is 0, which
// therefore stands for no choice.
constexpr int MenuAscending = 100;
constexpr int MenuDescending = 101;
constexpr int MenuSeparator = 104;
constexpr int MenuSetup = 105;

// The leading blank is part of the suffix, so a caption without a currency does not end in a stray
// space.
QString currencySuffix()
{
    return modParam::CurrencyText.isEmpty() ? QString() : QStringLiteral(" ") + modParam::CurrencyText;
}

} // namespace

// The body uses m_workers, because the workers parameter has already been moved from. The mailbox
// is shared with the worker jobs, so it can outlive the panel.
AreaGridPanel::AreaGridPanel(QWidget* parent, GridWorkers workers)
    : QWidget(parent), m_workers(std::move(workers)), m_mailbox(std::make_shared<GridMailbox>(this))
{
    setObjectName(QStringLiteral("pnlGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    lblAreaSelection = new QLabel(this);
    lblAreaSelection->setObjectName(QStringLiteral("lblAreaSelection"));
    layout->addWidget(lblAreaSelection);

    tabGrid = new QTabWidget(this);
    tabGrid->setObjectName(QStringLiteral("tabGrid"));
    for (int i = 0; i < modGridColumns::TabCount; ++i) {
        auto* page = new QWidget(tabGrid);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(2, 2, 2, 2);
        m_captions[size_t(i)] = new QLabel(page);
        pageLayout->addWidget(m_captions[size_t(i)]);
        auto* view = new QTableView(page);
        view->setObjectName(QStringLiteral("TDBGrid1_%1").arg(i));
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSortingEnabled(false); // sorting is a new query, not a view sort
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // One line per row: a wrapped value would lose its second line.
        view->setWordWrap(false);
        view->setTextElideMode(Qt::ElideRight);
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
        view->verticalHeader()->hide();
        QHeaderView* header = view->horizontalHeader();
        header->setSectionsMovable(true);
        header->setStretchLastSection(false);
        header->setSectionsClickable(true);
        header->setHighlightSections(false);
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        header->setTextElideMode(Qt::ElideRight);
        auto* model = new AreaGridModel(m_workers.rows, this);
        view->setModel(model);
        m_models[size_t(i)] = model;
        TDBGrid1[size_t(i)] = view;
        pageLayout->addWidget(view);
        tabGrid->addTab(page, QString());

        // A section being hidden reports its last size here and never again (a hidden
        // section's size reads 0): its column keeps that width for the layout file.
        connect(header, &QHeaderView::sectionResized, this, [this, i](int col, int oldSize, int newSize) {
            GridColumns& cols = m_cols[size_t(i)];
            // Only the step from a real size to 0 is taken here. Ordinary resizing is picked up
            // later by readHeader, which reads the sizes of visible sections.
            if (newSize == 0 && oldSize > 0 && col < cols.size())
                cols[col].width = twips(i, oldSize);
        });
        connect(header, &QHeaderView::sectionClicked, this, [this, i](int col) {
            modSlotGuard::Reported([&] { TDBGrid1_HeadClick(i, col); });
        });
        connect(view, &QWidget::customContextMenuRequested, this, [this, i, view](const QPoint& pos) {
            modSlotGuard::Reported([&] {
                // A scroll area reports this position in viewport coordinates, so the viewport
                // does the mapping. columnAt gives -1 to the right of the last column, and
                // TDBGrid1_MouseDown ignores that.
                TDBGrid1_MouseDown(i, view->viewport()->mapToGlobal(pos), view->columnAt(pos.x()));
            });
        });
        connect(header, &QWidget::customContextMenuRequested, this, [this, i, header](const QPoint& pos) {
            modSlotGuard::Reported([&] { TDBGrid1_MouseDown(i, header->mapToGlobal(pos), header->logicalIndexAt(pos)); });
        });
        connect(view, &QAbstractItemView::doubleClicked, this, [this, i](const QModelIndex&) {
            modSlotGuard::Reported([&] { TDBGrid1_DblClick(i); });
        });
        connect(model, &AreaGridModel::firstRows, this, [this, i] {
            modSlotGuard::Reported([&] { firstRowsShown(i); });
        });
        connect(model, &AreaGridModel::failed, this, [this, i](const platform::Error& e) {
            modSlotGuard::Reported([&] { loadFailed(i, e); });
        });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this, i] {
            modSlotGuard::Reported([&] { rowsRead(i); });
        });
    }
    layout->addWidget(tabGrid, 1);

    auto* bottom = new QHBoxLayout;
    chkActiveCustomer = new QCheckBox(this);
    chkActiveCustomer->setObjectName(QStringLiteral("chkActiveCustomer"));
    bottom->addWidget(chkActiveCustomer);
    bottom->addStretch(1);
    lblValCaption = new QLabel(this);
    lblVal = new QLabel(this);
    lblQtaCaption = new QLabel(this);
    lblQta = new QLabel(this);
    lblValCaption->setObjectName(QStringLiteral("lblValCaption"));
    lblVal->setObjectName(QStringLiteral("lblVal"));
    lblQtaCaption->setObjectName(QStringLiteral("lblQtaCaption"));
    lblQta->setObjectName(QStringLiteral("lblQta"));
    for (QLabel* l : {lblVal, lblQta}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(120);
        l->setFrameShape(QFrame::StyledPanel);
    }
    bottom->addWidget(lblQtaCaption);
    bottom->addWidget(lblQta);
    bottom->addWidget(lblValCaption);
    bottom->addWidget(lblVal);
    layout->addLayout(bottom);

    // Connected after the tabs were added: the first addTab already changes the current index, and
    // tabGrid_Click needs the check box and the labels created above.
    connect(tabGrid, &QTabWidget::currentChanged, this, [this](int tab) {
        modSlotGuard::Reported([&] { tabGrid_Click(tab); });
    });
    // clicked is sent for user action only, so setting the box from code does not start a refresh.
    connect(chkActiveCustomer, &QCheckBox::clicked, this, [this] {
        modSlotGuard::Reported([&] { chkActiveCustomer_Click(); });
    });

    // The models do not have these columns yet. They get them through RefreshLanguage or
    // applyColumns.
    for (int i = 0; i < modGridColumns::TabCount; ++i)
        m_cols[size_t(i)] = modGridColumns::DesignColumns(i);
}

AreaGridPanel::~AreaGridPanel()
{
    // The callbacks of the worker jobs capture this, so the mailbox is closed before the members
    // they would touch are destroyed.
    m_mailbox->close();
    for (GridTickets& t : m_countTickets)
        t.cancel();
    m_totalsTicket.cancel();
    if (m_popup)
        m_popup->DeleteMenu();
}

int AreaGridPanel::currentTab() const { return tabGrid->currentIndex(); }

bool AreaGridPanel::isLoading() const
{
    // Looks at the visible tab only. The index is -1 when there is no current tab, and that counts
    // as not loading.
    const int tab = currentTab();
    return tab >= 0 && m_models[size_t(tab)]->isLoading();
}

// Opened on first use, and again once modMain::LocalDbPath differs from the path of the open
// connection.
localdb::Database& AreaGridPanel::database()
{
    // The window's own read-only connection, for the little it reads itself: the
    // sub-region ranges, what the database offers and the rows handed to the export
    // and list windows. The tabs are read by the workers.
    if (!m_db.isOpen() || m_db.path() != modMain::LocalDbPath) {
        localdb::OpenOptions options;
        options.readOnly = true;
        m_db.open(modMain::LocalDbPath, modLocalDb::LocalDbPassword(), options);
    }
    return m_db;
}

AreaGridSql AreaGridPanel::sqlBuilder()
{
    AreaGridSql sql;
    sql.activeCustomers = chkActiveCustomer->isChecked();
    // A filter callback, when one is set, takes the place of the program's active filter.
    if (m_filter) {
        sql.filter = m_filter();
    } else {
        const FilterTexts& f = ProgramState::instance().activeFilter();
        sql.filter = {f.WhereCustomer, f.WhereSellout};
    }
    // Index 0 stands for GROUP1. The flags come from the customer tab's columns, so
    // SetGroupColumnCaptions has to run before they mean anything.
    for (int i = 0; i < 10; ++i)
        sql.groupAvailable[size_t(i)] = !m_cols[0][modGridColumns::FirstGroupColumn + i].unavailable;
    // The sources are looked up once per database path. After a failure m_sourcesPath stays as it
    // was, so the next call tries again.
    if (m_sourcesPath != modMain::LocalDbPath) {
        try {
            m_sources = GridSourcesOf(database());
            m_sourcesPath = modMain::LocalDbPath;
        } catch (const std::exception&) {
            // Read from tSellout this time: the tab's own reading reports what is wrong.
            localdb::clearErrors();
            m_sources = GridSources();
        }
    }
    sql.sources = m_sources;
    sql.allMapsText = LoadText(208);
    // The lambda holds this and reads through the window's own connection, so the builder must not
    // outlive the panel or be handed to a worker.
    sql.rangeOfRegion = [this](const QString& code) { return GetWhereRangeSub(code); };
    return sql;
}

QString AreaGridPanel::GetWhereRangeSub(const QString& regionCode)
{
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function, and a call with two arguments would not compile.
    return ::GetWhereRangeSub(database(), regionCode);
}

// ---- columns state and the headers ----

const GridColumns& AreaGridPanel::gridColumns(int tab)
{
    // The user may have moved, resized or hidden columns since the last call, and m_cols does not
    // follow every such change by itself.
    readHeader(tab);
    return m_cols[size_t(tab)];
}

void AreaGridPanel::readHeader(int tab)
{
    const QHeaderView* h = TDBGrid1[size_t(tab)]->horizontalHeader();
    GridColumns& cols = m_cols[size_t(tab)];
    // The header has no matching sections until the model has received its columns. Until then
    // m_cols keeps what it holds.
    if (h->count() != cols.size())
        return;
    for (int c = 0; c < cols.size(); ++c) {
        cols[c].visible = !h->isSectionHidden(c);
        cols[c].order = h->visualIndex(c);
        // A hidden section has no size of its own: its column keeps the width it had
        // when it was hidden.
        if (cols[c].visible)
            cols[c].width = twips(tab, h->sectionSize(c));
    }
}

// With 1440 twips to the inch, 1500 twips at 96 dpi give 1500 * 96 / 1440 = 100 pixels.
int AreaGridPanel::pixels(int tab, int twips) const
{
    return int(std::lround(double(twips) * TDBGrid1[size_t(tab)]->logicalDpiX() / modGridColumns::TwipsPerInch));
}

// The inverse of pixels(). At 96 dpi 33 pixels become 495 twips and then 33 pixels again, so
// repeated reading and applying does not make a column drift.
int AreaGridPanel::twips(int tab, int pixels) const
{
    return int(std::lround(double(pixels) * modGridColumns::TwipsPerInch / TDBGrid1[size_t(tab)]->logicalDpiX()));
}

int AreaGridPanel::captionWidth(int tab, int column) const
{
    // As the header sizes a section to its contents, for hidden sections too.
    const QHeaderView* h = TDBGrid1[size_t(tab)]->horizontalHeader();
    QStyleOptionHeader opt;
    opt.initFrom(h);
    opt.section = column;
    opt.text = m_cols[size_t(tab)][column].caption;
    opt.fontMetrics = QFontMetrics(h->font());
    return h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width();
}

int AreaGridPanel::defaultWidth(int tab, int column) const
{
    // The sort column is drawn bold: room for that too.
    const QTableView* view = TDBGrid1[size_t(tab)];
    QFont bold = view->font();
    bold.setBold(true);
    // The text is inset on both sides by the style's margin plus one pixel, with one more pixel
    // added at the end. A margin of 2 gives 2 * (2 + 1) + 1 = 7.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
    const QString typical = modGridColumns::TypicalValue(m_cols[size_t(tab)][column]);
    return std::max(captionWidth(tab, column), QFontMetrics(bold).horizontalAdvance(typical) + margins);
}

void AreaGridPanel::applyColumns(int tab)
{
    AreaGridModel* model = m_models[size_t(tab)];
    GridColumns& cols = m_cols[size_t(tab)];
    // The steps below move, resize and hide header sections, so the model has to provide its
    // columns first.
    model->setColumns(cols);
    QHeaderView* h = TDBGrid1[size_t(tab)]->horizontalHeader();
    // Display positions: the columns sorted by their stored order (ties keep the
    // column order), then moved into place one by one.
    QVector<int> byOrder(cols.size());
    std::iota(byOrder.begin(), byOrder.end(), 0);
    std::stable_sort(byOrder.begin(), byOrder.end(), [&](int a, int b) { return cols[a].order < cols[b].order; });
    for (int pos = 0; pos < byOrder.size(); ++pos) {
        const int logical = byOrder[pos];
        // Positions are filled from the left, so a section still to be placed stands at pos or
        // further right, and moving it leaves the finished ones alone. Stored orders 5, 0, 5 give
        // the sequence 1, 0, 2, and the columns end with the orders 1, 0, 2, without gaps or ties.
        h->moveSection(h->visualIndex(logical), pos);
        cols[logical].order = pos;
    }
    for (int c = 0; c < cols.size(); ++c) {
        // A width from the layout file still shows the caption whole (older files
        // hold widths that cut it, or 0 for hidden columns). Sized before it is
        // hidden, so that hiding it keeps this width.
        const int px = cols[c].width > 0 ? std::max(pixels(tab, cols[c].width), captionWidth(tab, c))
                                         : defaultWidth(tab, c);
        // The width really used goes back into m_cols, so a stored 0 or a width too small for the
        // caption is replaced there too.
        cols[c].width = twips(tab, px);
        h->resizeSection(c, px);
        h->setSectionHidden(c, !cols[c].visible);
    }
}

// ---- set-up ----

void AreaGridPanel::RefreshLanguage()
{
    lblValCaption->setText(LoadText(600) + currencySuffix());
    lblQtaCaption->setText(LoadText(601));
    chkActiveCustomer->setText(LoadText(603));
    for (int i = 0; i < modGridColumns::TabCount; ++i) {
        tabGrid->setTabText(i, LoadText(604 + i));
        // Read before the columns are handed to the model again, so the user's current widths and
        // positions are in m_cols.
        readHeader(i);
        const GridColumns design = modGridColumns::DesignColumns(i);
        GridColumns& cols = m_cols[size_t(i)];
        // A column whose design has no caption keeps the one it has, so a caption set from
        // elsewhere is not wiped by a change of language.
        for (int c = 0; c < cols.size() && c < design.size(); ++c)
            if (design[c].captionId > 0 || !design[c].caption.isEmpty())
                cols[c].caption = design[c].caption;
        m_models[size_t(i)]->setColumns(cols);
        // A caption of the new language may be longer: its column widens to show it.
        QHeaderView* h = TDBGrid1[size_t(i)]->horizontalHeader();
        for (int c = 0; c < cols.size() && c < h->count(); ++c)
            if (h->sectionSize(c) < captionWidth(i, c))
                h->resizeSection(c, captionWidth(i, c));
    }
    BuildGridPopupMenu();
}

void AreaGridPanel::BuildGridPopupMenu()
{
    // The old menu is deleted explicitly before its wrapper is replaced, as the destructor of the
    // panel does too.
    if (m_popup)
        m_popup->DeleteMenu();
    m_popup = std::make_unique<clsPopupMenu>();
    m_popup->CreateMenu();
    m_popup->AddItem(MenuAscending, LoadText(185));
    m_popup->AddItem(MenuDescending, LoadText(186));
    m_popup->AddItem(MenuSeparator, QString());
    m_popup->AddItem(MenuSetup, LoadText(251));
}

void AreaGridPanel::SetGroupColumnCaptions()
{
    for (int i = 1; i <= 10; ++i) {
        const clsGroup* g = modGroups::gColGroups.item(QStringLiteral("GROUP%1").arg(i));
        const QString d = g ? g->Description() : QString();
        // Groups count from 1 and columns from 0: GROUP1 sits at FirstGroupColumn and GROUP10 nine
        // columns further. A group that is missing or has no description makes its column
        // unavailable and leaves the caption alone.
        GridColumn& c = m_cols[0][modGridColumns::FirstGroupColumn + i - 1];
        if (!d.isEmpty())
            c.caption = d;
        c.unavailable = d.isEmpty();
    }
}

void AreaGridPanel::InitGrids(const QString& layoutFile)
{
    for (int i = 0; i < modGridColumns::TabCount; ++i) {
        // -1 means not computed yet. ComputeGridTotals starts a query only for a total below 0.
        m_tabs[size_t(i)].valueTotal = -1;
        m_tabs[size_t(i)].quantityTotal = -1;
    }
    // The order matters from here on: the unavailable flags are set first, ApplyAvailability works
    // from them, and the layout file is read over the result.
    SetGroupColumnCaptions();
    for (int i = 1; i < modGridColumns::TabCount; ++i)
        modGridColumns::ApplyProductDetail(m_cols[size_t(i)], modParam::ProductDetail());
    const bool withSellout = chkActiveCustomer->isChecked();
    for (int c : {modGridColumns::InvoicedColumn, modGridColumns::PercentageColumn})
        m_cols[0][c].unavailable = !withSellout;
    for (GridColumns& cols : m_cols)
        modGridColumns::ApplyAvailability(cols);
    // The result is not needed: with or without a usable file, the columns as they now stand are
    // applied below.
    modGridLayoutFile::LoadGridFormatFromFile(layoutFile, m_cols);
    for (int i = 0; i < modGridColumns::TabCount; ++i) {
        modGridColumns::EnsureVisibleColumn(m_cols[size_t(i)]);
        applyColumns(i);
    }
    m_gridWithSellout = currentTab() == 0 && withSellout;
    for (int i = 0; i < modGridColumns::TabCount; ++i) {
        const GridColumns& cols = m_cols[size_t(i)];
        // The default sort is column 1 where it is visible, except on tab 1, which takes its
        // leftmost visible column. With no column to find, a negative index becomes 0.
        int col = modGridColumns::LeftmostVisible(cols);
        if (i != 1 && cols[1].visible)
            col = 1;
        SetGridSort(i, std::max(col, 0), true, true);
    }
    UpdateTotalsVisibility(false);
}

void AreaGridPanel::SetupSelloutColumns(bool withSellout)
{
    // Without this, applyColumns would put back the widths and positions from before the user's
    // last changes.
    readHeader(0);
    GridColumns& cols = m_cols[0];
    for (int c : {modGridColumns::InvoicedColumn, modGridColumns::PercentageColumn}) {
        cols[c].unavailable = !withSellout;
        // Both columns follow the switch as a whole: visible and offered are set from it, not from
        // their earlier state.
        cols[c].visible = !cols[c].unavailable;
        cols[c].offered = cols[c].visible;
    }
    // Taking the two columns away could leave the grid with nothing to show.
    modGridColumns::EnsureVisibleColumn(cols);
    applyColumns(0);
    m_gridWithSellout = currentTab() == 0 && withSellout;
}

void AreaGridPanel::UpdateTotalsVisibility(bool fromSwitch)
{
    const bool custTab = currentTab() == 0;
    lblQtaCaption->setVisible(!custTab);
    lblQta->setVisible(!custTab);
    chkActiveCustomer->setVisible(custTab);
    // The offer is read, changed in one field and written back, so the other fields keep their
    // values.
    MapViewOffer offer = ProgramState::instance().mapViewOffer();
    offer.customerList = custTab;
    ProgramState::instance().setMapViewOffer(offer);
    if (custTab) {
        const bool on = chkActiveCustomer->isChecked();
        // On the customer tab the value total belongs to the active customers switch. The flag
        // also tells ShowGridTab whether the total has to be computed at all.
        m_valueShown = on;
        if (fromSwitch && !on) {
            lblVal->setText(QStringLiteral("0"));
            readHeader(0);
            const int sortCol = m_tabs[0].sort.column;
            // The grid may be sorted by a column that has just gone with the switch. The query
            // then needs the default sort, so this must happen before RefreshGrid builds the SQL.
            if (sortCol < 0 || sortCol >= m_cols[0].size() || !m_cols[0][sortCol].visible)
                ResetGridSort(0);
        }
    } else {
        m_valueShown = true;
    }
    lblVal->setVisible(m_valueShown);
    lblValCaption->setVisible(m_valueShown);
}

// ---- sorting ----

void AreaGridPanel::SetGridSort(int tab, int column, bool ascending, bool setDefault)
{
    GridSort& s = m_tabs[size_t(tab)].sort;
    const GridColumns& cols = m_cols[size_t(tab)];
    // Nothing is read again here. The new order takes effect when RefreshGrid next builds the SQL
    // from this sort.
    m_models[size_t(tab)]->setSortColumn(column);
    s.column = column;
    s.ascending = ascending;
    // An index out of range gives an empty field.
    s.field = (column >= 0 && column < cols.size()) ? cols[column].field.trimmed() : QString();
    if (setDefault) {
        s.defaultColumn = column;
        s.defaultField = s.field;
    }
}

void AreaGridPanel::ResetGridSort(int tab)
{
    GridSort& s = m_tabs[size_t(tab)].sort;
    // No default has been recorded before InitGrids, and the sort then stays as it is.
    if (s.defaultField.isEmpty())
        return;
    s.column = s.defaultColumn;
    s.ascending = true;
    s.field = s.defaultField;
}

void AreaGridPanel::SortGridByColumn(int column, bool ascending)
{
    const int tab = currentTab();
    const GridSort& s = m_tabs[size_t(tab)].sort;
    const GridColumns& cols = m_cols[size_t(tab)];
    if (column < 0 || column >= cols.size())
        return;
    // Compared by field and not by index, so two columns on the same field count as the same sort
    // and cause no new query.
    if (ascending == s.ascending && cols[column].field.trimmed().compare(s.field, Qt::CaseInsensitive) == 0)
        return;
    SetGridSort(tab, column, ascending, false);
    // A new sort leaves the WHERE unchanged, so with true the refresh would stop before building
    // the new SQL.
    RefreshGrid(false);
    QTableView* view = TDBGrid1[size_t(tab)];
    const QModelIndex current = view->currentIndex();
    // The current cell moves to the sorted column and keeps its row. With no current row, -1
    // becomes row 0.
    view->setCurrentIndex(view->model()->index(std::max(current.row(), 0), column));
}

// ---- refresh ----

void AreaGridPanel::RefreshGrid(bool onlyIfChanged)
{
    const int tab = currentTab();
    GridSelection sel;
    if (m_selection)
        sel = m_selection();
    else
        sel.levelTitle = LoadText(24, true);
    const AreaGridSql sql = sqlBuilder();
    const GridWhere w = sql.buildGridWhere(sel);
    m_levelTitle = sel.levelTitle;
    // Sent before the early return below, so listeners get the description even when the grid is
    // not read again.
    emit selectionDescribed(sel.level, w.selectionText, w.singleSelection);
    m_selectionText = w.selectionText;
    m_singleSelection = w.singleSelection;
    if (onlyIfChanged && w.where == m_lastWhere)
        return;
    // Remembered only when the refresh goes ahead, for the comparison made by the next call.
    m_lastWhere = w.where;
    const QString totalsWhere = sql.addFilterWhere(1, w.where);
    // Each tab gets its SQL now, though only the visible one is read. The others start in
    // ShowGridTab when they are clicked, without the WHERE being built again.
    for (int t = 0; t < modGridColumns::TabCount; ++t) {
        GridTabState& s = m_tabs[size_t(t)];
        s.pendingSql = sql.buildGridSql(t, sel.level, w.where, s.sort);
        s.pendingCountSql = sql.countSql(t, w.where);
        // The totals depend on the WHERE and not on the order of rows, so sorting keeps totals
        // that are already known.
        if (s.totalsWhere != totalsWhere) {
            s.totalsWhere = totalsWhere;
            s.valueTotal = -1;
            s.quantityTotal = -1;
        }
    }
    // A total being computed for another WHERE is given up. One for the same WHERE runs on, and
    // its answer is still used.
    if (m_totalsComputing != totalsWhere) {
        m_totalsTicket.cancel();
        m_totalsComputing.clear();
    }
    ShowGridTab(tab);
}

void AreaGridPanel::ShowGridTab(int tab)
{
    m_busy = true;
    GridTabState& s = m_tabs[size_t(tab)];
    // Rows already on screen for this very query end the refresh at once. The same happens before
    // the first RefreshGrid, when both texts are empty.
    if (s.pendingSql == s.shownSql) {
        endRefresh(tab);
        return;
    }
    if (s.pendingSql == s.loadingSql)
        return; // already on its way: its first rows end the refresh
    // What the tab showed goes; the caption and the totals wait for the new rows.
    s.loadingSql = s.pendingSql;
    s.shownSql.clear();
    s.recordCount = -1;
    s.shownTotalsWhere = s.totalsWhere;
    s.shownValueTotal = s.valueTotal;
    s.shownQuantityTotal = s.quantityTotal;
    AreaGridModel* model = m_models[size_t(tab)];
    model->setValueTotal(s.shownValueTotal);
    model->setQuery(s.loadingSql);
    setBusyCursor(tab, true);
    // loadingSql has to be set by now, because CountGridRows marks the count with it.
    CountGridRows(tab);
    if (m_valueShown)
        ComputeGridTotals(tab);
    ShowGridTotals(tab);
}

void AreaGridPanel::firstRowsShown(int tab)
{
    GridTabState& s = m_tabs[size_t(tab)];
    // The query moves from loading to shown, and from here on the export and list windows can use
    // it.
    s.shownSql = s.loadingSql;
    s.loadingSql.clear();
    AreaGridModel* model = m_models[size_t(tab)];
    // If the first rows are already all of them, their number is the count and the count query is
    // not needed.
    if (model->atEnd()) {
        m_countTickets[size_t(tab)].cancel();
        s.recordCount = model->rowCount();
    }
    setBusyCursor(tab, false);
    // The refresh belongs to the visible tab, so rows for another tab do not end it.
    if (tab == currentTab())
        endRefresh(tab);
}

void AreaGridPanel::endRefresh(int tab)
{
    QTableView* view = TDBGrid1[size_t(tab)];
    const int scroll = view->horizontalScrollBar()->value();
    ShowGridTotals(tab);
    view->horizontalScrollBar()->setValue(scroll);
    // Cleared before the signal, so a slot connected to it finds the panel idle and may start
    // another refresh.
    m_busy = false;
    emit refreshEnded();
}

void AreaGridPanel::loadFailed(int tab, const platform::Error& error)
{
    GridTabState& s = m_tabs[size_t(tab)];
    // ClearGridTab empties shownSql as well. The pending query then matches neither text, and the
    // next ShowGridTab runs it again.
    s.loadingSql.clear();
    setBusyCursor(tab, false);
    modStandard::ShowErrors(true, error);
    ClearGridTab(tab); // stays busy until a refresh ends normally
}

void AreaGridPanel::dropLoad(int tab)
{
    GridTabState& s = m_tabs[size_t(tab)];
    // A tab that has finished loading keeps its rows and can be shown again without a query if its
    // SQL has not changed.
    if (s.loadingSql.isEmpty())
        return;
    // Read again when the tab is shown again.
    s.loadingSql.clear();
    m_countTickets[size_t(tab)].cancel();
    m_models[size_t(tab)]->clear();
    setBusyCursor(tab, false);
}

void AreaGridPanel::setBusyCursor(int tab, bool busy)
{
    QWidget* viewport = TDBGrid1[size_t(tab)]->viewport();
    if (busy)
        viewport->setCursor(Qt::BusyCursor);
    else
        viewport->unsetCursor();
}

void AreaGridPanel::rowsRead(int tab)
{
    // Read to its end before the count came: the rows are the count.
    GridTabState& s = m_tabs[size_t(tab)];
    // New rows matter here only once the end is reached and no count is known.
    if (s.recordCount >= 0 || !m_models[size_t(tab)]->atEnd())
        return;
    m_countTickets[size_t(tab)].cancel();
    s.recordCount = m_models[size_t(tab)]->rowCount();
    if (tab == currentTab())
        ShowGridTotals(tab);
}

void AreaGridPanel::CountGridRows(int tab)
{
    const GridTabState& s = m_tabs[size_t(tab)];
    if (s.pendingCountSql.isEmpty())
        return;
    // The rows' query, not the count's own, marks the answer, so rowsCounted can tell whether it
    // still belongs to what the tab holds.
    const QString counted = s.loadingSql;
    m_workers.figures->run<int>(
        m_countTickets[size_t(tab)].next(), m_mailbox,
        [sql = s.pendingCountSql](localdb::Database& db) { return db.value(sql).toInt(); },
        [this, tab, counted](int n) { rowsCounted(tab, counted, n); },
        [](const platform::Error&) {
            // The rows themselves report what is wrong with the query.
        });
}

void AreaGridPanel::rowsCounted(int tab, const QString& sql, int count)
{
    GridTabState& s = m_tabs[size_t(tab)];
    // The count may arrive before or after the first rows, so both texts are tried. A count
    // started for a replaced query matches neither and is dropped.
    if (sql != s.loadingSql && sql != s.shownSql)
        return;
    s.recordCount = count;
    if (tab == currentTab())
        ShowGridTotals(tab);
}

void AreaGridPanel::ComputeGridTotals(int tab)
{
    const GridTabState& s = m_tabs[size_t(tab)];
    // Nothing to do when the total is known or already on its way for the same WHERE, even if
    // another tab asked for it.
    if (s.valueTotal >= 0 || m_totalsComputing == s.totalsWhere)
        return;
    m_totalsComputing = s.totalsWhere;
    struct Totals {
        double quantity = 0;
        double value = 0;
    };
    const QString where = s.totalsWhere;
    // The SQL is built here, while the lambda is created on the calling thread. The worker
    // receives only the finished text, because the builder uses the panel's own connection.
    m_workers.figures->run<Totals>(
        m_totalsTicket.next(), m_mailbox,
        [sql = sqlBuilder().totalsSql(where)](localdb::Database& db) {
            Totals t;
            localdb::Statement st = db.query(sql);
            // With no row at all the totals stay at their initial 0.
            if (st.next()) {
                t.quantity = st.value(0).toDouble();
                t.value = st.value(1).toDouble();
            }
            return t;
        },
        [this, where](Totals t) { totalsComputed(where, t.quantity, t.value); },
        [this, where](const platform::Error&) {
            // A total that cannot be read counts as 0.
            localdb::clearErrors();
            totalsComputed(where, 0, 0);
        });
}

void AreaGridPanel::totalsComputed(const QString& totalsWhere, double quantity, double value)
{
    m_totalsComputing.clear();
    // Tabs with the same WHERE share one computation, so a single answer fills them all.
    for (int t = 0; t < modGridColumns::TabCount; ++t) {
        GridTabState& s = m_tabs[size_t(t)];
        if (s.totalsWhere != totalsWhere)
            continue;
        s.valueTotal = value;
        s.quantityTotal = quantity;
        // A tab may still show rows of an earlier WHERE. Its displayed total changes only if it
        // belongs to those rows.
        if (s.shownTotalsWhere == totalsWhere) {
            s.shownValueTotal = value;
            s.shownQuantityTotal = quantity;
            m_models[size_t(t)]->setValueTotal(value);
        }
    }
    ShowGridTotals(currentTab());
}

QString AreaGridPanel::gridCaption(int tab) const { return m_captions[size_t(tab)]->text(); }

void AreaGridPanel::ShowGridTotals(int tab)
{
    const GridTabState& s = m_tabs[size_t(tab)];
    // -1 marks a total not known yet, so the labels are blank. A real total of 0 is shown as a
    // number.
    if (s.shownValueTotal == -1) {
        lblVal->clear();
        lblQta->clear();
    } else {
        lblVal->setText(FormatGridValue(s.shownValueTotal, GridFormat::Amount));
        lblQta->setText(modNumberFormat::FormatNumber(s.shownQuantityTotal, QStringLiteral("#,##0")));
    }
    lblAreaSelection->setText(m_selectionText);
    QFont font = lblAreaSelection->font();
    if (m_singleSelection) {
        font.setBold(true);
        // A single selection is bold: 12 points when the text is just the level title, 10 points
        // otherwise. Anything else is plain at 8 points.
        font.setPointSize(m_selectionText == m_levelTitle ? 12 : 10);
    } else {
        font.setBold(false);
        font.setPointSize(8);
    }
    lblAreaSelection->setFont(font);
    // While it is counted, an ellipsis in place of the number.
    const QString count = s.recordCount < 0 ? QStringLiteral("\u2026") : QString::number(s.recordCount);
    m_captions[size_t(tab)]->setText(LoadText(604 + tab) + QStringLiteral(" :  ") + count + QStringLiteral("     "));
}

void AreaGridPanel::ClearGridTab(int tab)
{
    GridTabState& s = m_tabs[size_t(tab)];
    m_countTickets[size_t(tab)].cancel();
    // 0 and not -1, because no count is on its way and the caption would otherwise keep its
    // ellipsis.
    s.recordCount = 0;
    s.shownValueTotal = -1;
    s.shownQuantityTotal = -1;
    s.shownSql.clear();
    m_models[size_t(tab)]->clear();
}

// ---- events ----

void AreaGridPanel::tabGrid_Click(int tab)
{
    // What another tab was reading gives way to the one shown.
    for (int t = 0; t < modGridColumns::TabCount; ++t)
        if (t != tab)
            dropLoad(t);
    // Repeated on each change of tab because m_gridWithSellout depends on which tab is current.
    SetupSelloutColumns(chkActiveCustomer->isChecked());
    UpdateTotalsVisibility(false);
    // The SQL prepared by the last RefreshGrid is enough, as changing tabs changes neither
    // selection nor filter.
    ShowGridTab(tab);
}

void AreaGridPanel::chkActiveCustomer_Click()
{
    // The order is fixed: the columns change first, then the check whether the sort column is
    // still visible, and last the query that uses the corrected sort.
    SetupSelloutColumns(chkActiveCustomer->isChecked());
    UpdateTotalsVisibility(true);
    RefreshGrid(false);
}

void AreaGridPanel::TDBGrid1_HeadClick(int index, int column)
{
    const GridSort& s = m_tabs[size_t(index)].sort;
    // A click on the sorted column turns the direction round, and a click on another starts
    // ascending. Sorted by column 1 ascending, a click on 1 gives descending and a click on 3
    // gives 3 ascending.
    const bool ascending = column == s.column ? !s.ascending : true;
    SortGridByColumn(column, ascending);
    TDBGrid1[size_t(index)]->clearSelection();
}

void AreaGridPanel::TDBGrid1_MouseDown(int index, const QPoint& globalPos, int column)
{
    Q_UNUSED(globalPos)
    if (column < 0 || !m_popup)
        return;
    const GridSort& s = m_tabs[size_t(index)].sort;
    // Both marks are removed first, since the menu is reused and may still carry the mark of the
    // column opened before.
    m_popup->CheckItem(MenuAscending, false);
    m_popup->CheckItem(MenuDescending, false);
    if (column == s.column)
        m_popup->CheckItem(s.ascending ? MenuAscending : MenuDescending, true);
    m_popup->ShowMenu(this);
    // Stays 0 when no entry is chosen, and then neither branch below runs.
    int id = 0;
    m_popup->GetItemId(this, id);
    if (id == MenuAscending || id == MenuDescending) {
        SortGridByColumn(column, id == MenuAscending);
        TDBGrid1[size_t(index)]->clearSelection();
    } else if (id == MenuSetup) {
        TDBGrid1_DblClick(index);
    }
}

void AreaGridPanel::TDBGrid1_DblClick(int index)
{
    TDBGrid1[size_t(index)]->clearSelection();
    // The set-up dialog finds the grid and the tab's caption on itself.
    QWidget* dialog = modFormRegistry::FormInstance(QStringLiteral("frmSetupGrid"));
    if (!dialog)
        return;
    // The properties have to be set before ShowFormModal, because the dialog works from them while
    // it is open.
    dialog->setProperty("TDBGridX", QVariant::fromValue<QObject*>(TDBGrid1[size_t(index)]));
    dialog->setProperty("GridName", tabGrid->tabText(index));
    modFormRegistry::ShowFormModal(QStringLiteral("frmSetupGrid"));
}

localdb::Recordset AreaGridPanel::tabRecordset(int tab)
{
    const GridTabState& s = m_tabs[size_t(tab)];
    // Empty while the tab is loading, after a failure and before the first refresh. Otherwise the
    // query of the rows on screen is run again, not a pending one, so the caller gets what the
    // user sees.
    if (s.shownSql.isEmpty())
        return localdb::Recordset();
    return database().openRecordset(s.shownSql);
}

void AreaGridPanel::btnExcel_Click()
{
    const int t = currentTab();
    const GridTabState& s = m_tabs[size_t(t)];
    // Requires both a shown query and at least one row, so the export window does not open on an
    // empty grid.
    if (s.shownSql.isEmpty() || m_models[size_t(t)]->rowCount() <= 0)
        return;
    modSlotGuard::Reported([&] {
        // The export window takes the tab's rows through tabRecordset(tab) and the
        // grid's visible columns from objTDBGrid.
        QWidget* dialog = modFormRegistry::FormInstance(QStringLiteral("frmExport"));
        if (!dialog)
            return;
        dialog->setProperty("objTDBGrid", QVariant::fromValue<QObject*>(TDBGrid1[size_t(t)]));
        dialog->setProperty("objRecordsetSql", s.shownSql);
        dialog->setProperty("strTableName", QStringLiteral("EXPORT"));
        // With the active customers the last column is each one's share of the value.
        dialog->setProperty("bPercentageColumn", GridWithSellout());
        modFormRegistry::ShowFormModal(QStringLiteral("frmExport"));
    });
}

void AreaGridPanel::MenuExportList()
{
    // The list is taken from the customer tab, whichever tab is current.
    const GridTabState& s = m_tabs[0];
    if (s.shownSql.isEmpty() || m_models[0]->rowCount() <= 0)
        return;
    modSlotGuard::Reported([&] {
        QWidget* dialog = modFormRegistry::FormInstance(QStringLiteral("frmSaveList"));
        if (!dialog)
            return;
        dialog->setProperty("objRecordsetSql", s.shownSql);
        modFormRegistry::ShowFormModal(QStringLiteral("frmSaveList"));
    });
}

void AreaGridPanel::MenuWorkOnList()
{
    modSlotGuard::Reported([] { modFormRegistry::ShowFormModal(QStringLiteral("frmWorkOnList")); });
}

// ---- layout file ----

bool AreaGridPanel::SaveGridFormatToFile(const QString& fileName)
{
    QStringList names;
    for (int i = 0; i < modGridColumns::TabCount; ++i) {
        // Brings the user's latest widths, positions and hidden columns into m_cols, which is what
        // gets written.
        readHeader(i);
        names << tabGrid->tabText(i);
    }
    return modGridLayoutFile::SaveGridFormatToFile(fileName, m_cols, names);
}

void AreaGridPanel::LoadGridFormatFromFile(const QString& fileName)
{
    // m_cols holds the state on screen before the file is read over it. If reading fails, the
    // grids are left as they are.
    for (int i = 0; i < modGridColumns::TabCount; ++i)
        readHeader(i);
    if (!modGridLayoutFile::LoadGridFormatFromFile(fileName, m_cols))
        return;
    for (int i = 0; i < modGridColumns::TabCount; ++i) {
        // A file may hide every column, and a grid without columns would give the user no header
        // to click.
        modGridColumns::EnsureVisibleColumn(m_cols[size_t(i)]);
        applyColumns(i);
    }
}
