#pragma once
#include "QevEnums.h"
#include "QevSite.h"

// Messages on the terminal; questions and passwords read from it (without echo).
class TerminalSite : public Dravello::QevSite {
public:
    int showMessage(const QString& prompt, int style, const QString& title) override;
    bool openFile(const QString& path) override;
    std::optional<QString> askPassword(const QString& connectionDescription) override;
};
