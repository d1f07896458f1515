#pragma once
// What the settings tab of the print preview holds and the rules that tie its
// controls together, without the window: the document chosen, the options read
// when a document is next built, the order of the map's table, the part styles and
// the floating panel that edits them. The window shows this state and hands every
// click to it; nothing here builds a document.
//
//   PreviewSettings s;
//   s.load(associatedDataAllowed, tables, printKind);  // the window's load
//   s.chooseDocument(PreviewSettings::DataDocument);   // Opt(1)
//   s.clickPart(DocumentPart::Rows);                   // btnDParts(1): opens the panel
//   s.colourChosen(PreviewSettings::TextColourButton, Qt::blue);
#include "MapTables.h"
#include "PartStyles.h"

#include <QColor>
#include <QPageLayout>
#include <QString>

#include <array>

// A check box: whether it can be used and whether it is ticked.
struct CheckState {
    bool enabled = true;
    bool checked = false;

    bool operator==(const CheckState&) const = default;
};

// A font as the font dialog gives and takes it.
struct FontChoice {
    QString name = QStringLiteral("Arial");
    double size = 8;
    bool bold = false;

    bool operator==(const FontChoice&) const = default;
};

class PreviewSettings {
public:
    enum Document { NoDocument = -1, MapDocument = 0, DataDocument = 1 };
    enum ColourButton { BackgroundButton = 0, TextColourButton = 1 };
    enum Direction { NoDirection = -1, Ascending = 0, Descending = 1 };

    // The sample of a part on the settings tab ("AaBbYyZz"), as the panel last set it.
    struct Sample {
        FontChoice font;
        QColor text = Qt::black;
        QColor back = Qt::white;
    };

    // The window's load: comment off, order hidden, default styles, the order list
    // filled for the print kind (its first key chosen, which orders the tables), the
    // map document chosen. associatedDataAllowed: flags can be printed (flags shown
    // and placed) or the map shows percentages or values.
    void load(bool associatedDataAllowed, MapTables& tables, int printKind);

    // Opt(index); other indexes do nothing.
    void chooseDocument(int index);
    // SSCkDatiGenerali.
    void setAssociatedData(bool checked);
    // chkComment: unticking it discards the comment.
    void setCommentEnabled(bool checked);
    void setComment(const QString& text);
    void setShowFilter(bool checked);
    // OptOrd: selecting a direction orders nothing by itself.
    void setDirection(Direction direction) { m_direction = direction; }
    // ComboOrder: the order key; with the map's view it may select a direction and
    // reorder the tables at once.
    void chooseOrderKey(int key, MapTables& tables);
    // What GeneratePreview does before a map document: while the table can be
    // printed, order both tables by the key in the chosen direction.
    void orderForDocument(MapTables& tables) const;

    // btnDParts(index): opens the style panel for the part, or closes it when open.
    void clickPart(int index);
    // btnColor(button) after the colour dialog; the panel closes.
    void colourChosen(int button, const QColor& colour);
    // btnFonts after the font dialog. While the map document is shown the titles stay
    // Arial 10 whatever part was edited. True when the comment box takes the font.
    bool fontChosen(const FontChoice& font, bool mapDocumentShown);
    // chkAlternate: ticking it makes the rows' text black; the panel closes.
    void setAlternateRows(bool checked);
    // A dialog was cancelled: nothing changes, the panel closes.
    void hidePanel() { m_panelVisible = false; }

    // ---- the state the window shows ----
    int document() const { return m_document; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    bool savePictureEnabled() const { return m_savePicture; }
    bool associatedDataAllowed() const { return m_associatedAllowed; }
    CheckState associatedData() const { return m_associated; }
    CheckState showFilter() const { return m_filter; }
    bool orderFrameVisible() const { return m_orderVisible; }
    bool orderEnabled() const { return m_orderEnabled; }
    Direction direction() const { return m_direction; }
    const QList<int>& orderKeys() const { return m_orderKeys; } // text ids of the order list
    int orderKey() const { return m_orderKey; }                 // -1: none
    bool commentEnabled() const { return m_commentEnabled; }
    const QString& comment() const { return m_comment; }
    bool partButtonEnabled(int part) const { return m_partButtons[size_t(part)]; }
    CheckState alternateRows() const { return m_alternate; }
    bool backgroundButtonEnabled() const { return m_backgroundButton; }
    bool panelVisible() const { return m_panelVisible; }
    int selectedPart() const { return m_part; }
    const PartStyles& styles() const { return m_styles; }
    const Sample& sample(int part) const { return m_samples[size_t(part)]; }
    // Where the font dialog starts.
    const FontChoice& dialogFont() const { return m_dialogFont; }

private:
    int m_document = NoDocument;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    bool m_savePicture = true;
    bool m_associatedAllowed = false;
    CheckState m_associated{false, false};
    CheckState m_filter{true, false};
    bool m_orderVisible = false;
    bool m_orderEnabled = false;
    Direction m_direction = NoDirection;
    QList<int> m_orderKeys;
    int m_orderKey = -1;
    bool m_commentEnabled = false;
    QString m_comment;
    std::array<bool, DocumentPartCount> m_partButtons{true, true, true, true};
    CheckState m_alternate{true, false};
    bool m_backgroundButton = true;
    bool m_panelVisible = false;
    int m_part = 0;
    PartStyles m_styles = PartStyles::defaults();
    std::array<Sample, DocumentPartCount> m_samples{};
    FontChoice m_dialogFont;
};
