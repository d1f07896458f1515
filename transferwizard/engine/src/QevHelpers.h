#pragma once
// Helpers of the library: the SELECT parsers, the text-file preview, path and file
// helpers, the string sort and the list of ODBC data sources (the "SQL Servers").
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Dravello {

QString ExtractNameFields(const QString& selectText); // fills QueryColumns, may set ExcelQueryFlag
QString GetQueryTable(const QString& selectText);
QString StripBrackets(const QString& text);
void BuildQuerySpace(const QString& queryText, const QString& tableName, long kind); // sets ExcelQueryText
int CreatePreview(const QString& file, const QVariant& rowDelimiter, int firstRowFlag, QString& outText);
QString RowDelimiterChars(const QVariant& delimiter);
void ClearPreviewLines();
QString TakeNameTable(const QString& filePath);
QString AddBackslash(const QString& path); // one trailing folder separator ("/" on Linux)
bool ExistFile(const QString& path);
QString NameConnection(long kind);
bool IsDigitsOnly(const QString& text);
int GetMaxIndex(const QList<int>& values);
void QuickSortStrings(QStringList& list, int low, int high);
void LTrimElements(QStringList& list);
QString LTrim(const QString& s);
void ListSqlServers();
// The folder of the exception log when the client names none.
QString DefaultLogFolder();

} // namespace Dravello
