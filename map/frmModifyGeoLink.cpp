/*
 * Edits one geographic link in one of two modes fixed at construction. Insert mode searches for
 * areas, opens the nation and code boxes once an area is clicked, and can add several links in a
 * row; modify mode loads the list's current link and closes after saving it. Both panels are
 * always built, and prepareInsert or prepareModify hides the one not needed. Save checks the two
 * boxes of its mode through invalidLinkData before insertLink or modifyLink writes, and the list,
 * if there is one, is then told to search again.
 */
#include "frmModifyGeoLink.h"

#include "frmManageGeoLink.h"

#include <ProgramState.h>
#include <modCodedLists.h>
#include <modLocalDb.h>
#include <modMain.h>
#include <modResource.h>
#include <modSlotGuard.h>
#include <modStandard.h>
#include <modUtility.h>
#include <modWinUtil.h>

#include <localdb/Database.h>

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using modResource::LoadText;

namespace {

// The shared connection, or the error a closed one gives.
localdb::Database& db() { return ProgramState::instance().localDatabase(); }

void inform(int textId)
{
    modStandard::ShowUserMessage(LoadText(textId), modStandard::vbInformation);
}

// Limits the length to what a link code may have and turns typed letters into capitals. Nation
// boxes use it too.
QLineEdit* codeBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setMaxLength(modGeoLink::kMaxCodeLength);
    UpperCaseAsTyped(box);
    return box;
}

} // namespace

frmModifyGeoLink::frmModifyGeoLink(frmManageGeoLink* list, bool insert, QWidget* parent)
    : QDialog(parent)
    , m_list(list)
    , m_insert(insert)
{
    setObjectName(QStringLiteral("frmModifyGeoLink"));
    auto* layout = new QVBoxLayout(this);

    m_pnInsert = new QWidget(this);
    auto* ins = new QGridLayout(m_pnInsert);
    m_lblInfo[0] = new QLabel(m_pnInsert);
    m_lblInfo[0]->setWordWrap(true);
    ins->addWidget(m_lblInfo[0], 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        m_lblSearch[i] = new QLabel(m_pnInsert);
        ins->addWidget(m_lblSearch[i], i + 1, 0);
    }
    m_txtSearch[0] = new QLineEdit(m_pnInsert);
    UpperCaseAsTyped(m_txtSearch[0]);
    m_txtSearch[1] = new QLineEdit(m_pnInsert);
    m_cmbSearch = new QComboBox(m_pnInsert);
    ins->addWidget(m_txtSearch[0], 1, 1);
    ins->addWidget(m_txtSearch[1], 2, 1);
    ins->addWidget(m_cmbSearch, 3, 1);
    m_btn[0] = new QPushButton(m_pnInsert);
    ins->addWidget(m_btn[0], 4, 1, Qt::AlignRight);
    m_lblInfo[1] = new QLabel(m_pnInsert);
    m_lblInfo[1]->setWordWrap(true);
    ins->addWidget(m_lblInfo[1], 5, 0, 1, 2);
    // The fixed-width font makes the padded codes of SearchAreas line up as a column.
    m_listSearch = new QListWidget(m_pnInsert);
    m_listSearch->setFont(QFont(QStringLiteral("Courier New")));
    ins->addWidget(m_listSearch, 6, 0, 1, 2);
    m_lblRow = new QLabel(m_pnInsert);
    ins->addWidget(m_lblRow, 7, 0, 1, 2);
    // A panel within the insert panel, so that the nation and code boxes can be hidden until there
    // is an area to link.
    m_pnInsert2 = new QWidget(m_pnInsert);
    auto* ins2 = new QGridLayout(m_pnInsert2);
    m_lblInfo[2] = new QLabel(m_pnInsert2);
    m_lblInfo[2]->setWordWrap(true);
    ins2->addWidget(m_lblInfo[2], 0, 0, 1, 2);
    ins->addWidget(m_pnInsert2, 8, 0, 1, 2);

    m_pnModify = new QWidget(this);
    auto* mod = new QGridLayout(m_pnModify);
    // m_txtlink holds both modes' boxes: 0 and 1 are nation and code for an insert, 2 and 3 the
    // same for a change, and 4 the area name. The methods below use these indexes directly, so a
    // new box must not shift them.
    for (int i = 0; i < 5; ++i) {
        QWidget* panel = i < 2 ? m_pnInsert2 : m_pnModify;
        m_lblLink[i] = new QLabel(panel);
        m_txtlink[i] = codeBox(panel);
    }
    for (int i = 0; i < 2; ++i) {
        ins2->addWidget(m_lblLink[i], i + 1, 0);
        ins2->addWidget(m_txtlink[i], i + 1, 1);
    }
    const int modRows[3] = {4, 2, 3}; // area, nation, link code
    for (int r = 0; r < 3; ++r) {
        mod->addWidget(m_lblLink[modRows[r]], r, 0);
        mod->addWidget(m_txtlink[modRows[r]], r, 1);
    }
    m_txtlink[4]->setReadOnly(true);
    // codeBox limited this box to the length of a code, and setText cuts longer text off. The
    // limit is lifted because the box shows an area name.
    m_txtlink[4]->setMaxLength(32767);
    m_txtlink[4]->setStyleSheet(QStringLiteral("background: lightgray"));

    layout->addWidget(m_pnInsert);
    layout->addWidget(m_pnModify);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 1; i < 3; ++i) {
        m_btn[i] = new QPushButton(this);
        // Save and cancel give up autoDefault while the search button keeps it, so Enter in a
        // search box starts the search instead of saving.
        m_btn[i]->setAutoDefault(false);
        buttons->addWidget(m_btn[i]);
    }
    layout->addLayout(buttons);

    connect(m_btn[0], &QPushButton::clicked, this, [this] { SearchAreas(); });
    connect(m_btn[1], &QPushButton::clicked, this, [this] { Save(); });
    connect(m_btn[2], &QPushButton::clicked, this, &QDialog::reject);
    connect(m_listSearch, &QListWidget::itemClicked, this, [this] { chooseArea(); });

    // The texts are set before the mode is prepared; m_insert already has its value from the
    // initializer list and picks the title.
    RefreshLanguage();
    if (m_insert)
        prepareInsert();
    else
        prepareModify();
}

