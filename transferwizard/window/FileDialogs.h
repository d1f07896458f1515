#pragma once
// The file dialogs of the wizard's windows. Cancel gives nothing. Tests install their
// own answers; the default uses Qt's dialogs.
#include "dravello_export.h"

#include <QString>
#include <optional>

class QWidget;

namespace Dravello {

class DRAVELLO_EXPORT FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> openFile(QWidget* parent, const QString& filter, const QString& folder) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& filter, const QString& folder,
                                            const QString& suffix) = 0;
};

// The dialogs in use; setFileDialogs(nullptr) restores Qt's. The library does not own them.
DRAVELLO_EXPORT FileDialogs& fileDialogs();
DRAVELLO_EXPORT void setFileDialogs(FileDialogs* dialogs);

} // namespace Dravello
