/*
 * Sums the rows into a tree with one level per group and the detail level last, then flattens the
 * tree into the printed lines. The columns are looked up first, so a missing field throws before a
 * row is read. Each row is walked down from the root to its detail member, and its measure is
 * added to every node on that path, so subtotals need no later pass. Sorting waits until all rows
 * are in.
 */
#include "reports/MonthMatrix.h"

#include <platform/Error.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace reports {

namespace {

const QString Source = QStringLiteral("reports");

// One member of a level. The index finds a child by its exact keys, while children holds the same
// pointers in a form that can be sorted.
struct Node {
    QStringList keys;
    MonthSums sums;
    std::vector<Node*> children;
    QHash<QStringList, Node*> index;
};

// The members of every level, the grand total's node first; nodes stay where they are.
class Tree {
public:
    Tree() { m_nodes.emplace_back(); }
    Node* root() { return &m_nodes.front(); }

    Node* child(Node* parent, const QStringList& keys, bool detail)
    {
        // The lookup inserts a null pointer for new keys. The reference stays valid while it is
        // filled, because adding to the deque neither touches this hash nor moves existing nodes.
        Node*& slot = parent->index[keys];
        if (!slot) {
            slot = &m_nodes.emplace_back();
            slot->keys = keys;
            parent->children.push_back(slot);
            m_details += detail;
        }
        return slot;
    }
    // A heading and a subtotal for each group, a line for each detail, the grand total.
    qsizetype lineCount() const { return 2 * (qsizetype(m_nodes.size()) - 1 - m_details) + m_details + 1; }

private:
    std::deque<Node> m_nodes;
    qsizetype m_details = 0;
};

int fieldIndex(const QStringList& names, const QString& field, const ReportTemplate& report)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    throw platform::Error(ErrMatrixNoSuchField,
                          QStringLiteral("The rows of the report have no field \"%1\", which the template \"%2\" names.")
                              .arg(field, report.path),
                          Source);
}

[[noreturn]] void badValue(const QVariant& v, const QString& field, const QString& what)
{
    throw platform::Error(ErrMatrixBadValue,
                          QStringLiteral("The rows of the report hold \"%1\" in the field \"%2\", which is no %3.")
                              .arg(v.isNull() ? QStringLiteral("Null") : v.toString().left(60), field, what),
                          Source);
}

// 0..11 for January..December: a month number, or a "YYYYMM" period.
int monthIndex(const RowSource& rows, int column, const QString& field)
{
    double d = 0;
    const bool number = rows.number(column, &d) == RowSource::Number::Read;
    // The bound of 1e12 comes before the cast, so the conversion cannot overflow. Null, text,
    // fractions and negative numbers all become 0, which is refused below.
    const qint64 n = number && d == std::floor(d) && d >= 1 && d <= 1e12 ? qint64(d) : 0;
    const qint64 m = n >= 100 ? n % 100 : n;
    // 202403 gives month 3 and so index 2; 202400 gives month 0 and is refused, as is a plain 45.
    if (m < 1 || m > 12 || (n > 12 && n < 100))
        badValue(rows.value(column), field, QStringLiteral("month (1 to 12, or YYYYMM)"));
    return int(m) - 1;
}

// Keys of consecutive rows are mostly the very same shared text.
bool sameText(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

bool keysBefore(const QStringList& a, const QStringList& b)
{
    // A difference in case is settled within a field before the next field is looked at, so "abc"
    // and "ABC", which are separate members, get a fixed order.
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
        int c = a[i].compare(b[i], Qt::CaseInsensitive);
        if (c == 0)
            c = a[i].compare(b[i], Qt::CaseSensitive);
        if (c != 0)
            return c < 0;
    }
    return a.size() < b.size();
}

// Uses up the tree: keys are moved out, so it can run only once per tree. A node's children are
// sorted before any of their keys are moved.
void emitLines(Node& node, int depth, int groupCount, QList<MatrixLine>& out)
{
    std::sort(node.children.begin(), node.children.end(),
              [](const Node* a, const Node* b) { return keysBefore(a->keys, b->keys); });
    for (Node* child : node.children) {
        if (depth == groupCount) {
            out.append({MatrixLine::Detail, depth, std::move(child->keys), child->sums});
            continue;
        }
        // The keys are copied here because the subtotal line after the members still needs them.
        out.append({MatrixLine::GroupHeading, depth, child->keys, {}});
        emitLines(*child, depth + 1, groupCount, out);
        out.append({MatrixLine::Subtotal, depth, std::move(child->keys), child->sums});
    }
}

} // namespace

MonthMatrix buildMatrix(const ReportTemplate& report, RowSource& rows)
{
    const QStringList names = rows.fieldNames();
    QList<ReportLevel> levels = report.groups;
    // With the detail appended as the last level, one loop serves groups and details alike.
    levels << report.detail;
    QList<QVector<int>> levelColumns;
    for (const ReportLevel& l : levels) {
        QVector<int> columns;
        for (const QString& f : l.fields)
            columns << fieldIndex(names, f, report);
        levelColumns << columns;
    }
    const int monthColumn = fieldIndex(names, report.month, report);
    const int measureColumn = fieldIndex(names, report.measure, report);

    Tree tree;
    MonthMatrix matrix;
    // Rows arrive mostly grouped: the member of the last row is the likeliest.
    std::vector<Node*> last(levels.size(), nullptr);
    // Slot 0 is always the root, and slot l + 1 is the current row's member at level l.
    std::vector<Node*> path(levels.size() + 1, nullptr);
    path[0] = tree.root();
    const qsizetype detailLevel = levels.size() - 1;
    QStringList keys;
    while (rows.next()) {
        ++matrix.rowsRead;
        bool sameParent = true;
        for (qsizetype l = 0; l < levels.size(); ++l) {
            const QVector<int>& columns = levelColumns[l];
            // The last member may be reused only while all levels above it are unchanged: the same
            // product under another customer is a different node.
            Node* n = sameParent ? last[l] : nullptr;
            for (qsizetype i = 0; n && i < columns.size(); ++i)
                if (!sameText(n->keys[i], rows.text(columns[i])))
                    n = nullptr;
            if (!n) {
                keys.clear();
                for (int c : columns)
                    keys << rows.text(c);
                n = tree.child(path[l], keys, l == detailLevel);
                sameParent = false;
            }
            last[l] = n;
            path[l + 1] = n;
        }
        // The month is checked before the measure, so a bad month throws even in a row whose
        // measure is null.
        const int m = monthIndex(rows, monthColumn, names[monthColumn]);
        double v = 0;
        const RowSource::Number measure = rows.number(measureColumn, &v);
        // The row's members already exist by now, so they still get their lines, with blank cells
        // if no other row adds to them.
        if (measure == RowSource::Number::Null)
            continue;
        if (measure == RowSource::Number::NotANumber)
            badValue(rows.value(measureColumn), names[measureColumn], QStringLiteral("number"));
        // With one group level, 1.5 in 202403 is added to the March cell and the total of the
        // root, the group and the detail.
        for (Node* n : path)
            n->sums.add(m, v);
    }
    // Two groups with five details between them need 2 * 2 + 5 + 1 = 10 lines.
    matrix.lines.reserve(tree.lineCount());
    emitLines(*tree.root(), 0, int(report.groups.size()), matrix.lines);
    // Without rows this is the only line, and its cells are blank.
    matrix.lines.append({MatrixLine::GrandTotal, -1, {}, tree.root()->sums});
    return matrix;
}

} // namespace reports
