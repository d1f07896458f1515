#include "frmLogin.h"

#include "modFormUtility.h"
#include "modMain.h"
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

frmLogin::frmLogin(modNV::ServerSession& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(modStandard::ProductTitle);
    Label1 = new QLabel(modMain::ServerDSN.trimmed() + QStringLiteral(" Server"), this);
    QFont big(QStringLiteral("Arial"));
    big.setPointSize(14);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = new QLabel(QStringLiteral("Please provide information to access ") + Label1->text(), this);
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
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addLayout(form);
    layout->addLayout(buttons);

    FillDataSources();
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
    const int configured = cmbDSN->findText(modMain::ServerDSN);
    if (configured >= 0)
        cmbDSN->setCurrentIndex(configured);
}

void frmLogin::cmdOK_Click()
{
    modWinUtil::ShowHourglass();
    m_succeeded = false;
    const modNV::LoginResult r =
        m_session.login(cmbDSN->currentText(), modMain::ServerDatabase, txtUserName->text(), txtPassword->text());
    modWinUtil::ResetPointer();
    switch (r.outcome) {
    case modNV::LoginOutcome::EmptyName:
        modStandard::ShowUserMessage(r.message, modStandard::vbInformation);
        txtUserName->setFocus();
        return;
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
    m_succeeded = false;
    reject();
}
