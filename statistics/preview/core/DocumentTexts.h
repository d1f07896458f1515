#pragma once
// The texts the preview's documents print, in the current language, and the foot
// text both documents put at the bottom of their pages.
#include <QString>

struct DocumentTexts {
    QString page;     // 89 "Page", above the page number
    QString comments; // 50 "Comments"
    QString areas;    // 313, 617 and 508: the values table's heading row
    QString sellout;
    QString percentage;

    // Through the text lookup.
    static DocumentTexts load();
};

// The names the windows tell the documents by.
inline const QString MapDocumentName = QStringLiteral("Grafica");
inline const QString DataDocumentName = QStringLiteral("Dati");

// The strip above the map and the first line of the data document's header.
inline const QString SourceText = QStringLiteral("Source:Orvalis");

// The filter's description (when it is to be shown), then, when there is a comment
// (blanks count), a line with "Comments:" and the comment.
QString footText(bool showFilter, const QString& filterDescription, const QString& comment,
                 const QString& commentsCaption);
