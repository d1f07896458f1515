#pragma once
// Texts and pictures the report windows share, in the user's language.
#include <printdoc/DocumentPrinter.h>
#include <printdoc/PreviewWidget.h>

#include <QIcon>

namespace modReportTexts {

printdoc::PreviewTexts PreviewTexts();
printdoc::PrintTexts PrintTexts();
QIcon PrintIcon();

} // namespace modReportTexts
