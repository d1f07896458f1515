#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One filter group: a row of tGroup with its items query taken apart.
class clsGroup {
public:
    QString Code() const { return m_code; }
    void setCode(const QString& v) { m_code = v; }
    QString Description() const { return m_description; }
    void setDescription(const QString& v) { m_description = v; }

    QString Query() const { return m_query; }
    // Takes the query apart and, for a searchable group, counts its items
    // (so Search and Root must be set first). Throws platform::Error (9) when
    // the query is too short to hold a select list and a table, and
    // ErrRefusedStatement (3219) when its code field is not a plain name: it
    // reaches the conditions of other statements.
    void setQuery(const QString& q);

    // One column name (checked by setQuery), bare or quoted.
    QString FieldCode() const { return m_fieldCode; }
    QString FieldDescr() const { return m_fieldDescr; }
    QString SQL() const { return m_sql; }
    QString OrderBy() const { return m_orderBy; }
    QString ItemsTable() const { return m_itemsTable; }

    // 1 the group has items, 0 none, -1 not counted; readers test > 0.
    int ElementExist() const { return m_elementExist; }
    void setElementExist(int v) { m_elementExist = v; }
    bool Search() const { return m_search; }
    void setSearch(bool v) { m_search = v; }
    QString Root() const { return m_root; }
    void setRoot(const QString& v);
    QString ParentTable() const { return m_parentTable; }
    void setParentTable(const QString& v) { m_parentTable = v; }

    // The query that tells whether a searchable group has any item.
    QString CountQuery() const;

private:
    void CountItems();

    QString m_code;
    QString m_description;
    QString m_query;
    QString m_fieldCode;
    QString m_fieldDescr;
    QString m_sql;
    QString m_orderBy;
    QString m_itemsTable;
    int m_elementExist = 0;
    bool m_search = false;
    QString m_root;
    QString m_parentTable;
};

// Whether a word of an items query is one column or table name: a plain name,
// or one in double quotes, brackets or back quotes, optionally after "name.".
bool IsSqlName(const QString& word);

// A table or field name from data as SQL: a plain name (letters, digits, "_",
// "$", not first a digit) as it is, which nothing can make more than a name;
// anything else in double quotes.
QString SqlName(const QString& name);

// Words of an items query: blanks, commas and CR end a word; everything else,
// line feeds included, belongs to it; empty words are skipped.
QStringList SplitQueryWords(const QString& text);

// The groups in tGroup order, keyed by code without regard to letter case.
class clsGroups {
public:
    // Throws platform::Error (457) when a group of that code is present.
    clsGroup& add(std::unique_ptr<clsGroup> group);
    clsGroup* item(const QString& code) const;
    bool contains(const QString& code) const { return item(code) != nullptr; }
    int count() const { return int(m_groups.size()); }
    bool isEmpty() const { return m_groups.empty(); }
    void clear();
    auto begin() const { return m_groups.begin(); }
    auto end() const { return m_groups.end(); }

private:
    std::vector<std::unique_ptr<clsGroup>> m_groups;
    QHash<QString, clsGroup*> m_byCode; // upper-cased codes
};
