/*
 * Applies the rules between the settings tab's controls: a call sets its own value and then
 * switches the controls tied to it. load() gives the starting state and ends in chooseOrderKey()
 * and chooseDocument(), the same methods that later clicks use. The map tables are not held here;
 * the calls that reorder them receive them.
 */
#include "PreviewSettings.h"

namespace {

PreviewSettings::Sample sampleOf(const PartStyles& styles, DocumentPart part)
{
    PreviewSettings::Sample s;
    s.font = {styles[part].fontName, styles.fontSize(part), false};
    s.text = styles.textColor(part);
    const QColor back = styles.backColor(part);
    // A sample needs a fill, so a part without a back colour shows white.
    s.back = back.isValid() ? back : QColor(Qt::white);
    return s;
}

} // namespace

void PreviewSettings::load(bool associatedDataAllowed, MapTables& tables, int printKind)
{
    m_commentEnabled = false;
    m_orderVisible = false;
    m_orderEnabled = false;
    m_dialogFont = FontChoice{};
    m_associatedAllowed = associatedDataAllowed;
    m_associated.enabled = associatedDataAllowed;
    m_styles = PartStyles::defaults();
    for (int p = 0; p < DocumentPartCount; ++p)
        m_samples[size_t(p)] = sampleOf(m_styles, DocumentPart(p));
    m_orderKeys = MapTables::orderKeyTexts(printKind);
    // Stays -1 when the print kind has no order keys.
    m_orderKey = -1;
    if (!m_orderKeys.isEmpty())
        chooseOrderKey(0, tables);
    // Needs m_associatedAllowed set above, because choosing the map document copies it into the
    // check box.
    chooseDocument(MapDocument);
}

void PreviewSettings::chooseDocument(int index)
{
    if (index == MapDocument) {
        m_orientation = QPageLayout::Portrait;
        m_savePicture = true;
        m_associated.enabled = m_associatedAllowed;
        m_filter.enabled = true;
        m_partButtons[0] = m_partButtons[1] = false;
        m_alternate.enabled = false;
        // The setter also closes the style panel.
        if (m_alternate.checked)
            setAlternateRows(false);
        m_backgroundButton = false;
    } else if (index == DataDocument) {
        m_orientation = QPageLayout::Landscape;
        m_savePicture = false;
        // Unticking through the setter hides the order frame together with the tick.
        if (m_associated.checked)
            setAssociatedData(false);
        m_associated.enabled = false;
        m_orderEnabled = false;
        m_partButtons[0] = m_partButtons[1] = true;
        m_alternate.enabled = true;
        m_backgroundButton = true;
    } else {
        return;
    }
    m_document = index;
}

// The order controls follow the tick. Ticking starts again from ascending; unticking keeps the
// last direction.
void PreviewSettings::setAssociatedData(bool checked)
{
    m_associated.checked = checked;
    m_orderVisible = checked;
    m_orderEnabled = checked;
    if (checked)
        m_direction = Ascending;
}

void PreviewSettings::setCommentEnabled(bool checked)
{
    m_commentEnabled = checked;
    if (!checked)
        m_comment.clear();
}

void PreviewSettings::setComment(const QString& text)
{
    // Text that arrives while the comment is off is ignored, so the comment stays empty after
    // unticking.
    if (m_commentEnabled)
        m_comment = text;
}

void PreviewSettings::setShowFilter(bool checked)
{
    if (m_filter.enabled)
        m_filter.checked = checked;
}

void PreviewSettings::chooseOrderKey(int key, MapTables& tables)
{
    if (key < 0 || key >= m_orderKeys.size())
        return;
    m_orderKey = key;
    if (tables.view.percentOrValue) {
        if (key == OrderByArea) {
            m_direction = Ascending;
            tables.orderValues(OrderByArea, true);
        } else if (key == OrderByValue) {
            m_direction = Descending;
            tables.orderValues(OrderByValue, false);
        }
    }
    // Areas and flag names take the direction in force. When values are shown too and the key is
    // the area, the block above has just made it ascending.
    if (tables.view.flagsActive) {
        if (key == OrderByArea || key == OrderByFlag) {
            tables.orderFlags(key, m_direction == Ascending);
        } else if (key == OrderByValue) {
            m_direction = Descending;
            tables.orderFlags(key, false);
        }
    }
}

void PreviewSettings::orderForDocument(MapTables& tables) const
{
    if (!m_associated.enabled || m_direction == NoDirection)
        return;
    const bool ascending = m_direction == Ascending;
    tables.orderFlags(m_orderKey, ascending);
    tables.orderValues(m_orderKey, ascending);
}

void PreviewSettings::clickPart(int index)
{
    if (index < 0 || index >= DocumentPartCount)
        return;
    // With the panel open, a click on any part just closes it; the selected part changes with the
    // next click.
    if (m_panelVisible) {
        m_panelVisible = false;
        return;
    }
    // The panel's tools depend on the part: alternate rows for the data rows only, a background
    // colour for headings and data rows.
    m_alternate.enabled = index == int(DocumentPart::Rows);
    m_backgroundButton = index != int(DocumentPart::Titles) && index != int(DocumentPart::Comments);
    m_part = index;
    m_panelVisible = true;
}

void PreviewSettings::colourChosen(int button, const QColor& colour)
{
    Sample& sample = m_samples[size_t(m_part)];
    PartStyle& style = m_styles[DocumentPart(m_part)];
    if (button == TextColourButton) {
        sample.text = colour;
        style.textColor = colorCodeText(colour);
    } else if (button == BackgroundButton) {
        sample.back = colour;
        // For the comments the sample takes the colour but the style does not.
        if (m_part != int(DocumentPart::Comments))
            style.backColor = colorCodeText(colour);
    }
    m_panelVisible = false;
}

bool PreviewSettings::fontChosen(const FontChoice& font, bool mapDocumentShown)
{
    m_styles.bold = font.bold;
    m_dialogFont = font;
    m_samples[size_t(m_part)].font = {font.name, font.size, font.bold};
    PartStyle& style = m_styles[DocumentPart(m_part)];
    style.fontName = font.name;
    style.fontSize = QString::number(font.size);
    const bool comment = m_part == int(DocumentPart::Comments);
    // Runs after the edited part is stored, so a font chosen for the titles themselves is replaced
    // in the styles too, while their sample keeps it. The font dialog next starts from Arial 10.
    if (mapDocumentShown) {
        m_styles[DocumentPart::Titles].fontName = QStringLiteral("Arial");
        m_styles[DocumentPart::Titles].fontSize = QStringLiteral("10");
        m_dialogFont.name = QStringLiteral("Arial");
        m_dialogFont.size = 10;
    }
    m_panelVisible = false;
    return comment;
}

void PreviewSettings::setAlternateRows(bool checked)
{
    m_alternate.checked = checked;
    // Unticking does not bring the earlier text colour back.
    if (checked)
        m_styles[DocumentPart::Rows].textColor = QStringLiteral("0");
    m_panelVisible = false;
}
