#pragma once
// What the library needs of the program around it: message boxes, opening a file with
// its associated program, and asking for a password. The default site uses Qt's message
// boxes and the desktop; tests and command-line hosts install their own.
#include "dravello_export.h"

#include <QString>
#include <optional>

namespace Dravello {

class DRAVELLO_EXPORT QevSite {
public:
    virtual ~QevSite() = default;
    // style: the message-box style bits (16 critical, 32 question, 48 exclamation, 64
    // information, 4 Yes/No, 256 second button default); returns the button (1 OK, 6 Yes, 7 No).
    virtual int showMessage(const QString& prompt, int style, const QString& title) = 0;
    // Opens the file with its associated program; false when that failed.
    virtual bool openFile(const QString& path) = 0;
    // The password of a connection, asked when it is opened; nothing when the user declines.
    virtual std::optional<QString> askPassword(const QString& connectionDescription) = 0;
};

// The site in use (the default one unless a host installed its own); setSite(nullptr)
// restores the default. The library does not own the site.
DRAVELLO_EXPORT QevSite& site();
DRAVELLO_EXPORT void setSite(QevSite* s);

} // namespace Dravello
