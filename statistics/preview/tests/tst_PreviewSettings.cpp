// The settings tab without the window: what choosing a document does to the other
// options, the associated data and the comment, the order list and its rules, the
// part styles and their floating panel.
#include "PreviewSettings.h"

#include <printdoc/Units.h>

#include <gtest/gtest.h>

namespace {

// Checks the rules that tie the preview's settings together, working on PreviewSettings alone.
// Each test loads the settings with a set of tables and a map kind, plays the user's choices in
// order and reads the state that follows. The tables stay with the caller: loading and ordering
// rearrange the rows of the object passed in, so the tests look at that same object afterwards.
// The option states that depend on the chosen document are gathered in one record and compared
// together.
struct Options {
    QPageLayout::Orientation orientation;
    bool savePicture;
    CheckState associatedData;
    bool filterEnabled;
    bool orderEnabled;
    bool headingsButton;
    bool rowsButton;
    CheckState alternate;
    bool backgroundButton;
};

// The record is filled by position, so this order must match the declaration. Neighbouring fields
// of type bool could be swapped without a compile error. Part button 0 belongs to the headings and
// 1 to the rows.
Options optionsOf(const PreviewSettings& s)
{
    return {s.orientation(),       s.savePictureEnabled(),  s.associatedData(),
            s.showFilter().enabled, s.orderEnabled(),        s.partButtonEnabled(0),
            s.partButtonEnabled(1), s.alternateRows(),       s.backgroundButtonEnabled()};
}

void expectOptions(const PreviewSettings& s, const Options& want, const char* what)
{
    const Options got = optionsOf(s);
    // Adds the caller's text to each failure below, which otherwise would not say which step of
    // the test was being compared.
    SCOPED_TRACE(what);
    EXPECT_EQ(got.orientation, want.orientation);
    EXPECT_EQ(got.savePicture, want.savePicture);
    EXPECT_EQ(got.associatedData, want.associatedData);
    EXPECT_EQ(got.filterEnabled, want.filterEnabled);
    EXPECT_EQ(got.orderEnabled, want.orderEnabled);
    EXPECT_EQ(got.headingsButton, want.headingsButton);
    EXPECT_EQ(got.rowsButton, want.rowsButton);
    EXPECT_EQ(got.alternate, want.alternate);
    EXPECT_EQ(got.backgroundButton, want.backgroundButton);
}

MapTables valuesMap()
{
    // The rows start in neither area nor value order, so a sort that did not run shows up.
    MapTables t;
    t.view.percentOrValue = true;
    t.values = {{"Veneto", "650", "36.72"}, {"Lombardia", "116", "6.55"}, {"Piemonte", "1000", "56.50"}};
    return t;
}

MapTables flagsMap()
{
    MapTables t;
    // Both view flags are needed, since orderFlags leaves the rows alone when either is off.
    t.view.flagsActive = true;
    t.view.flagsPlaced = true;
    t.flags = {{"Veneto", "3", "Deposito", "", "Warehouse.bmp"},
               {"Lombardia", "12", "Agenzia", "", "Star.bmp"},
               {"Piemonte", "7", "Bar", "", "FlagRed.bmp"}};
    return t;
}

QStringList areas(const MapTables& t)
{
    QStringList out;
    for (const ValueRow& r : t.values)
        out << r.area;
    return out;
}

QStringList flagAreas(const MapTables& t)
{
    QStringList out;
    for (const FlagRow& r : t.flags)
        out << r.area;
    return out;
}

} // namespace

