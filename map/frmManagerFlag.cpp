/*
 * Saves the placed flags as a named set, puts a stored set back on the map and deletes sets. The
 * list is loaded once, at construction, for the map's current form and zoom area, and each item
 * carries its set's id, which selectedId hands to Save, Open and Delete. The flags themselves live
 * outside the window: Save reads them through modFlag, and Open replaces them in ProgramState and
 * then repaints the map. Save and Open return true when the window may close; after an objection,
 * a refusal or an error it stays open.
 */
#include "frmManagerFlag.h"

#include "frmRegion.h"
#include "clsRegionMap.h"
#include "ProgramState.h"
#include "modFlag.h"
#include "modGeoMap.h"

#include <CQuennaCtrl.h>
#include <frmMain.h>
#include <modLocalDb.h>
#include <modResource.h>
#include <modSlotGuard.h>
#include <modStandard.h>
#include <modFormUtility.h>
#include <modWinUtil.h>

#include <localdb/Database.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using modResource::LoadText;

namespace {

// The shared connection, or the error a closed one gives.
localdb::Database& db() { return ProgramState::instance().localDatabase(); }

void inform(int textId)
{
    modStandard::ShowUserMessage(LoadText(textId), modStandard::vbInformation);
}

// Draws the level now shown once more, with that level's own code. Without an open map there is
// nothing to do.
void repaintMap()
{
    if (frmRegion* map = frmRegion::Instance()) {
        clsRegionMap& m = map->map();
        map->RepaintMap(m.CurrentLevel, m.Levels[m.CurrentLevel].Code);
    }
}

} // namespace

frmManagerFlag::frmManagerFlag(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmManagerFlag"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(LoadText(220));
    auto* layout = new QGridLayout(this);
    m_list = new QListWidget(this);
    layout->addWidget(m_list, 0, 0, 1, 2);
    layout->addWidget(new QLabel(LoadText(424), this), 1, 0);
    m_txtFlagConfig = new QLineEdit(this);
    layout->addWidget(m_txtFlagConfig, 1, 1);
    auto* buttons = new QHBoxLayout;
    const int tips[4] = {221, 222, 223, 213};
    QPushButton* btn[4];
    for (int i = 0; i < 4; ++i) {
        btn[i] = new QPushButton(LoadText(tips[i]), this);
        btn[i]->setAutoDefault(false);
        buttons->addWidget(btn[i]);
    }
    layout->addLayout(buttons, 2, 0, 1, 2);
    // Delete leaves the window open for further work on the list; Save and Open close it only when
    // they succeed.
    connect(btn[0], &QPushButton::clicked, this, [this] { Delete(); });
    connect(btn[1], &QPushButton::clicked, this, [this] {
        if (Save())
            close();
    });
    connect(btn[2], &QPushButton::clicked, this, [this] {
        if (Open())
            close();
    });
    connect(btn[3], &QPushButton::clicked, this, &QDialog::close);
    // Clicking a set copies its name to the box, so Save without further typing aims at that set
    // and meets the question about replacing it.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_txtFlagConfig->setText(item->text()); });
    // Tied to destruction instead of a button, so each way of closing brings the main window back.
    // The lambda captures nothing because this class's part of the object is already gone when the
    // signal comes.
    connect(this, &QObject::destroyed, [] { modStandard::BringMainToFront(); });
    // Has to precede loadConfigList, which selects by m_form. Without a map m_form stays empty.
    if (frmRegion* map = frmRegion::Instance(); map && map->qnsMap)
        m_form = map->qnsMap->GetCurrentForm();
    loadConfigList();
    modFormUtility::CenterForm(this);
}

void frmManagerFlag::loadConfigList()
{
    modSlotGuard::Reported([this] {
        const auto configs = modFlag::ListFlagConfigs(db(), m_form, modGeoMap::gZoomAreaCode);
        if (configs.isEmpty())
            return;
        m_list->clear();
        for (const auto& c : configs) {
            auto* item = new QListWidgetItem(c.name, m_list);
            // The id travels with the item, so selectedId does not depend on names or row order.
            item->setData(Qt::UserRole, c.id);
        }
    });
}

