// HTML tables: read with libxml2's HTML parser (each <table> is a table, named by its
// <caption> or "Table<n>", its first row holding the column names), written as a plain
// HTML page of tables. A write goes to a new file renamed over the old one at commit.
#include "Providers.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

namespace datasource {
namespace {

// libxml2 hands out a fresh copy of the text, freed here once QString has its own. simplified()
// folds the line breaks and indents of the markup, so "  a\n  b " becomes "a b".
QString nodeText(xmlNode* n)
{
    xmlChar* c = xmlNodeGetContent(n);
    QString s = QString::fromUtf8(reinterpret_cast<const char*>(c)).simplified();
    xmlFree(c);
    return s;
}

// The node type is tested first because text and comments sit between elements as siblings. Tag
// names match in either case.
bool isElement(xmlNode* n, const char* name)
{
    return n->type == XML_ELEMENT_NODE && xmlStrcasecmp(n->name, BAD_CAST name) == 0;
}

// Descends through whatever is neither a row nor a table, so rows inside thead or tbody are found
// too, in document order.
void collectRows(xmlNode* n, QList<QVariantList>& rows)
{
    for (xmlNode* c = n->children; c; c = c->next) {
        if (isElement(c, "table"))
            continue; // a nested table is a table of its own
        if (isElement(c, "tr")) {
            QVariantList row;
            for (xmlNode* cell = c->children; cell; cell = cell->next)
                if (isElement(cell, "td") || isElement(cell, "th")) {
                    QString t = nodeText(cell);
                    // An empty cell becomes an invalid value, which tableFromCells() skips when it
                    // picks the column type. Other cells stay strings, so a column here ends up as
                    // text or as type 12.
                    row << (t.isEmpty() ? QVariant() : QVariant(t));
                }
            rows << row;
        } else {
            collectRows(c, rows);
        }
    }
}

// Visits a node, its later siblings and their children; a null node yields nothing. A nested table
// is added after the one around it.
void collectTables(xmlNode* n, QList<MemoryTable>& out)
{
    for (xmlNode* c = n; c; c = c->next) {
        if (isElement(c, "table")) {
            QString name;
            for (xmlNode* k = c->children; k; k = k->next)
                if (isElement(k, "caption"))
                    name = nodeText(k);
            // The number counts the tables found so far, named ones included: after one captioned
            // table the next without a caption is "Table2".
            if (name.isEmpty())
                name = QStringLiteral("Table%1").arg(out.size() + 1);
            QList<QVariantList> rows;
            collectRows(c, rows);
            out << tableFromCells(name, rows);
        }
        if (c->children)
            collectTables(c->children, out);
    }
}

QString escape(const QString& s) { return s.toHtmlEscaped(); }

class HtmlSource : public MemoryStore {
public:
    explicit HtmlSource(const Location& l) : m_path(l.path)
    {
        // A missing file is no error: the store starts without tables and the first save() creates
        // the file.
        if (QFileInfo::exists(m_path)) {
            htmlDocPtr doc = htmlReadFile(m_path.toLocal8Bit().constData(), nullptr,
                                          HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
            if (!doc)
                throw platform::Error(ErrCannotOpen, QStringLiteral("'%1' cannot be read as HTML.").arg(m_path),
                                      QStringLiteral("datasource"));
            collectTables(xmlDocGetRootElement(doc), m_tables);
            xmlFreeDoc(doc);
        }
        // Without this a rollback before the first save() would leave the store empty instead of
        // as it was read.
        keep();
    }

    Dialect dialect() const override { return Dialect::Jet; }

private:
    // Writes the layout the constructor reads: caption as name, first row as column names. A null
    // becomes an empty cell and is read back as null.
    void save() override
    {
        QByteArray html = "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"><title>";
        html += escape(QFileInfo(m_path).completeBaseName()).toUtf8() + "</title></head>\n<body>\n";
        for (const MemoryTable& t : m_tables) {
            html += "<table border=\"1\">\n<caption>" + escape(t.name).toUtf8() + "</caption>\n<tr>";
            for (const ColumnInfo& c : t.columns)
                html += "<th>" + escape(c.name).toUtf8() + "</th>";
            html += "</tr>\n";
            for (const QVariantList& r : t.rows) {
                html += "<tr>";
                for (const QVariant& v : r)
                    html += "<td>" + escape(v.toString()).toUtf8() + "</td>";
                html += "</tr>\n";
            }
            html += "</table>\n";
        }
        html += "</body>\n</html>\n";
        QSaveFile f(m_path);
        // The tests run in this order, and the old file stays in place until commit() succeeds.
        // After a failure keep() is not reached, so a rollback still returns to the last saved
        // tables.
        if (!f.open(QIODevice::WriteOnly) || f.write(html) != html.size() || !f.commit())
            throw platform::Error(ErrCannotOpen, QStringLiteral("'%1' cannot be written.").arg(m_path), QStringLiteral("datasource"));
        keep();
    }
    QString m_path;
};

} // namespace

std::unique_ptr<DataSource> openHtml(const Location& location) { return std::make_unique<HtmlSource>(location); }

} // namespace datasource