TEST(PreviewSettings, EachDocumentSetsItsOptions)
{
    MapTables tables = valuesMap();
    PreviewSettings s;
    s.load(true, tables, 1);
    // In the bracketed pairs the first value is whether the box is enabled and the second whether
    // it is ticked. Associated data is available here but not ticked, so the order controls are
    // still off.
    const Options map{QPageLayout::Portrait, true, {true, false}, true, false, false, false, {false, false}, false};
    const Options data{QPageLayout::Landscape, false, {false, false}, true, false, true, true, {true, false}, true};
    expectOptions(s, map, "loaded: the map document");
    EXPECT_EQ(s.document(), PreviewSettings::MapDocument);

    // Ticked first so that the switch to the data document has a tick to remove.
    s.setAssociatedData(true);
    EXPECT_TRUE(s.orderEnabled());
    s.chooseDocument(PreviewSettings::DataDocument);
    expectOptions(s, data, "the data document unticks and locks the associated data");
    EXPECT_FALSE(s.orderFrameVisible());

    s.setAlternateRows(true);
    // Choosing the document already chosen must not reset its options; the tick set just before
    // has to survive.
    s.chooseDocument(PreviewSettings::DataDocument);
    EXPECT_TRUE(s.alternateRows().checked) << "the data document keeps the alternate rows";
    s.chooseDocument(PreviewSettings::MapDocument);
    expectOptions(s, map, "back to the map document: alternate rows unticked");

    s.chooseDocument(7);
    EXPECT_EQ(s.document(), PreviewSettings::MapDocument) << "another index does nothing";
}

TEST(PreviewSettings, AssociatedDataFollowsWhatTheMapCanPrint)
{
    MapTables tables;
    PreviewSettings s;
    s.load(false, tables, 0);
    // Kind 0 offers no order keys, and the chosen key is then -1.
    EXPECT_FALSE(s.associatedData().enabled) << "no flag placed, no values shown";
    EXPECT_TRUE(s.orderKeys().isEmpty());
    EXPECT_EQ(s.orderKey(), -1);

    s.load(true, tables, 1);
    ASSERT_TRUE(s.associatedData().enabled);
    EXPECT_FALSE(s.orderFrameVisible());
    // The order frame and its controls follow this tick in both directions.
    s.setAssociatedData(true);
    EXPECT_TRUE(s.orderFrameVisible());
    EXPECT_TRUE(s.orderEnabled());
    EXPECT_EQ(s.direction(), PreviewSettings::Ascending);
    s.setAssociatedData(false);
    EXPECT_FALSE(s.orderFrameVisible());
    EXPECT_FALSE(s.orderEnabled());
}

TEST(PreviewSettings, UntickingTheCommentDiscardsIt)
{
    MapTables tables;
    PreviewSettings s;
    s.load(true, tables, 1);
    // Text set while the box is unticked is dropped and not kept for later.
    s.setComment(QStringLiteral("ignored"));
    EXPECT_TRUE(s.comment().isEmpty()) << "the box is unavailable until ticked";
    s.setCommentEnabled(true);
    s.setComment(QStringLiteral("Campagna di primavera"));
    EXPECT_EQ(s.comment(), QStringLiteral("Campagna di primavera"));
    s.setCommentEnabled(false);
    EXPECT_FALSE(s.commentEnabled());
    EXPECT_TRUE(s.comment().isEmpty());
}

TEST(PreviewSettings, TheOrderListOrdersTheValuesAtLoad)
{
    MapTables tables = valuesMap();
    PreviewSettings s;
    s.load(true, tables, 1);
    EXPECT_EQ(s.orderKeys(), (QList<int>{313, 507}));
    EXPECT_EQ(s.orderKey(), 0);
    EXPECT_EQ(s.direction(), PreviewSettings::Ascending);
    // Loading sorts at once, by area and ascending, without any choice having been made.
    EXPECT_EQ(areas(tables), (QStringList{"Lombardia", "Piemonte", "Veneto"}));

    // Choosing the value key sets the direction to descending by itself and sorts straight away:
    // 1000, 650, 116.
    s.chooseOrderKey(OrderByValue, tables);
    EXPECT_EQ(s.direction(), PreviewSettings::Descending) << "value: largest first";
    EXPECT_EQ(areas(tables), (QStringList{"Piemonte", "Veneto", "Lombardia"}));

    // A direction chosen by hand waits for the next document.
    s.setAssociatedData(true);
    s.setDirection(PreviewSettings::Ascending);
    EXPECT_EQ(areas(tables), (QStringList{"Piemonte", "Veneto", "Lombardia"}));
    // Only this call applies the new direction: 116, 650, 1000.
    s.orderForDocument(tables);
    EXPECT_EQ(areas(tables), (QStringList{"Lombardia", "Veneto", "Piemonte"}));
}

