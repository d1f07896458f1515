/*
 * Lists geographic links found by nation and area, and starts their insertion, change and
 * deletion. A search stores its two criteria and passes the result to fill, which keeps m_links
 * and the grid row for row alike; CurrentLink relies on that to turn the current row into a link.
 * After a deletion here, or a change reported by the editor through Requery, the stored criteria
 * are run again, so the grid shows what the database holds and not what was typed into the boxes
 * since.
 */
#include "frmManageGeoLink.h"

#include "frmModifyGeoLink.h"

#include <ProgramState.h>
#include <modLocalDb.h>
#include <modResource.h>
#include <modSlotGuard.h>
#include <modStandard.h>
#include <modUtility.h>
#include <modWinUtil.h>

#include <localdb/Database.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using modResource::LoadText;

namespace {
// The shared connection, or the error a closed one gives.
localdb::Database& db() { return ProgramState::instance().localDatabase(); }
} // namespace

// Typed letters become capitals (nation codes are).
void UpperCaseAsTyped(QLineEdit* edit)
{
    // textEdited fires for the user's edits but not for setText, so the handler does not call
    // itself, and values loaded by code keep their case. setText moves the cursor to the end,
    // hence the saved position: an "a" typed between D and E leaves the cursor at 2, after the A,
    // not at 3.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int pos = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(pos);
    });
}

frmManageGeoLink::frmManageGeoLink(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmManageGeoLink"));
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        m_lblField[i] = new QLabel(this);
        m_txtSearch[i] = new QLineEdit(this);
        layout->addWidget(m_lblField[i], i, 0);
        layout->addWidget(m_txtSearch[i], i, 1);
    }
    UpperCaseAsTyped(m_txtSearch[0]);
    m_grid = new QTableWidget(0, 3, this);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 2, 0, 1, 2);
    m_lblRow = new QLabel(this);
    layout->addWidget(m_lblRow, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    // The loop variable is a reference to the pointer, so the assignment fills m_btn itself. The
    // order is insert, modify, delete, search, close; the connections below and the text ids in
    // RefreshLanguage count on it. Without autoDefault, Enter in a search box presses none of
    // them.
    for (auto*& b : m_btn) {
        b = new QPushButton(this);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons, 4, 0, 1, 2);
    connect(m_btn[0], &QPushButton::clicked, this, [this] { openEditor(true); });
    connect(m_btn[1], &QPushButton::clicked, this, [this] { openEditor(false); });
    connect(m_btn[2], &QPushButton::clicked, this, [this] { modSlotGuard::Reported([this] { deleteCurrent(); }); });
    connect(m_btn[3], &QPushButton::clicked, this, [this] { modSlotGuard::Reported([this] { search(); }); });
    connect(m_btn[4], &QPushButton::clicked, this, &QDialog::reject);
    // The test keeps a double-click without a current link silent, where openEditor would show a
    // message.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (CurrentLink())
            openEditor(false);
    });
    RefreshLanguage();
    m_lblRow->setText(LoadText(602) + QStringLiteral("  0"));
    resize(640, 420);
}

// Sets the fixed texts only. The row count is left alone, since fill writes it with the number of
// links. The search fields run nation, then area, while the grid columns start with the area, so
// 661 and 660 change places between them.
void frmManageGeoLink::RefreshLanguage()
{
    setWindowTitle(LoadText(664));
    m_lblField[0]->setText(LoadText(661));
    m_lblField[1]->setText(LoadText(660));
    m_grid->setHorizontalHeaderLabels({LoadText(660), LoadText(661), LoadText(662)});
    const int ids[5] = {665, 590, 221, 598, 423};
    for (int i = 0; i < 5; ++i)
        m_btn[i]->setText(LoadText(ids[i]));
}

void frmManageGeoLink::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    modWinUtil::ResetPointer();
    RefreshLanguage();
    m_txtSearch[0]->setFocus();
}

