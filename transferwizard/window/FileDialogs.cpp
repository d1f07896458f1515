/*
 * Hands out the file dialogs in use, either an installed replacement or a built-in one based on
 * QFileDialog, and turns a cancelled choice into an empty optional.
 */
#include "FileDialogs.h"

#include <QFileDialog>

namespace Dravello {
namespace {

class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> openFile(QWidget* parent, const QString& filter, const QString& folder) override
    {
        const QString path = QFileDialog::getOpenFileName(parent, QString(), folder, filter);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
    std::optional<QString> saveFile(QWidget* parent, const QString& filter, const QString& folder,
                                    const QString& suffix) override
    {
        // A dialog object is needed for the default suffix: "report" typed with suffix "csv" comes
        // back as "report.csv".
        QFileDialog d(parent, QString(), folder, filter);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(suffix);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return std::nullopt;
        return d.selectedFiles().first();
    }
};

// Not owned: whoever installs an object must reset this before destroying it.
FileDialogs* installed = nullptr;

} // namespace

FileDialogs& fileDialogs()
{
    static QtFileDialogs qt;
    return installed ? *installed : qt;
}

void setFileDialogs(FileDialogs* dialogs) { installed = dialogs; }

} // namespace Dravello
