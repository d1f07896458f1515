/*
 * Collects an account and, in user mode, opens the caller's server session with it. The session is
 * held by reference, so it must outlive the dialog. The constructor prepares the fields for the
 * mode; cmdOK_Click then either keeps the typed account for the caller or logs in through
 * m_session and turns the outcome into another try, a rejected dialog or an accepted one. The
 * caller learns the result from m_succeeded.
 */
#include "frmLogin.h"

#include "modFormUtility.h"
#include "modMain.h"
#include "modPictures.h"
#include "modStandard.h"
#include "modWinUtil.h"

#include <odbc/Odbc.h>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmLogin::frmLogin(modNV::ServerSession& session, QWidget* parent, Mode mode)
    : QDialog(parent), m_session(session), m_mode(mode)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(modStandard::ProductTitle);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    if (const QPixmap logo = modPictures::ProgramLogo(); !logo.isNull())
        Image1->setPixmap(logo.scaledToHeight(48, Qt::SmoothTransformation));
    Label1 = new QLabel(modMain::ServerDSN.trimmed() + QStringLiteral(" Server"), this);
    QFont big(QStringLiteral("Arial"));
    big.setPointSize(14);
    big.setBold(true);
    Label1->setFont(big);
    // The user-mode text reuses the caption of Label1, so Label1 has to be made first.
    Label2 = new QLabel(AdminMode() ? QStringLiteral("Please provide a valid Administrative Account to complete the Operation")
                                    : QStringLiteral("Please provide information to access ") + Label1->text(),
                        this);
    Label2->setWordWrap(true);
    txtUserName = new QLineEdit(this);
    txtPassword = new QLineEdit(this);
    txtPassword->setEchoMode(QLineEdit::Password);
    cmbDSN = new QComboBox(this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Undo"), this);
    cmdOK->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User Name :"), txtUserName);
    form->addRow(QStringLiteral("Password :"), txtPassword);
    form->addRow(QStringLiteral("DSN :"), cmbDSN);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    heading->addWidget(Image1);
    heading->addWidget(Label1, 1);
    layout->addLayout(heading);
    layout->addWidget(Label2);
    layout->addLayout(form);
    layout->addLayout(buttons);

    if (AdminMode()) {
        // The session's own data source, and the server's administrator account.
        cmbDSN->addItem(m_session.connectionInfo().DSN);
        cmbDSN->setEnabled(false);
        txtUserName->setText(QStringLiteral("sa"));
        txtUserName->setEnabled(false);
        // The password is the one entry left to type, as the other two fields are disabled.
        txtPassword->setFocus();
    } else {
        FillDataSources();
    }
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    resize(420, sizeHint().height());
    modFormUtility::CenterForm(this);
}

void frmLogin::FillDataSources()
{
    cmbDSN->clear();
    QStringList names;
    try {
        names = modNV::ServerDataSources(odbc::dataSourceEntries());
    } catch (const std::exception&) {
        // No driver manager: the list stays empty and a login attempt reports why.
    }
    cmbDSN->addItems(names);
    // findText gives -1 when the configured source is not listed; the first entry, if there is
    // one, then stays selected.
    const int configured = cmbDSN->findText(modMain::ServerDSN);
    if (configured >= 0)
        cmbDSN->setCurrentIndex(configured);
}

void frmLogin::cmdOK_Click()
{
    // Nothing is connected here, so LoginSucceeded() means no more than that OK was pressed.
    // Whether the account works shows only when the caller connects with it.
    if (AdminMode()) {
        m_loginName = txtUserName->text();
        // The text is copied before the field is cleared; the other way round Password() would be
        // empty.
        m_password = txtPassword->text();
        txtPassword->clear();
        m_succeeded = true;
        accept();
        return;
    }
    modWinUtil::ShowHourglass();
    // In this mode only the Succeeded branch sets the flag again, so each other outcome leaves
    // LoginSucceeded() false.
    m_succeeded = false;
    const modNV::LoginResult r =
        m_session.login(cmbDSN->currentText(), modMain::ServerDatabase, txtUserName->text(), txtPassword->text());
    // The pointer is put back before the switch, so the message boxes below do not appear under an
    // hourglass.
    modWinUtil::ResetPointer();
    switch (r.outcome) {
    // The dialog stays open and the typed password is kept, since only the name is lacking.
    case modNV::LoginOutcome::EmptyName:
        modStandard::ShowUserMessage(r.message, modStandard::vbInformation);
        txtUserName->setFocus();
        return;
    // Unlike a failed login this ends the dialog: the session's server connection is closed and no
    // second try is offered.
    case modNV::LoginOutcome::UnknownUser:
        modStandard::ShowUserMessage(r.message, modStandard::vbCritical);
        m_session.CloseServerConnection();
        hide();
        reject();
        return;
    case modNV::LoginOutcome::Failed:
        // The error has been reported; the user may try again.
        txtPassword->clear();
        txtPassword->setFocus();
        return;
    case modNV::LoginOutcome::Succeeded:
        m_succeeded = true;
        txtPassword->clear();
        accept();
        return;
    }
}

void frmLogin::cmdCancel_Click()
{
    // Takes back the result of an earlier OK, should the same dialog object be shown again.
    m_succeeded = false;
    m_password.clear();
    reject();
}
