#include "Providers.h"

#include <QDateTime>
#include <QSet>

namespace datasource {

MemoryTable tableFromCells(const QString& name, const QList<QVariantList>& cells)
{
    MemoryTable t;
    t.name = name;
    if (cells.isEmpty())
        return t;
    qsizetype width = 0;
    for (const QVariantList& r : cells)
        width = std::max(width, r.size());
    QSet<QString> seen;
    const QVariantList& header = cells.first();
    for (qsizetype c = 0; c < width; ++c) {
        QString n = header.value(c).toString().trimmed();
        if (n.isEmpty() || seen.contains(n.toUpper()))
            n = QStringLiteral("F%1").arg(c + 1);
        seen.insert(n.toUpper());
        bool numbers = true, dates = true, any = false;
        int longest = 0;
        for (qsizetype r = 1; r < cells.size(); ++r) {
            const QVariant v = cells[r].value(c);
            if (v.isNull() || !v.isValid())
                continue;
            any = true;
            const int id = v.typeId();
            numbers = numbers && (id == QMetaType::Double || id == QMetaType::LongLong);
            dates = dates && (id == QMetaType::QDateTime || id == QMetaType::QDate);
            longest = std::max<int>(longest, int(v.toString().size()));
        }
        ColumnInfo col;
        col.name = n;
        if (any && numbers) {
            col.type = 5;
        } else if (any && dates) {
            col.type = 7;
        } else {
            // Jet's rule for sheets and HTML tables: text up to 255, longer is memo.
            col.type = longest > 255 ? 203 : 202;
            col.size = longest > 255 ? 0 : 255;
        }
        t.columns << col;
    }
    for (qsizetype r = 1; r < cells.size(); ++r) {
        QVariantList row = cells[r];
        row.resize(width);
        t.rows << row;
    }
    return t;
}

} // namespace datasource
