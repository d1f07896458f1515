#pragma once
// The refresh's login dialog: the data source (those whose driver serves the central
// server here), the user's own server account, the user found in tUser. Modal; the
// session is open when LoginSucceeded. In administrator mode it only asks for the
// administrative account of the session's data source and connects nothing.
#include "modNV.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QDialog {
    Q_OBJECT
public:
    enum class Mode { User, Administrator };
    frmLogin(modNV::ServerSession& session, QWidget* parent = nullptr, Mode mode = Mode::User);

    bool AdminMode() const { return m_mode == Mode::Administrator; }
    bool LoginSucceeded() const { return m_succeeded; }
    // Administrator mode: the account typed, for the caller's own connection.
    const QString& LoginName() const { return m_loginName; }
    const QString& Password() const { return m_password; }
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QComboBox* cmbDSN = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void FillDataSources();
    modNV::ServerSession& m_session;
    Mode m_mode;
    bool m_succeeded = false;
    QString m_loginName;
    QString m_password;
};
