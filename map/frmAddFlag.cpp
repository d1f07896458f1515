/*
 * Dialog that puts a flag on the map. It lists the flags of tFlag, shows the picture of the entry
 * clicked, and takes a value and a description. Draw joins these with the place held in m_place
 * and hands the finished MapFlag to ProgramState. A successful Draw only hides the dialog, while
 * the exit button closes and thereby deletes it.
 */
#include "frmAddFlag.h"

#include "ProgramState.h"
#include "modFlag.h"

#include <modLocalDb.h>
#include <modResource.h>
#include <modSlotGuard.h>
#include <modStandard.h>
#include <modFormUtility.h>

#include <localdb/Database.h>

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>

using modResource::LoadText;

frmAddFlag::frmAddFlag(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddFlag"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(LoadText(196));
    const QFont fixed(QStringLiteral("Courier New"));
    auto* layout = new QGridLayout(this);
    m_lstFlag = new QListWidget(this);
    m_lstFlag->setFont(fixed);
    layout->addWidget(m_lstFlag, 0, 0, 1, 2);
    m_imgFlag = new QLabel(this);
    layout->addWidget(m_imgFlag, 0, 2);
    layout->addWidget(new QLabel(LoadText(210), this), 1, 0);
    m_txtFlagValue = new QLineEdit(QStringLiteral("0"), this);
    layout->addWidget(m_txtFlagValue, 1, 1);
    layout->addWidget(new QLabel(LoadText(212), this), 2, 0);
    m_txtDescription = new QLineEdit(this);
    m_txtDescription->setFont(fixed);
    layout->addWidget(m_txtDescription, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    auto* draw = new QPushButton(LoadText(211), this);
    auto* exit = new QPushButton(LoadText(213), this);
    draw->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(draw);
    buttons->addWidget(exit);
    layout->addLayout(buttons, 3, 0, 1, 3);
    // Draw returns false when no flag is selected or the value is no number; the dialog then stays
    // open for another try. Hiding does not trigger WA_DeleteOnClose, so the same object can be
    // shown again.
    connect(draw, &QPushButton::clicked, this, [this] {
        if (Draw())
            hide();
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    connect(m_lstFlag, &QListWidget::itemClicked, this, [this] { chooseEntry(); });
    // Runs while the base class is being destroyed, when the form's own members are already gone.
    // The lambda captures nothing for that reason and must not touch the form.
    connect(this, &QObject::destroyed, [] { modStandard::BringMainToFront(); });
    loadFlagList();
    modFormUtility::CenterForm(this);
}

// Since the dialog can outlive a drawn flag, the inputs are reset at each show; the list selection
// stays.
void frmAddFlag::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_txtFlagValue->setText(QStringLiteral("0"));
    m_txtDescription->clear();
}

// Does nothing without an open local database. When the query gives no rows, the list is left as
// it was.
void frmAddFlag::loadFlagList()
{
    modSlotGuard::Reported([this] {
        const ProgramState& state = ProgramState::instance();
        if (!state.isLocalDatabaseOpen())
            return;
        localdb::Statement st = state.localDatabase().query(
            QStringLiteral("SELECT fFlag_ID, fFlag_Name, fFlag_Information FROM tFlag ORDER BY fFlag_Name"));
        struct Row {
            int id;
            QString name, info;
        };
        // All rows are gathered first, because the padding needs the longest name before the first
        // entry can be written.
        QList<Row> rows;
        qsizetype width = 0;
        while (st.next()) {
            rows.append({int(st.value(0).toLongLong()), st.value(1).toString().trimmed(),
                         st.value(2).toString().trimmed()});
            width = qMax(width, rows.last().name.size());
        }
        if (rows.isEmpty())
            return;
        m_lstFlag->clear();
        // Names padded to one width, so that the bars line up in the fixed font.
        for (const Row& r : rows) {
            // With a longest name of 8 characters, each name is filled to 10 and the bar follows.
            // Draw cuts the name out again at this bar, so the two must change together. The list
            // passed as parent takes the item in and owns it.
            auto* item = new QListWidgetItem(r.name.leftJustified(width + 2) + QStringLiteral("| ") + r.info, m_lstFlag);
            // The id travels with the entry; chooseEntry looks up the picture by it and Draw
            // stores it as FlagID.
            item->setData(Qt::UserRole, r.id);
        }
    });
}

void frmAddFlag::chooseEntry()
{
    modSlotGuard::Reported([this] {
        QListWidgetItem* item = m_lstFlag->currentItem();
        if (!item || !ProgramState::instance().isLocalDatabaseOpen())
            return;
        const QVariant picture = ProgramState::instance().localDatabase().value(
            QStringLiteral("SELECT fFlag_Picture FROM tFlag WHERE fFlag_ID = ?"), {item->data(Qt::UserRole)});
        if (picture.isNull())
            return;
        m_chosenPicture = picture.toString();
        m_imgFlag->setPixmap(QPixmap(modFlag::FlagPicturePath(m_chosenPicture)));
        m_txtFlagValue->setFocus();
        // With the text selected, typing replaces the preset 0 at once.
        m_txtFlagValue->selectAll();
    });
}

// Copies position, button, form and level from m_place as they stand, so m_place must be filled
// before the user can draw.
bool frmAddFlag::Draw()
{
    QListWidgetItem* item = m_lstFlag->currentItem();
    if (!item) {
        modStandard::ShowUserMessage(LoadText(27), modStandard::vbInformation);
        m_lstFlag->setFocus();
        return false;
    }
    const QString text = m_txtFlagValue->text().trimmed();
    bool ok = true;
    // An empty field counts as 0, which is why ok starts out true. Other text is read in the
    // default locale: where the comma is the decimal sign, "12,5" gives 12.5.
    const double value = text.isEmpty() ? 0 : QLocale().toDouble(text, &ok);
    if (!ok) {
        m_txtFlagValue->clear();
        m_txtFlagValue->setFocus();
        return false;
    }
    MapFlag f;
    f.FlagID = item->data(Qt::UserRole).toInt();
    f.X = m_place.x;
    f.Y = m_place.y;
    f.Picture = m_chosenPicture;
    f.Memo = m_txtDescription->text();
    f.Value = value;
    // Takes the part before the first bar and trims the padding that loadFlagList added.
    f.Name = item->text().section(u'|', 0, 0).trimmed();
    f.ButtonName = m_place.buttonName;
    f.FormName = m_place.formName;
    f.GeographLevel = m_place.level;
    ProgramState::instance().addMapFlag(f);
    return true;
}
