#pragma once
// The stock dialogs the print preview asks: file names, colour, font, page set-up
// and print. The window calls them through here, so that tests answer in their place.
#include "PreviewSettings.h"

#include <printdoc/DocumentPrinter.h>

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
namespace printdoc {
class Document;
}

struct PreviewDialogs {
    enum class FileMode { Save, Open };
    // The file chosen, "" when cancelled. filter: "Name (*.ext)".
    std::function<QString(QWidget* parent, FileMode mode, const QString& filter)> fileName;
    // The colour chosen, none when cancelled.
    std::function<std::optional<QColor>(QWidget* parent, const QColor& start)> colour;
    std::function<std::optional<FontChoice>(QWidget* parent, const FontChoice& start)> font;
    // True when accepted: the document has the new page set-up.
    std::function<bool(QWidget* parent, printdoc::Document& doc)> pageSetup;
    // True when printed.
    std::function<bool(QWidget* parent, const printdoc::Document& doc, const printdoc::PrintTexts& texts)> print;

    // Qt's dialogs; the page set-up and print dialogs share printer.
    static PreviewDialogs standard(printdoc::DocumentPrinter& printer);
};
