#include "DravelloWizard.h"

#include <QevEnums.h>
#include <cQEVWizard.h>
#include <clsConnection.h>

DravelloWizard& DravelloWizard::Instance()
{
    // Never destroyed: the library's own state may be gone by the time statics are;
    // the last wizard object goes with the process.
    static DravelloWizard* wizard = new DravelloWizard;
    return *wizard;
}

DravelloWizard::DravelloWizard() = default;
DravelloWizard::~DravelloWizard() = default;

void DravelloWizard::run(const Request& request)
{
    // The library keeps one wizard object at a time: the last import's goes first.
    if (m_wizard) {
        m_wizard->CloseWizard();
        m_wizard.reset();
    }
    m_wizard = std::make_unique<Dravello::cQEVWizard>();
    if (!m_destination)
        m_destination = std::make_shared<Dravello::clsConnection>();
    m_destination->setTableName(request.stagingTable);
    m_destination->setProvider(Dravello::CONN_ACCESS);
    m_destination->setDatabase(request.databasePath);
    m_destination->setTableType(Dravello::qevTypeTable);
    m_destination->setPassword(request.password);
    // The destination before the lock: the library checks it when the lock is set.
    m_wizard->setDestination(m_destination);
    m_wizard->setLogFilePath(request.logFolder);
    m_wizard->setLockDestination(true);
    m_wizard->setAutoCloseWizard(true);
    m_wizard->setLanguage(request.italian ? Dravello::qevLanguageItalian : Dravello::qevLanguageEnglish);
    m_wizard->ActivateWizard();
}

qint64 DravelloWizard::countCorrectImport() const { return m_wizard ? m_wizard->CountCorrectImport() : 0; }

bool DravelloWizard::replaceDestinationRows() const { return m_wizard && m_wizard->ReplaceDestinationRows(); }
