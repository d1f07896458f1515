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

QString nodeText(xmlNode* n)
{
    xmlChar* c = xmlNodeGetContent(n);
    QString s = QString::fromUtf8(reinterpret_cast<const char*>(c)).simplified();
    xmlFree(c);
    return s;
}

bool isElement(xmlNode* n, const char* name)
{
    return n->type == XML_ELEMENT_NODE && xmlStrcasecmp(n->name, BAD_CAST name) == 0;
}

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
                    row << (t.isEmpty() ? QVariant() : QVariant(t));
                }
            rows << row;
        } else {
            collectRows(c, rows);
        }
    }
}

void collectTables(xmlNode* n, QList<MemoryTable>& out)
{
    for (xmlNode* c = n; c; c = c->next) {
        if (isElement(c, "table")) {
            QString name;
            for (xmlNode* k = c->children; k; k = k->next)
                if (isElement(k, "caption"))
                    name = nodeText(k);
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

class HtmlWriter : public RowWriter {
public:
    HtmlWriter(MemoryTable& t, QList<int> positions) : m_t(t), m_positions(std::move(positions)) {}
    void write(const QVariantList& row, qint64) override
    {
        QVariantList full(m_t.columns.size());
        for (qsizetype i = 0; i < m_positions.size() && i < row.size(); ++i)
            full[m_positions[i]] = row[i];
        m_t.rows << full;
    }
    void flush() override {}

private:
    MemoryTable& m_t;
    QList<int> m_positions;
};

class HtmlSource : public DataSource {
public:
    explicit HtmlSource(const Location& l) : m_path(l.path)
    {
        if (QFileInfo::exists(m_path)) {
            htmlDocPtr doc = htmlReadFile(m_path.toLocal8Bit().constData(), nullptr,
                                          HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
            if (!doc)
                throw platform::Error(ErrCannotOpen, QStringLiteral("'%1' cannot be read as HTML.").arg(m_path),
                                      QStringLiteral("datasource"));
            collectTables(xmlDocGetRootElement(doc), m_tables);
            xmlFreeDoc(doc);
        }
        m_committed = m_tables;
    }

    QList<TableInfo> tables() override
    {
        QList<TableInfo> out;
        for (const MemoryTable& t : m_tables)
            out.append({t.name, QStringLiteral("TABLE")});
        return out;
    }
    MemoryTable& table(const QString& name)
    {
        for (MemoryTable& t : m_tables)
            if (t.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                return t;
        throwNoSuchTable(name);
    }
    QList<ColumnInfo> columns(const QString& name) override { return table(name).columns; }
    std::unique_ptr<RowReader> readTable(const QString& name) override
    {
        const MemoryTable& t = table(name);
        return std::make_unique<MemoryReader>(t.columns, t.rows);
    }
    Dialect dialect() const override { return Dialect::Jet; }
    void createTable(const QString&, const TableDefinition& d) override
    {
        if (!findTable(*this, d.name).isEmpty())
            throw platform::Error(3010, QStringLiteral("Table '%1' already exists.").arg(d.name), QStringLiteral("datasource"));
        m_tables << MemoryTable{d.name, d.columns, {}};
        if (!m_inTransaction)
            save();
    }
    void deleteAllRows(const QString& name) override
    {
        table(name).rows.clear();
        if (!m_inTransaction)
            save();
    }
    std::unique_ptr<RowWriter> writer(const QString& name, const QStringList& columns, RejectedRow) override
    {
        MemoryTable& t = table(name);
        QList<int> positions;
        for (const QString& c : columns) {
            int p = -1;
            for (int i = 0; i < t.columns.size(); ++i)
                if (t.columns[i].name.compare(c, Qt::CaseInsensitive) == 0)
                    p = i;
            if (p < 0)
                throw platform::Error(3265, QStringLiteral("Column '%1' not found.").arg(c), QStringLiteral("datasource"));
            positions << p;
        }
        return std::make_unique<HtmlWriter>(t, positions);
    }
    void begin() override { m_inTransaction = true; }
    void commit() override
    {
        save();
        m_inTransaction = false;
    }
    void rollback() override
    {
        m_tables = m_committed;
        m_inTransaction = false;
    }

private:
    void save()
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
        if (!f.open(QIODevice::WriteOnly) || f.write(html) != html.size() || !f.commit())
            throw platform::Error(ErrCannotOpen, QStringLiteral("'%1' cannot be written.").arg(m_path), QStringLiteral("datasource"));
        m_committed = m_tables;
    }
    QString m_path;
    QList<MemoryTable> m_tables, m_committed;
    bool m_inTransaction = false;
};

} // namespace

std::unique_ptr<DataSource> openHtml(const Location& location) { return std::make_unique<HtmlSource>(location); }

} // namespace datasource
