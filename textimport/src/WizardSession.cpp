/*
 * Runs the logic behind the import wizard's stages, leaving messages and questions to a
 * WizardSite. acceptFile fixes the file and type, nextDelimited or nextFixed checks the user's
 * choices and builds a preview and a layout, and import uses that file and layout with the field
 * assignments in the shared state. These steps have to run in that order. Preview and layout are
 * stored only once a choice has passed its checks, and the import's result goes back into the
 * state.
 */
#include "WizardSession.h"

#include "ImportEngine.h"
#include "LumendaText.h"

#include <localdb/Database.h>
#include <platform/Error.h>
#include <textfile/LineReader.h>

#include <QFile>
#include <QFileInfo>

using Icon = WizardSite::Icon;
using LumendaText::text;

WizardSite::~WizardSite() = default;

// Builds the two ruler lines above a fixed-width preview. Width 23 gives tens 2 and units 3: three
// full groups labelled 10, 20 and 30, then the digits 123, so the ruler is always longer than the
// line it measures.
QString previewRuler(int width)
{
    const int tens = width / 10;
    const int units = width % 10;
    QString tensLine, unitsLine;
    for (int k = 1; k <= tens + 1; ++k) {
        tensLine += QString::number(k * 10).rightJustified(10); // the label ends above its character
        unitsLine += QStringLiteral("1234567890");
    }
    for (int d = 1; d <= units; ++d)
        unitsLine += QChar(u'0' + d);
    return tensLine + u'\n' + unitsLine + u'\n';
}

WizardSession::WizardSession(LumendaState& state, WizardSite& site) : m_state(state), m_site(site) {}

WizardSession::FileCheck WizardSession::acceptFile(const QString& name, int typeIndex)
{
    if (name.trimmed().isEmpty() || name == QLatin1String("*.txt")) {
        m_site.message(text(107), Icon::Exclamation);
        // The second flag marks a problem with the file name; a wrong type leaves it out. The
        // session's file and type change only when all checks have passed.
        return {false, true};
    }
    if (typeIndex != Lumenda::fDelimited && typeIndex != Lumenda::fFixedWidth) {
        m_site.message(text(108), Icon::Exclamation);
        return {};
    }
    QFile f(name);
    if (!QFileInfo(name).isFile() || !f.open(QIODevice::ReadOnly)) {
        m_site.message(text(107), Icon::Exclamation);
        return {false, true};
    }
    m_file = name;
    m_type = Lumenda::eFileType(typeIndex);
    return {true, false};
}

bool WizardSession::fileLines(QStringList& lines)
{
    lines.clear();
    try {
        textfile::LineReader reader(m_file);
        QString line;
        while (lines.size() < kPreviewLines && reader.next(line))
            lines << line.trimmed();
        return true;
    } catch (const platform::Error&) {
        m_site.message(text(507), Icon::Critical);
        return false;
    }
}

bool WizardSession::fixedPreviewText(QString& preview)
{
    try {
        textfile::LineReader reader(m_file);
        QStringList lines;
        QString line;
        while (lines.size() < kPreviewLines && reader.next(line))
            lines << line;
        // Lines are not trimmed here, unlike in fileLines, because leading blanks count as column
        // positions under the ruler. value(0) gives an empty string for an empty file, hence a
        // ruler for width 0.
        preview = previewRuler(int(lines.value(0).size())) + lines.join(u'\n');
        return true;
    } catch (const platform::Error&) {
        m_site.message(text(507), Icon::Critical);
        return false;
    }
}

namespace {
// A rows-to-skip text: a whole number from 0 to 32767.
bool rowsOf(const QString& value, int& rows)
{
    bool ok = false;
    rows = value.trimmed().toShort(&ok);
    return ok && rows >= 0;
}

// Reports only the first missing choice. The word for no separator is refused for delimited files,
// which cannot be split without one, and accepted for fixed-width ones.
bool checkLists(const StageTwoChoice& c, WizardSite& site, bool noneIsSeparator)
{
    const bool none = LumendaText::token(c.separator) == LumendaText::Token::None;
    if (c.separator.isEmpty() || (none && !noneIsSeparator)) {
        site.message(text(215), Icon::Exclamation);
        return false;
    }
    if (c.qualifier.isEmpty()) {
        site.message(text(216), Icon::Exclamation);
        return false;
    }
    if (c.rowsToSkip.isEmpty()) {
        site.message(text(502), Icon::Exclamation);
        return false;
    }
    return true;
}
} // namespace

