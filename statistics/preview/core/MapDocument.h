#pragma once
// The map document "Grafica": the source strip, the map as the user saw it, the
// product's banner, the title of the view, optionally the table of the areas' values
// or of the placed flags with their pictures, and at the foot of the last page the
// active filter and the user's comment. Portrait or as the page set-up says; twips.
//
//   MapDocumentInputs in;
//   in.title = title; in.mapPicture = capture;
//   in.withTable = settings.associatedData().checked; in.printKind = gPrintMapKind;
//   in.values = tables.values; in.flags = tables.flags; in.flagPicture = loadFlag;
//   in.footText = footText(...); in.styles = settings.styles();
//   buildMapDocument(doc, in);                  // throws platform::Error
#include "DocumentTexts.h"
#include "MapTables.h"
#include "PartStyles.h"

#include <QImage>

#include <functional>

namespace printdoc {
class Document;
}

struct MapDocumentInputs {
    QString title;
    QImage mapPicture;  // drawn at its own size
    QImage sourceStrip; // above the map
    QImage titleBanner; // under it
    bool withTable = false;
    int printKind = 0; // 1 the values table, 2 the flags table, else none
    QList<ValueRow> values;
    QList<FlagRow> flags;
    // The picture of a flag by its file name; a null picture leaves its cell empty.
    std::function<QImage(const QString& picture)> flagPicture;
    QString footText;
    PartStyles styles = PartStyles::defaults();
    DocumentTexts texts;
};

// Where the pictures and the title go, for a page width and the pictures' sizes.
struct MapDocumentLayout {
    QPointF strip;
    QPointF map;
    QPointF banner;
    double titleTop = 0;
    double titleLeft = 0;
};
MapDocumentLayout layOutMapDocument(double pageWidth, double leftMargin, const QSizeF& strip, const QSizeF& map,
                                    const QSizeF& banner, double titleHeight, bool withTable);

// A flag's picture from the flag folder; null when it is missing, unreadable or
// named outside that folder.
QImage loadFlagPicture(const QString& picture);

// Builds the document from scratch in doc; the left margin is as before afterwards.
void buildMapDocument(printdoc::Document& doc, const MapDocumentInputs& in);

// The tables, written over page 1 of the document being built, which they end.
void writeValuesTable(printdoc::Document& doc, const QList<ValueRow>& values, const DocumentTexts& texts);
void writeFlagsTable(printdoc::Document& doc, const QList<FlagRow>& flags,
                     const std::function<QImage(const QString&)>& flagPicture);