TEST(PreviewSettings, TheOrderOfTheFlags)
{
    MapTables tables = flagsMap();
    PreviewSettings s;
    // Kind 2 adds a third key, for the flag name, and starts with no direction. Anything other
    // than ascending sorts downwards, hence Veneto, Piemonte, Lombardia.
    s.load(true, tables, 2);
    EXPECT_EQ(s.orderKeys(), (QList<int>{313, 507, 230}));
    EXPECT_EQ(s.direction(), PreviewSettings::NoDirection);
    EXPECT_EQ(flagAreas(tables), (QStringList{"Veneto", "Piemonte", "Lombardia"}))
        << "areas follow the direction: with none chosen yet, descending";

    s.chooseOrderKey(OrderByValue, tables);
    EXPECT_EQ(s.direction(), PreviewSettings::Descending);
    // Compared as numbers. As text, 12 would come last, after 7 and 3.
    EXPECT_EQ(flagAreas(tables), (QStringList{"Lombardia", "Piemonte", "Veneto"})) << "12, 7, 3";

    s.setDirection(PreviewSettings::Ascending);
    // Unlike the value key, the flag key keeps the direction set by hand, so the two choices below
    // give opposite orders.
    s.chooseOrderKey(OrderByFlag, tables);
    EXPECT_EQ(flagAreas(tables), (QStringList{"Lombardia", "Piemonte", "Veneto"})) << "Agenzia, Bar, Deposito";
    s.setDirection(PreviewSettings::Descending);
    s.chooseOrderKey(OrderByFlag, tables);
    EXPECT_EQ(flagAreas(tables), (QStringList{"Veneto", "Piemonte", "Lombardia"}));

    // The "Flag" key of a map with values and no flags reorders nothing.
    MapTables values = valuesMap();
    const QStringList before = areas(values);
    s.chooseOrderKey(OrderByFlag, values);
    EXPECT_EQ(areas(values), before);
}

TEST(PreviewSettings, ThePanelOfThePartStyles)
{
    MapTables tables;
    PreviewSettings s;
    s.load(true, tables, 1);
    s.chooseDocument(PreviewSettings::DataDocument);
    EXPECT_EQ(s.styles(), PartStyles::defaults());

    // The first click selects the part and opens the panel, whose controls then depend on that
    // part.
    s.clickPart(int(DocumentPart::Titles));
    EXPECT_TRUE(s.panelVisible());
    EXPECT_FALSE(s.backgroundButtonEnabled()) << "titles keep the button face";
    EXPECT_FALSE(s.alternateRows().enabled);
    // While the panel is open, a click on any of these parts closes it and leaves the selection
    // alone. Selecting Rows therefore takes another click.
    s.clickPart(int(DocumentPart::Rows));
    EXPECT_FALSE(s.panelVisible()) << "a second click only closes the panel";
    EXPECT_EQ(s.selectedPart(), int(DocumentPart::Titles));

    s.clickPart(int(DocumentPart::Rows));
    EXPECT_TRUE(s.backgroundButtonEnabled());
    EXPECT_TRUE(s.alternateRows().enabled);
    // The colour goes to the selected part and the panel closes. Blue 0x33 takes the high byte,
    // green 0x22 the middle and red 0x11 the low one, which gives 3351057.
    s.colourChosen(PreviewSettings::BackgroundButton, QColor(0x11, 0x22, 0x33));
    EXPECT_FALSE(s.panelVisible());
    EXPECT_EQ(s.styles()[DocumentPart::Rows].backColor, QString::number(0x332211)) << "0x00BBGGRR as decimal text";
    EXPECT_EQ(s.sample(int(DocumentPart::Rows)).back, QColor(0x11, 0x22, 0x33));
    // Choosing a colour closed the panel, so the part is clicked again before the next choice.
    s.clickPart(int(DocumentPart::Rows));
    s.colourChosen(PreviewSettings::TextColourButton, Qt::red);
    EXPECT_EQ(s.styles()[DocumentPart::Rows].textColor, QStringLiteral("255"));
    s.setAlternateRows(true);
    EXPECT_EQ(s.styles()[DocumentPart::Rows].textColor, QStringLiteral("0")) << "alternate rows write in black";
    // Unticking does not bring back the red that was chosen earlier; black has replaced it in the
    // style.
    s.setAlternateRows(false);
    EXPECT_EQ(s.styles()[DocumentPart::Rows].textColor, QStringLiteral("0"));

    // The comments have no background to store.
    s.clickPart(int(DocumentPart::Comments));
    s.colourChosen(PreviewSettings::BackgroundButton, Qt::green);
    EXPECT_TRUE(s.styles()[DocumentPart::Comments].backColor.isEmpty());
}

