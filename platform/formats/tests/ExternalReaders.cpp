/*
 * Reads exported files back through foreign programs and libfreexl. The command-line readers start
 * a program with run() and parse what it prints; the two spreadsheet converters first write CSV
 * files into a temporary folder, which csvFromPython() then turns into rows. freexl() walks the
 * workbook through the library instead. A program that fails or a workbook that does not open is
 * reported as a test failure, and the reader goes on with what it has, so an empty result is
 * possible.
 */
#include "ExternalReaders.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <freexl.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace readers {

QByteArray run(const QString& program, const QStringList& args, int* exitCode)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(30000)) {
        ADD_FAILURE() << program.toStdString() << " cannot be started (tools/install-deps installs it)";
        return {};
    }
    // End of input for the program, which would otherwise wait if it reads standard input.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    // A caller that passes exitCode judges the result itself. Without it a crash or a non-zero
    // code fails the test, and the output is returned even so.
    if (exitCode)
        *exitCode = p.exitCode();
    else if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

namespace {

// Python reads the CSV and prints it as JSON, which Qt parses.
Rows csvFromPython(const QString& path, QChar separator, const char* encoding)
{
    // newline='' leaves line ends to the csv module, so breaks inside quoted cells survive.
    // json.dumps escapes non-ASCII characters, which makes the output independent of Python's
    // console encoding.
    const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding=sys.argv[3]) as f:\n"
        "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))\n");
    const QByteArray out = run(QStringLiteral("python3"),
                               {QStringLiteral("-c"), script, path, QString(separator), QString::fromLatin1(encoding)});
    Rows rows;
    for (const QJsonValue& r : QJsonDocument::fromJson(out).array()) {
        QStringList cells;
        for (const QJsonValue& c : r.toArray())
            cells << c.toString();
        rows << cells;
    }
    return rows;
}

} // namespace

// utf-8-sig drops the byte-order mark, which would otherwise become part of the first cell.
Rows pythonCsv(const QString& path, QChar separator) { return csvFromPython(path, separator, "utf-8-sig"); }

QList<Sheet> ssconvert(const QString& path, const QString& importer)
{
    QTemporaryDir out;
    QStringList args{QStringLiteral("-S"), QStringLiteral("--export-type=Gnumeric_stf:stf_assistant"), QStringLiteral("-O"),
                     QStringLiteral("format=raw separator=,")};
    if (!importer.isEmpty())
        args << QStringLiteral("-I") << importer;
    // One file per sheet, named by sheet number and sheet name, such as 0-EXPORT.csv.
    args << path << out.filePath(QStringLiteral("%n-%s.csv"));
    run(QStringLiteral("ssconvert"), args);
    QStringList files = QDir(out.path()).entryList({QStringLiteral("*.csv")}, QDir::Files);
    // Compared as numbers, because as text 10-x.csv would come before 2-x.csv.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.section(QLatin1Char('-'), 0, 0).toInt() < b.section(QLatin1Char('-'), 0, 0).toInt();
    });
    QList<Sheet> sheets;
    // The name is taken from after the first dash to the end and loses just the last suffix:
    // 3-a-b.1.csv gives a-b.1.
    for (const QString& f : files)
        sheets.append({QFileInfo(f).completeBaseName().section(QLatin1Char('-'), 1),
                       csvFromPython(out.filePath(f), QLatin1Char(','), "utf-8")});
    return sheets;
}

QList<Rows> wks2csv(const QString& path)
{
    // Output that is no number gives 0, and with it an empty list.
    const int count = QString::fromLatin1(run(QStringLiteral("wks2csv"), {QStringLiteral("-N"), path}).trimmed()).toInt();
    QList<Rows> sheets;
    QTemporaryDir out;
    for (int i = 1; i <= count; ++i) {
        const QString file = out.filePath(QStringLiteral("sheet%1.csv").arg(i));
        run(QStringLiteral("wks2csv"), {QStringLiteral("-e"), QStringLiteral("CP850"), QStringLiteral("-D"),
                                        QStringLiteral("%Y-%m-%d"), QStringLiteral("-n"), QString::number(i),
                                        QStringLiteral("-o"), file, path});
        Rows rows = csvFromPython(file, QLatin1Char(','), "utf-8");
        if (!rows.isEmpty())
            rows.removeFirst(); // wks2csv's own "Col1,Col2,..." line
        // A blank line arrives as a row without cells; a row of empty cells such as ,, has three
        // and stays.
        while (!rows.isEmpty() && rows.last().isEmpty())
            rows.removeLast(); // and its blank last line
        sheets << rows;
    }
    return sheets;
}

XlBook freexl(const QString& path)
{
    XlBook book;
    const void* h = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &h) != FREEXL_OK) {
        ADD_FAILURE() << "freexl cannot open " << path.toStdString();
        return book;
    }
    unsigned info = 0;
    freexl_get_info(h, FREEXL_BIFF_VERSION, &info);
    book.biffVersion = int(info);
    freexl_get_info(h, FREEXL_BIFF_CODEPAGE, &book.codePage);
    unsigned sheets = 0;
    freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned short s = 0; s < sheets; ++s) {
        XlSheet sheet;
        const char* name = nullptr;
        freexl_get_worksheet_name(h, s, &name);
        sheet.name = QString::fromUtf8(name);
        // The dimensions and cell values below refer to the active sheet.
        freexl_select_active_worksheet(h, s);
        unsigned rows = 0;
        unsigned short cols = 0;
        freexl_worksheet_dimensions(h, &rows, &cols);
        for (unsigned r = 0; r < rows; ++r) {
            QList<XlCell> row;
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                XlCell cell;
                // A cell that cannot be read, or has a type not listed, stays Null but is still
                // appended, so columns keep their places.
                if (freexl_get_cell_value(h, r, c, &v) == FREEXL_OK) {
                    switch (v.type) {
                    case FREEXL_CELL_INT:
                        cell = {XlCell::Number, QString::number(v.value.int_value), double(v.value.int_value)};
                        break;
                    case FREEXL_CELL_DOUBLE:
                        // Fifteen digits hide binary rounding: 0.1 + 0.2 gives 0.3.
                        cell = {XlCell::Number, QString::number(v.value.double_value, 'g', 15), v.value.double_value};
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                        cell = {XlCell::Text, QString::fromUtf8(v.value.text_value), 0};
                        break;
                    case FREEXL_CELL_DATE:
                        cell = {XlCell::Date, QString::fromUtf8(v.value.text_value), 0};
                        break;
                    case FREEXL_CELL_DATETIME:
                        cell = {XlCell::DateTime, QString::fromUtf8(v.value.text_value), 0};
                        break;
                    default:
                        break;
                    }
                }
                row << cell;
            }
            sheet.rows << row;
        }
        book.sheets << sheet;
    }
    // The texts were copied into QStrings, so the handle can go.
    freexl_close(h);
    return book;
}

QJsonArray sqlite3Json(const QString& path, const QString& sql)
{
    const QByteArray out = run(QStringLiteral("sqlite3"), {QStringLiteral("-json"), QStringLiteral("-readonly"), path, sql});
    return QJsonDocument::fromJson(out).array();
}

} // namespace readers