std::optional<modGeoLink::Link> frmManageGeoLink::CurrentLink() const
{
    const int row = m_grid->currentRow();
    // The row is -1 when the grid has no current cell; the upper bound covers a grid and list that
    // differ in length while fill is at work.
    if (row < 0 || row >= m_links.size())
        return std::nullopt;
    return m_links[row];
}

// Row r must show m_links[r], so both are replaced together and the grid must not be sorted by
// itself. setItem takes ownership of the new item and deletes the one it replaces.
void frmManageGeoLink::fill(const QList<modGeoLink::Link>& links)
{
    m_links = links;
    m_grid->setRowCount(int(links.size()));
    for (int r = 0; r < links.size(); ++r) {
        const QString cells[3] = {links[r].areaName, links[r].country, links[r].linkCode};
        for (int c = 0; c < 3; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    m_lblRow->setText(LoadText(602) + u' ' + modUtility::TrimNumStr(int(links.size())));
}

void frmManageGeoLink::search()
{
    modWinUtil::ShowHourglass();
    // Kept for Requery and deleteCurrent, which repeat this search even if the boxes have been
    // edited meanwhile.
    m_country = m_txtSearch[0]->text();
    m_area = m_txtSearch[1]->text();
    fill(modGeoLink::SearchLinks(db(), m_country, m_area));
    // Set only after fill, so a first search that throws still counts as none.
    m_searched = true;
    m_grid->setCurrentCell(m_links.isEmpty() ? -1 : 0, 0);
    modWinUtil::ResetPointer();
}

void frmManageGeoLink::Requery(const std::optional<modGeoLink::Link>& keep)
{
    if (!m_searched)
        return;
    // Read before fill, which may remove the current row. With row 4 current and 3 links left,
    // qMin gives 2; with none left it gives -1, no current row. A matching link overrides this.
    // The area name takes no part in the match.
    const int oldRow = m_grid->currentRow();
    fill(modGeoLink::SearchLinks(db(), m_country, m_area));
    int row = qMin(oldRow, int(m_links.size()) - 1);
    if (keep) {
        for (int r = 0; r < m_links.size(); ++r)
            if (m_links[r].areaCode == keep->areaCode && m_links[r].country == keep->country &&
                m_links[r].linkCode == keep->linkCode)
                row = r;
    }
    m_grid->setCurrentCell(row, 0);
}

void frmManageGeoLink::openEditor(bool newRecord)
{
    if (!newRecord && !CurrentLink()) {
        modStandard::ShowUserMessage(LoadText(27), modStandard::vbExclamation);
        return;
    }
    // The constructor reads CurrentLink at once, so the test above has to come first. The editor
    // calls Requery itself after a change. It lives on the stack, so it must not carry
    // WA_DeleteOnClose, or exec would delete it.
    frmModifyGeoLink editor(this, newRecord, this);
    editor.exec();
}

void frmManageGeoLink::deleteCurrent()
{
    const auto link = CurrentLink();
    if (!link) {
        modStandard::ShowUserMessage(LoadText(27), modStandard::vbExclamation);
        return;
    }
    if (modStandard::ShowUserMessage(LoadText(228), modStandard::vbYesNo | modStandard::vbQuestion
                                                        | modStandard::vbDefaultButton2)
        != modStandard::vbYes)
        return;
    // A current link exists only after a search, so the stored criteria are valid for the refill
    // below.
    modGeoLink::DeleteLink(db(), *link);
    // The row before the deleted one becomes current, else the new first one.
    const int row = m_grid->currentRow();
    fill(modGeoLink::SearchLinks(db(), m_country, m_area));
    // With 5 links and row 3 deleted, row 2 of the remaining 4 becomes current; for row 0 the -1
    // is raised to 0. The empty case is split off because qBound needs a maximum that is not below
    // its minimum.
    m_grid->setCurrentCell(m_links.isEmpty() ? -1 : qBound(0, row - 1, int(m_links.size()) - 1), 0);
}