TEST(PreviewSettings, FontsAndTheOneBoldFlag)
{
    MapTables tables;
    PreviewSettings s;
    s.load(true, tables, 1);
    // The font offered while no part has been clicked yet.
    EXPECT_EQ(s.dialogFont(), (FontChoice{QStringLiteral("Arial"), 8, false}));

    s.clickPart(int(DocumentPart::Headings));
    // The second argument tells whether the map document is being shown. The result tells the
    // caller whether the comment box must take the font too: false for the headings, true for the
    // comments below.
    EXPECT_FALSE(s.fontChosen({QStringLiteral("Courier New"), 11, true}, false));
    EXPECT_EQ(s.styles()[DocumentPart::Headings].fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(s.styles()[DocumentPart::Headings].fontSize, QStringLiteral("11"));
    EXPECT_TRUE(s.styles().bold);
    EXPECT_EQ(s.dialogFont().name, QStringLiteral("Courier New"));

    s.clickPart(int(DocumentPart::Comments));
    EXPECT_TRUE(s.fontChosen({QStringLiteral("Verdana"), 9, false}, false)) << "the comment box takes it";
    // Bold is stored once for all parts, so choosing a plain font for the comments also takes bold
    // away from the headings.
    EXPECT_FALSE(s.styles().bold) << "the last choice sets the one bold flag";

    // While the map document is shown the titles stay Arial 10.
    s.clickPart(int(DocumentPart::Titles));
    // The stored style and the sample part ways here: the style stays Arial 10, which the font
    // dialog offers next time, while the sample shows Georgia.
    s.fontChosen({QStringLiteral("Georgia"), 14, false}, true);
    EXPECT_EQ(s.styles()[DocumentPart::Titles].fontName, QStringLiteral("Arial"));
    EXPECT_EQ(s.styles()[DocumentPart::Titles].fontSize, QStringLiteral("10"));
    EXPECT_EQ(s.dialogFont(), (FontChoice{QStringLiteral("Arial"), 10, false}));
    EXPECT_EQ(s.sample(int(DocumentPart::Titles)).font.name, QStringLiteral("Georgia"));
}

TEST(PartStyles, TextsConvertForTheDocument)
{
    const PartStyles d = PartStyles::defaults();
    // This is 0x8000000F read as a signed 32-bit number: -2147483648 + 15. In OLE colours the high
    // bit marks a system colour.
    EXPECT_EQ(d[DocumentPart::Titles].backColor, QStringLiteral("-2147483633")) << "the button face, signed";
    EXPECT_EQ(d.backColor(DocumentPart::Titles), printdoc::oleColor(ButtonFaceCode));
    EXPECT_EQ(d.backColor(DocumentPart::Headings), QColor(Qt::yellow));
    // An empty text converts to an invalid colour, which stands for no background.
    EXPECT_FALSE(d.backColor(DocumentPart::Comments).isValid());
    EXPECT_EQ(d.font(DocumentPart::Titles), (printdoc::FontStyle{QStringLiteral("Arial"), 10, false}));

    PartStyles odd = d;
    // Texts that cannot be converted do not fail; the size falls back to 8 and the colour to
    // black.
    odd[DocumentPart::Rows].fontSize = QStringLiteral("big");
    odd[DocumentPart::Rows].textColor = QStringLiteral("blue");
    EXPECT_EQ(odd.fontSize(DocumentPart::Rows), 8);
    EXPECT_EQ(odd.textColor(DocumentPart::Rows), QColor(Qt::black));
    // The code for 1, 2, 3 is 0x030201, or 197121, and reading it back must undo the byte order.
    EXPECT_EQ(colorFromCodeText(colorCodeText(QColor(1, 2, 3))), QColor(1, 2, 3));
}
