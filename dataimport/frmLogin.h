#pragma once
// The refresh's login dialog: the data source (those whose driver serves the central
// server here), the user's own server account, the user found in tUser. Modal; the
// session is open when LoginSucceeded.
#include "modNV.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QDialog {
    Q_OBJECT
public:
    frmLogin(modNV::ServerSession& session, QWidget* parent = nullptr);

    bool LoginSucceeded() const { return m_succeeded; }
    void cmdOK_Click();
    void cmdCancel_Click();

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
    bool m_succeeded = false;
};
