// The site the library uses unless its host installs one: Qt's message boxes and the
// desktop's file opener when the host runs a widget application, stderr otherwise.
#include "QevSite.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>
#include <cstdio>

namespace Dravello {
namespace {

// A plain QCoreApplication, or no application object at all, gives false: message boxes need a
// QApplication.
bool haveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

class DefaultSite : public QevSite {
public:
    int showMessage(const QString& prompt, int style, const QString& title) override
    {
        // The low three bits choose the buttons. Style 292 is 256 + 32 + 4: Yes and No, the
        // question icon, and No as the default.
        const bool yesNo = (style & 7) == 4;
        if (!haveWidgets()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(prompt));
            // Nobody can answer here, so the default button's result is returned: 7 for No, 6 for
            // Yes, 1 for OK.
            return yesNo ? ((style & 256) ? 7 : 6) : 1;
        }
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (style & 0x70) {
        case 16: icon = QMessageBox::Critical; break;
        case 32: icon = QMessageBox::Question; break;
        case 48: icon = QMessageBox::Warning; break;
        case 64: icon = QMessageBox::Information; break;
        }
        QMessageBox box(icon, title, prompt, yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
        if (yesNo)
            box.setDefaultButton((style & 256) ? QMessageBox::No : QMessageBox::Yes);
        const int r = box.exec();
        return r == QMessageBox::Yes ? 6 : r == QMessageBox::No ? 7 : 1;
    }
    bool openFile(const QString& path) override
    {
        return QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    std::optional<QString> askPassword(const QString& description) override
    {
        // No value means that no password was given, here or after a cancel; an empty password
        // that was confirmed is still a value.
        if (!haveWidgets())
            return std::nullopt;
        bool ok = false;
        const QString pw = QInputDialog::getText(nullptr, QStringLiteral("DRAVELLO"), description, QLineEdit::Password,
                                                 QString(), &ok);
        return ok ? std::optional<QString>(pw) : std::nullopt;
    }
};

QevSite* installed = nullptr;

} // namespace

QevSite& site()
{
    // Built on the first call, so it is ready whenever a caller first asks for the site.
    static DefaultSite fallback;
    return installed ? *installed : fallback;
}

// The pointer is not owned: the site must outlive its use, and null brings the default back.
void setSite(QevSite* s) { installed = s; }

} // namespace Dravello