// Returns false when a row has more cells than the first one, which sets the column count. After a
// first row of 3 cells, a row of 2 passes and a row of 4 fails.
bool WizardSession::readPreview(const ImportLayout& layout, int skip, PreviewTable& table, bool& tooManyFields)
{
    table = PreviewTable();
    tooManyFields = false;
    textfile::LineReader reader(m_file);
    reader.skip(skip);
    LineSplitter split(layout);
    std::string_view line;
    while (table.rows.size() < kPreviewLines && reader.next(line)) {
        if (line.empty())
            continue; // the import drops empty lines too
        QStringList cells;
        for (const std::string_view f : split.fields(line))
            cells << QString::fromUtf8(f.data(), qsizetype(f.size())).trimmed();
        if (table.rows.isEmpty())
            table.columns = int(cells.size());
        else if (cells.size() > table.columns)
            tooManyFields = true;
        table.rows << cells;
    }
    return !tooManyFields;
}

bool WizardSession::nextDelimited(const StageTwoChoice& choice)
{
    // Cleared before any check, so a refused choice leaves no preview of an earlier one behind.
    // The layout keeps its old value until success.
    m_preview = PreviewTable();
    if (!checkLists(choice, m_site, false))
        return false;
    ImportLayout layout;
    layout.type = Lumenda::fDelimited;
    layout.separator = characterOf(choice.separator);
    layout.qualifier = characterOf(choice.qualifier.trimmed());
    PreviewTable table;
    bool tooMany = false;
    try {
        // The order counts: rowsOf fills rowsToSkip, and readPreview runs only if that number was
        // valid. A bad number, too many fields and an unreadable file all end in message 217.
        if (!rowsOf(choice.rowsToSkip, layout.rowsToSkip) || !readPreview(layout, layout.rowsToSkip, table, tooMany)) {
            m_site.message(text(217), Icon::Exclamation);
            return false;
        }
    } catch (const platform::Error&) {
        m_site.message(text(217), Icon::Exclamation);
        return false;
    }
    m_preview = table;
    m_layout = layout;
    return true;
}

bool WizardSession::nextFixed(const StageTwoChoice& choice, ColumnLimitGrid& grid)
{
    m_preview = PreviewTable();
    if (!checkLists(choice, m_site, true))
        return false;
    // Column positions count from 1, so a first start of 0 is corrected in the grid itself, where
    // the user sees it.
    if (grid.start(1) == QLatin1String("0"))
        grid.setStart(1, QStringLiteral("1"));
    if (grid.start(1).isEmpty() || grid.end(1).isEmpty()) {
        m_site.message(text(218), Icon::Information);
        return false;
    }
    const LumendaText::Token token = LumendaText::token(choice.separator);
    // Character code of the separator: 9 for the tab word, 32 for the none and space words,
    // otherwise the character itself.
    const int code = token == LumendaText::Token::Tab ? 9
        : token == LumendaText::Token::None || token == LumendaText::Token::Space ? 32
        : int(characterOf(choice.separator));
    ImportLayout layout;
    layout.type = Lumenda::fFixedWidth;
    PreviewTable table;
    try {
        // Thrown inside the try on purpose: the catch below turns it into the same message 217 as
        // an engine error.
        if (!rowsOf(choice.rowsToSkip, layout.rowsToSkip))
            Lumenda::raise(13, QStringLiteral("Type mismatch"));
        cPreparaGrdPreview p;
        p.setLanguage(m_state.languageBase());
        p.setDelimit(QString::number(code));
        p.setDelimitText(choice.qualifier);
        // Despite the setter's name, this passes the text file being imported, not a database.
        p.setMDBFile(m_file);
        p.setGriglia(&table);
        p.setJumpRow(layout.rowsToSkip);
        p.setRowPreview(kPreviewLines);
        const int n = grid.columnCount();
        p.setNumberOfColumns(n);
        for (int r = 1; r <= n; ++r) {
            bool okStart = false, okEnd = false;
            const int start = grid.start(r).trimmed().toShort(&okStart);
            const int end = grid.end(r).trimmed().toShort(&okEnd);
            if (!okStart || !okEnd)
                Lumenda::raise(13, QStringLiteral("Type mismatch"));
            p.setColumnsLimit(start, end, r - 1);
            // A first start typed as 00 escapes the text comparison with "0" above yet converts to
            // 0, so the layout raises it to 1 here.
            layout.columns << FixedColumn{r == 1 && start == 0 ? 1 : start, end};
        }
        // A true result is reported as an end lying before its start; neither preview nor layout
        // is stored then.
        if (p.Action()) {
            m_site.message(cPreparaGrdPreview::endBeforeStartText(), Icon::Information);
            return false;
        }
    } catch (const platform::Error&) {
        m_site.message(text(217), Icon::Exclamation);
        return false;
    }
    // Code 32 becomes 0, so the none and space words leave the layout without a closing character,
    // while a tab keeps its code 9.
    layout.closing = code == 32 ? 0 : char32_t(code);
    const QString qualifier = choice.qualifier.trimmed();
    layout.qualifier = LumendaText::token(qualifier) == LumendaText::Token::None ? 0 : characterOf(qualifier);
    m_preview = table;
    m_layout = layout;
    return true;
}