void frmModifyGeoLink::RefreshLanguage()
{
    setWindowTitle(LoadText(m_insert ? 665 : 590));
    m_lblSearch[0]->setText(LoadText(661));
    m_lblSearch[1]->setText(LoadText(660));
    m_lblSearch[2]->setText(LoadText(663));
    m_btn[0]->setText(LoadText(598));
    m_btn[1]->setText(LoadText(222));
    m_btn[2]->setText(LoadText(423));
    m_lblRow->setText(LoadText(602) + u'0');
    for (int i = 0; i < 3; ++i)
        m_lblInfo[i]->setText(LoadText(671 + i));
    const int linkTexts[5] = {661, 662, 661, 662, 660};
    for (int i = 0; i < 5; ++i)
        m_lblLink[i]->setText(LoadText(linkTexts[i]));
}

void frmModifyGeoLink::prepareInsert()
{
    m_pnModify->hide();
    // The combo lists the regions by name. SearchAreas reads the chosen entry's data as a number,
    // so that data has to be the region code. The constant is escaped because it is placed between
    // quotes in the SQL text.
    modCodedLists::FillAreaCombo(&db(), m_cmbSearch,
                               QStringLiteral("SELECT tRegion.fRegion_cd, tRegion.fRegion_dn From tRegion "
                                              "WHERE tRegion.fRegion_cd >= '")
                                   + modUtility::SqlEscape(modMain::CountryFirstContinentCode)
                                   + QStringLiteral("' ORDER BY tRegion.fRegion_dn"),
                               0, true);
    m_cmbSearch->setCurrentIndex(0);
    m_pnInsert2->hide(); // shown once an area is chosen
    m_pnInsert->show();
}

void frmModifyGeoLink::prepareModify()
{
    m_pnInsert->hide();
    m_pnModify->show();
    if (m_list) {
        if (const auto link = m_list->CurrentLink()) {
            // Keeps the link as it was before editing. modifyLink needs these old values to say
            // which link to change, since the boxes will by then hold the new ones.
            m_old = *link;
            m_txtlink[4]->setText(link->areaName);
            m_txtlink[2]->setText(link->country);
            m_txtlink[3]->setText(link->linkCode);
        }
    }
    m_txtlink[2]->setFocus();
}

// Fills the list with the areas that match. The query runs before the list is cleared, so when it
// throws, the earlier result stays on screen and usable.
void frmModifyGeoLink::SearchAreas()
{
    try {
        modWinUtil::ShowHourglass();
        const int continent = m_cmbSearch->currentData().toInt();
        m_areas = modGeoLink::SearchAreas(db(), continent, m_txtSearch[0]->text(), m_txtSearch[1]->text());
        // The first pass finds the longest code, the second pads to one more than that. With the
        // codes "12" and "12345" the width is 5, so both are filled to 6 characters and the names
        // start in the same column.
        qsizetype width = 0;
        for (const auto& a : m_areas)
            width = qMax(width, a.code.trimmed().size());
        m_listSearch->clear();
        for (const auto& a : m_areas) {
            auto* item = new QListWidgetItem(a.code.trimmed().leftJustified(width + 1) + a.name, m_listSearch);
            // The bare code is stored beside the padded text, so that chooseArea and insertLink
            // need not cut it out of the line.
            item->setData(Qt::UserRole, a.code.trimmed());
        }
        // Clearing the list dropped the chosen area, so the link boxes are hidden until another
        // one is clicked.
        m_pnInsert2->hide();
        m_lblRow->setText(LoadText(602) + u' ' + modUtility::TrimNumStr(int(m_areas.size())));
        modWinUtil::ResetPointer();
    } catch (const std::exception& e) {
        modWinUtil::ResetPointer();
        modStandard::ShowUserMessage(QString::fromUtf8(e.what()), modStandard::vbInformation);
    }
}

