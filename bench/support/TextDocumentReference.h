#pragma once
// Qt's own QTextDocument doing the work of a data document: the reference the
// document benchmarks measure against in the same run. The rows become one HTML
// table (a heading row of captions, alternate row colours, the last column to the
// right) under the three header lines, laid out on landscape A4 at Arial 8.
#include <QList>
#include <QString>
#include <QStringList>

namespace TextDocumentReference {

QString html(const QString& title, const QStringList& captions, const QList<QStringList>& rows);
// Laid out, and its first page drawn at preview size; the number of pages.
int firstPage(const QString& html);
// Laid out and every page printed to a PDF file through QPdfWriter.
void pdf(const QString& html, const QString& path);

}
