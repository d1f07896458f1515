#pragma once
// Looks into a finished document: the texts, pictures and table rows each page holds.
#include <printdoc/Document.h>

#include <QList>
#include <QString>

namespace probe {

template <class Item>
QList<const Item*> items(const printdoc::Document& doc, int page)
{
    QList<const Item*> out;
    for (const printdoc::PageItem& item : doc.page(page).items) {
        if (const Item* i = std::get_if<Item>(&item))
            out.append(i);
    }
    return out;
}

inline QString text(const printdoc::TextItem& t) { return t.lines.join(QLatin1Char('\n')); }

// The first text box of the page whose text holds part.
inline const printdoc::TextItem* findText(const printdoc::Document& doc, int page, const QString& part)
{
    for (const printdoc::TextItem* t : items<printdoc::TextItem>(doc, page)) {
        if (text(*t).contains(part))
            return t;
    }
    return nullptr;
}

// Every text of the document's pages and table cells, for failure messages.
inline QString allText(const printdoc::Document& doc)
{
    QStringList out;
    for (int p = 1; p <= doc.pageCount(); ++p)
        for (const printdoc::TextItem* t : items<printdoc::TextItem>(doc, p))
            out << text(*t);
    return out.join(QLatin1Char('|'));
}

} // namespace probe
