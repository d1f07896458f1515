/*
 * Binds each function of PreviewDialogs to a Qt dialog or to the given printer. A cancelled colour
 * or font dialog becomes an empty optional, so callers need not know how Qt signals it.
 */
#include "PreviewDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

PreviewDialogs PreviewDialogs::standard(printdoc::DocumentPrinter& printer)
{
    PreviewDialogs d;
    d.fileName = [](QWidget* parent, FileMode mode, const QString& filter) {
        return mode == FileMode::Save ? QFileDialog::getSaveFileName(parent, QString(), QString(), filter)
                                      : QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    };
    d.colour = [](QWidget* parent, const QColor& start) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(start, parent);
        // Qt reports a cancelled colour dialog as an invalid colour.
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
    d.font = [](QWidget* parent, const FontChoice& start) -> std::optional<FontChoice> {
        QFont initial(start.name);
        initial.setPointSizeF(start.size);
        initial.setBold(start.bold);
        bool ok = false;
        // Cancelling still returns a font, the initial one, so only ok tells the two apart.
        const QFont f = QFontDialog::getFont(&ok, initial, parent);
        if (!ok)
            return std::nullopt;
        return FontChoice{f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : double(f.pointSize()), f.bold()};
    };
    // Both printer functions hold a reference: the printer must outlive the returned dialogs.
    d.pageSetup = [&printer](QWidget* parent, printdoc::Document& doc) { return printer.pageSetup(parent, doc); };
    d.print = [&printer](QWidget* parent, const printdoc::Document& doc, const printdoc::PrintTexts& texts) {
        return printer.print(parent, doc, texts);
    };
    return d;
}