// Returns 0 for "nothing chosen", so callers treat 0 as no set. An item can be current without
// being selected, for instance through keyboard focus, and such an item does not count.
int frmManagerFlag::selectedId() const
{
    QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

bool frmManagerFlag::Save()
{
    const QString name = m_txtFlagConfig->text();
    const int id = selectedId();
    // One objection at a time, the blank name first: with no name and no flags the user sees text
    // 225, and 224 only once a name is given. A name of spaces alone counts as blank. Either way
    // the box is emptied.
    const int objection = name.trimmed().isEmpty() ? 225 : modFlag::IsFlagArrayEmpty() ? 224 : 0;
    if (objection) {
        inform(objection);
        m_txtFlagConfig->clear();
        m_txtFlagConfig->setFocus();
        return false;
    }
    try {
        // A set of that name, trimmed or as typed, is replaced only when the user
        // agrees; a chosen set saved under a new name is replaced without asking.
        if ((modFlag::FlagConfigExists(db(), name.trimmed()) || modFlag::FlagConfigExists(db(), name)) &&
            modStandard::ShowUserMessage(LoadText(226), modStandard::vbYesNo | modStandard::vbQuestion |
                                                            modStandard::vbDefaultButton2) != modStandard::vbYes) {
            modWinUtil::ResetPointer();
            return false;
        }
        modWinUtil::ShowHourglass();
        // The id is that of the selected set, or 0 when none is selected; the name is passed as
        // typed, not trimmed.
        modFlag::SaveFlagConfig(db(), modFlag::gMapFlags(), name, id, modGeoMap::gZoomAreaCode);
        ProgramState::instance().setFlagsShown(true);
        inform(227);
        return true;
    } catch (const std::exception& e) {
        modWinUtil::ResetPointer();
        modStandard::ShowErrors(true, e);
        return false;
    }
}

bool frmManagerFlag::Open()
{
    const int id = selectedId();
    if (id == 0) {
        inform(27);
        m_list->setFocus();
        return false;
    }
    try {
        // The set is read before any state changes, so a failed read leaves the placed flags as
        // they were, though the handler below turns their display off. An empty set also leaves
        // them alone, and the window still closes.
        const auto flags = modFlag::ReadFlagConfig(db(), id);
        if (!flags.isEmpty()) {
            ProgramState::instance().setMapFlags(flags);
            ProgramState::instance().setFlagsShown(true);
        }
        modWinUtil::ResetPointer();
        if (frmMain* main = frmMain::Instance())
            main->RefreshStatisticMenu();
        // Comes after the new flags are in ProgramState, so that the map is drawn again with the
        // state already changed.
        repaintMap();
        return true;
    } catch (const std::exception& e) {
        ProgramState::instance().setFlagsShown(false);
        modWinUtil::ResetPointer();
        modStandard::ShowErrors(true, e);
        return false;
    }
}

void frmManagerFlag::Delete()
{
    QListWidgetItem* item = m_list->currentItem();
    // A nonzero id also proves that item is not null, which the deletion below relies on.
    const int id = selectedId();
    if (id == 0) {
        inform(27);
        m_list->setFocus();
        return;
    }
    if (modStandard::ShowUserMessage(LoadText(228), modStandard::vbYesNo | modStandard::vbQuestion) == modStandard::vbNo)
        return;
    try {
        modWinUtil::ShowHourglass();
        modFlag::DeleteFlagConfig(db(), id);
        // Deleting the item takes it out of the list widget as well. It follows the database call,
        // so a set that could not be deleted stays listed.
        delete item;
        modWinUtil::ResetPointer();
    } catch (const std::exception& e) {
        modWinUtil::ResetPointer();
        modStandard::ShowErrors(true, e);
    }
}