void frmModifyGeoLink::chooseArea()
{
    try {
        QListWidgetItem* item = m_listSearch->currentItem();
        if (!item)
            return;
        // Shown before the lookup, so the boxes are there even when it throws and the nation must
        // be typed by hand. When a nation is found, it is selected so that typing replaces it.
        m_pnInsert2->show();
        m_txtlink[0]->setText(modGeoLink::GetAreaCountry(db(), item->data(Qt::UserRole).toString()));
        m_txtlink[0]->selectAll();
        m_txtlink[0]->setFocus();
    } catch (const std::exception&) {
        // The nation code stays to be typed.
    }
}

// True means "do not save", and the user has then already been told why. The objection's number
// doubles as the id of its message text. The focus goes to the code box for InvalidLinkCode and to
// the nation box for other objections; only InvalidNation empties a box.
bool frmModifyGeoLink::invalidLinkData(QLineEdit* nation, QLineEdit* link)
{
    modGeoLink::Objection objection = modGeoLink::NoObjection;
    try {
        objection = modGeoLink::CheckLinkData(db(), nation->text(), link->text());
    } catch (const std::exception& e) {
        // An unreadable table must not let a duplicate through.
        modStandard::ShowErrors(true, e);
        return true;
    }
    if (objection == modGeoLink::NoObjection)
        return false;
    inform(objection);
    QLineEdit* box = objection == modGeoLink::InvalidLinkCode ? link : nation;
    if (objection == modGeoLink::InvalidNation)
        nation->clear();
    box->setFocus();
    return true;
}

bool frmModifyGeoLink::Save()
{
    if (m_insert) {
        // Without a chosen area the check is skipped, so insertLink can report the missing area.
        // Otherwise the user would first hear about boxes that are still hidden.
        if (m_listSearch->currentItem() && invalidLinkData(m_txtlink[0], m_txtlink[1]))
            return false;
        return insertLink();
    }
    if (invalidLinkData(m_txtlink[2], m_txtlink[3]))
        return false;
    return modifyLink();
}

bool frmModifyGeoLink::insertLink()
{
    QListWidgetItem* item = m_listSearch->currentItem();
    if (!item) {
        inform(modGeoLink::NoAreaChosen);
        m_listSearch->setFocus();
        return false;
    }
    try {
        const auto objection = modGeoLink::InsertLink(db(), item->data(Qt::UserRole).toString(),
                                                      m_txtlink[0]->text(), m_txtlink[1]->text());
        // InsertLink can object on its own, even after the check in Save has passed. For a code
        // already present only the code box is emptied; the nation stays as typed.
        if (objection != modGeoLink::NoObjection) {
            inform(objection);
            if (objection == modGeoLink::LinkCodePresent) {
                m_txtlink[1]->clear();
                m_txtlink[1]->setFocus();
            }
            return false;
        }
        inform(669);
        // The window stays open with the area still chosen, ready for another link to it. True
        // here means that the link was added, not that the window closed.
        m_txtlink[0]->clear();
        m_txtlink[1]->clear();
        m_txtlink[0]->setFocus();
        if (m_list)
            m_list->Requery();
        return true;
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
        return false;
    }
}

// Writes the new nation and code over the link in m_old. If the write throws, the window stays
// open with the typed values, and the list has not been searched again.
bool frmModifyGeoLink::modifyLink()
{
    try {
        const QString country = m_txtlink[2]->text();
        const QString code = m_txtlink[3]->text();
        modGeoLink::ModifyLink(db(), m_old, country, code);
        // The list is given the new nation and code with the old area, because that is how the
        // changed link appears in the fresh result. Searching for m_old would not find it once
        // either value had changed.
        if (m_list)
            m_list->Requery(modGeoLink::Link{m_old.areaCode, m_old.areaName, country, code});
        inform(670);
        accept();
        return true;
    } catch (const std::exception& e) {
        modWinUtil::ResetPointer();
        modStandard::ShowUserMessage(QString::fromUtf8(e.what()), modStandard::vbInformation);
        return false;
    }
}
