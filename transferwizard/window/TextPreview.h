#pragma once
// The text-file preview without its widgets: the five preview lines under a ruler of
// digits and a row of tens, shown from a first column that the scroll bar moves, and the
// fixed-width layout the user types (one row per field: its name and its length), with
// the checks of OK and the comma lists it hands back to the connection dialog.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace Dravello {

// The ruler of a line of `length` characters: "1234567890" repeated, cut to the length.
QString rulerText(int length);
// Its tens: for each whole ten a cell of ten characters, points and the number of the
// ten ending above its digit 0 ("........10"); none from the 100th ten on.
QString tensText(int length);

class TextPreview {
public:
    // The five lines of PreviewLines.
    TextPreview();
    explicit TextPreview(const std::array<QString, 5>& lines);

    const std::array<QString, 5>& lines() const { return m_lines; }
    QList<int> GetLengthLabel() const;
    int longestLine() const { return m_longest; }       // index of the first longest line
    int maximumLength() const { return m_maximum; }
    int firstColumn() const { return m_first; }          // 1-based

    // What the labels show from the first column on.
    QString shownLine(int k) const;
    QString shownRuler() const;
    QString shownTens() const;

    // The scroll bar: a change moves the view by one character (forwards when the value
    // grew since the last one), a drag shows from the thumb's value.
    void scrollChange(int value);
    void scrollDrag(int value);
    // The last scroll value, kept from one opening of the dialog to the next.
    static int& lastScrollValue();

private:
    QString cut(const QString& text) const;

    std::array<QString, 5> m_lines;
    int m_longest = 0;
    int m_maximum = 0;
    int m_first = 1;
    QString m_ruler, m_tens;
};

struct LayoutRow {
    QString name, length;
};

struct FixedLayout {
    QString names, lengths; // comma lists
    int count = 0;
};

// OK's checks: 0 when the layout is complete, else the message it gives (521 no row,
// 519 an empty cell, 520 two names alike regardless of case, 527 a length of "0").
int checkLayout(const QList<LayoutRow>& rows);
FixedLayout layoutText(const QList<LayoutRow>& rows);
// The layout a connection holds, for the layout dialog to start from; throws when its
// lists hold fewer entries than its fields.
QList<LayoutRow> storedLayout(long count, const QString& names, const QString& lengths);

} // namespace Dravello
