#pragma once
// The data-transfer wizard as the wizard road uses it: one wizard per import,
// bound to the staging table, shown modally, then asked two things. The window
// library binds it to Dravello's cQEVWizard; tests put their own in its place.
#include <QString>

class TransferWizard {
public:
    virtual ~TransferWizard() = default;

    // What the wizard is given: its destination is the staging table of the local
    // database, which the user cannot change; its log goes to the program folder.
    struct Request {
        QString stagingTable;
        QString databasePath;
        QString password;     // the password itself, not a connect text
        QString logFolder;    // without a trailing "/"
        bool italian = false; // else the wizard speaks English
    };

    // Closes the wizard of the previous import, makes a new one for the request and
    // shows it modally until the user closes it. Throws platform::Error.
    virtual void run(const Request& request) = 0;
    // Of the wizard of the last run: the transfers that ended without errors (0: none
    // was completed), and whether the user chose to replace the rows.
    virtual qint64 countCorrectImport() const = 0;
    virtual bool replaceDestinationRows() const = 0;
};