WizardSession::ImportEnd WizardSession::import(int* showField)
{
    using C = InfoFieldMatrix;
    // A reference, so a constant cleared below changes the shared state directly, without a
    // changed signal, and stays cleared even if the user then declines the import.
    InfoFieldMatrix& info = m_state.infoFields();
    if (showField)
        *showField = -1;
    // Without a matrix there are no rows, and the check for at least one assigned column stops the
    // import.
    const int rows = info.isAllocated() ? info.rowCount() : 0;
    // A mandatory field needs a file column; a constant alone does not satisfy this check. Only
    // the first offender is reported, with its row passed back through showField.
    for (int i = 0; i < rows; ++i)
        if (info.isSet(i, C::Mandatory) && info.cell(i, C::FileColumn).isEmpty()) {
            m_site.message(text(308) + info.cell(i, C::Caption) + text(509), Icon::Exclamation);
            if (showField)
                *showField = i;
            return ImportEnd::StayAtStage3;
        }
    bool anyColumn = false;
    for (int i = 0; i < rows; ++i)
        anyColumn = anyColumn || !info.cell(i, C::FileColumn).isEmpty();
    if (!anyColumn) {
        m_site.message(text(510), Icon::Exclamation);
        return ImportEnd::StayAtStage3;
    }
    // A field with both a column and a constant is put to the user; yes drops the constant, no
    // keeps both.
    for (int i = 0; i < rows; ++i)
        if (!info.cell(i, C::FileColumn).isEmpty() && !info.cell(i, C::Constant).isEmpty()
            && m_site.ask(text(520) + info.cell(i, C::Caption) + text(521)))
            info.setCell(i, C::Constant, QString());
    if (!m_site.ask(text(314)))
        return ImportEnd::StayAtStage3;

    ImportTarget target{m_state.mdbFile(), m_state.mdbPassword(), m_state.tabImport(), m_state.tabError(), false, true};
    try {
        localdb::Database db;
        localdb::OpenOptions readOnly;
        readOnly.readOnly = true;
        db.open(target.database, target.password, readOnly);
        // EXISTS stops at the first row, so a large table is not counted.
        const bool hasRows =
            db.value(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(Lumenda::quoted(target.table))).toBool();
        // Asking takes precedence over the overwrite setting, which counts only when asking is
        // off. With both off, existing rows stay and the import adds to them.
        if (hasRows && m_state.asktoAppend())
            target.emptyTable = m_site.ask(text(312) + u'\n' + text(313));
        else if (hasRows && m_state.overWriteTab())
            target.emptyTable = true;
    } catch (const platform::Error&) {
        return ImportEnd::StayAtStage3; // the database does not open: the user may try again
    }

    // Large enough for the higher of the two counts, plus one for index 0: 4 fields and 6 preview
    // columns give 7 slots.
    const int fieldSlots = qMax(m_state.numField(), m_preview.columns) + 1;
    m_site.workStarted();
    const ImportOutcome out = ImportEngine().run(m_file, m_layout, assignmentsFrom(info), fieldSlots, target,
                                                 [this](qint64 done, qint64 total) { return m_site.progress(done, total); });
    m_site.workEnded();
    switch (out.status) {
    // Cancelling leaves the stored import result as it was and keeps the wizard open, while
    // failure and completion both record a result and close it.
    case ImportOutcome::Status::Cancelled:
        m_site.message(text(601), Icon::Information);
        return ImportEnd::StayAtStage3;
    case ImportOutcome::Status::Failed:
        m_state.setImportResult(Lumenda::Failure);
        break;
    case ImportOutcome::Status::Completed:
        // A completed run that wrote nothing still counts as a failure; 10 rows written with 2
        // rejected gives SError, and 10 with none rejected gives Success.
        m_state.setImportResult(out.written == 0 ? Lumenda::Failure
                                : out.rejected > 0 ? Lumenda::SError : Lumenda::Success);
        break;
    }
    return ImportEnd::Closed;
}
