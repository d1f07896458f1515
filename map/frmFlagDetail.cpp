/*
 * Shows one placed flag in a small window and records whether the user wants it removed.
 * ShowFlagDetail fills the boxes and the picture and stores the flag's position in m_choice, so it
 * has to run before Choose opens the window modally. Delete and Exit only set removeFlag in
 * m_choice and close; nothing here touches the placed flags themselves.
 */
#include "frmFlagDetail.h"

#include "modFlag.h"

#include <modResource.h>
#include <modStandard.h>
#include <modFormUtility.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>

using modResource::LoadText;

frmFlagDetail::frmFlagDetail(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFlagDetail"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(LoadText(231));
    auto* layout = new QGridLayout(this);
    const int labels[4] = {229, 230, 50, 507};
    // Row i pairs label i with m_txt[i], so the order of the text ids must stay in step with the
    // order in which ShowFlagDetail fills the boxes.
    for (int i = 0; i < 4; ++i) {
        layout->addWidget(new QLabel(LoadText(labels[i]), this), i, 0);
        m_txt[i] = new QLineEdit(this);
        layout->addWidget(m_txt[i], i, 1);
    }
    m_imgFlag = new QLabel(this);
    layout->addWidget(m_imgFlag, 0, 2, 2, 1);
    auto* buttons = new QHBoxLayout;
    auto* del = new QPushButton(LoadText(221), this);
    auto* exit = new QPushButton(LoadText(213), this);
    buttons->addStretch();
    buttons->addWidget(del);
    buttons->addWidget(exit);
    layout->addLayout(buttons, 4, 0, 1, 3);
    connect(del, &QPushButton::clicked, this, &frmFlagDetail::Delete);
    connect(exit, &QPushButton::clicked, this, &frmFlagDetail::Exit);
    connect(this, &QObject::destroyed, [] { modStandard::BringMainToFront(); });
    modFormUtility::CenterForm(this);
}

void frmFlagDetail::ShowFlagDetail(const QString& strAreaDescription, const QString& strFlagName,
                                   const QString& strFlagMemo, const QString& strFlagPicture, double dblValue, int intX,
                                   int intY)
{
    m_txt[0]->setText(strAreaDescription);
    m_txt[1]->setText(strFlagName);
    m_txt[2]->setText(strFlagMemo);
    // The default locale formats the number: 1.5 reads "1,5" under a German one.
    m_txt[3]->setText(QLocale().toString(dblValue));
    // A missing picture leaves the box empty; the flag stays removable.
    m_imgFlag->setPixmap(QPixmap(modFlag::FlagPicturePath(strFlagPicture)));
    m_choice = {false, intX, intY};
}

FlagDetailChoice frmFlagDetail::Choose()
{
    // Closing by the title bar passes through neither button, so the answer has to start as
    // "keep".
    m_choice.removeFlag = false;
    exec();
    return m_choice;
}

void frmFlagDetail::Delete()
{
    m_choice.removeFlag = true;
    close();
}

void frmFlagDetail::Exit()
{
    m_choice.removeFlag = false;
    close();
}
