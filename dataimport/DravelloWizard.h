#pragma once
// The wizard road's transfer wizard: Dravello's cQEVWizard, one object per import.
// The object of the last import stays alive (its counters readable) until the next
// import replaces it or the program ends; closing the import window keeps it.
#include "TransferWizard.h"

#include <memory>

namespace Dravello {
class cQEVWizard;
class clsConnection;
}

class DravelloWizard : public TransferWizard {
public:
    static DravelloWizard& Instance();
    ~DravelloWizard() override;

    void run(const Request& request) override;
    qint64 countCorrectImport() const override;
    bool replaceDestinationRows() const override;

private:
    DravelloWizard();

    std::unique_ptr<Dravello::cQEVWizard> m_wizard;
    // The staging table as the wizard's destination, kept for every import.
    std::shared_ptr<Dravello::clsConnection> m_destination;
};
