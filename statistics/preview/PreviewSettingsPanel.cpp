/*
 * Shows and edits the preview's settings: which document to print, its order, filter and comment,
 * and the font and colours of its parts. The rules live in m_settings; a control's handler passes
 * the user's action to it and, apart from comment typing, calls showSettings, which writes the
 * resulting state back to the controls. load must run to fill the settings and the order list, and
 * RefreshLanguage to give the controls their captions. The colour and font dialogs run under
 * PreviewErrors::Guarded, so a failure is reported and the panel stays usable.
 */
#include "PreviewSettingsPanel.h"

#include "PreviewErrors.h"

#include <modResource.h>
#include <modStandard.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using modResource::LoadText;

namespace {

constexpr int TextComments = 50;
const QString SampleText = QStringLiteral("AaBbYyZz");

} // namespace

PreviewSettingsPanel::PreviewSettingsPanel(MapTables& tables, PreviewDialogs& dialogs,
                                           std::function<bool()> mapDocumentShown, QWidget* parent)
    : QWidget(parent), m_tables(tables), m_dialogs(dialogs), m_mapDocumentShown(std::move(mapDocumentShown))
{
    setObjectName(QStringLiteral("pnlSettings"));
    auto* layout = new QHBoxLayout(this);
    buildDocumentFrame();
    buildPartsFrame();
    layout->addWidget(SSFramePrew, 0, Qt::AlignTop);
    layout->addWidget(frmImpoDoc, 0, Qt::AlignTop);
    layout->addStretch(1);
    // Built after the frames and left out of the layout, so that it can be moved freely over them.
    buildFeaturePanel();
    // Last, because it dereferences the controls that the build methods create.
    connectControls();
}

void PreviewSettingsPanel::buildDocumentFrame()
{
    SSFramePrew = new QGroupBox(this);
    SSFramePrew->setObjectName(QStringLiteral("SSFramePrew"));
    auto* column = new QVBoxLayout(SSFramePrew);
    for (int i = 0; i < 2; ++i) {
        Opt[size_t(i)] = new QRadioButton(SSFramePrew);
        Opt[size_t(i)]->setObjectName(QStringLiteral("Opt_%1").arg(i));
    }
    column->addWidget(Opt[0]);
    SSCkDatiGenerali = new QCheckBox(SSFramePrew);
    SSCkDatiGenerali->setObjectName(QStringLiteral("SSCkDatiGenerali"));
    auto* indented = new QHBoxLayout;
    indented->addSpacing(20);
    indented->addWidget(SSCkDatiGenerali);
    column->addLayout(indented);

    // Radio buttons exclude each other within one parent. The direction pair needs this frame of
    // its own, or choosing a direction would clear the document choice. Hiding the frame also
    // hides the list and both arrows together.
    SSFrameOrder = new QFrame(SSFramePrew);
    SSFrameOrder->setObjectName(QStringLiteral("SSFrameOrder"));
    auto* order = new QHBoxLayout(SSFrameOrder);
    order->setContentsMargins(20, 0, 0, 0);
    ComboOrder = new QComboBox(SSFrameOrder);
    ComboOrder->setObjectName(QStringLiteral("ComboOrder"));
    order->addWidget(ComboOrder, 1);
    const QStyle::StandardPixmap arrows[] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(SSFrameOrder);
        b->setObjectName(QStringLiteral("OptOrd_%1").arg(i));
        b->setIcon(style()->standardIcon(arrows[i]));
        OptOrd[size_t(i)] = b;
        order->addWidget(b);
    }
    column->addWidget(SSFrameOrder);

    SSCheckFiltri = new QCheckBox(SSFramePrew);
    SSCheckFiltri->setObjectName(QStringLiteral("SSCheckFiltri"));
    auto* filterRow = new QHBoxLayout;
    filterRow->addSpacing(20);
    filterRow->addWidget(SSCheckFiltri);
    column->addLayout(filterRow);
    chkComment = new QCheckBox(SSFramePrew);
    chkComment->setObjectName(QStringLiteral("chkComment"));
    TxtComment = new QPlainTextEdit(SSFramePrew);
    TxtComment->setObjectName(QStringLiteral("TxtComment"));
    TxtComment->setTabChangesFocus(true);
    // Lets eventFilter put the comment's hint in the status text.
    TxtComment->installEventFilter(this);
    TxtComment->setMouseTracking(true);
    // A few lines: the comment goes under the map.
    TxtComment->setFixedHeight(TxtComment->fontMetrics().lineSpacing() * 5 + 10);
    TxtComment->setMinimumWidth(220);
    auto* commentRow = new QVBoxLayout;
    commentRow->setContentsMargins(20, 0, 0, 0);
    commentRow->addWidget(chkComment);
    commentRow->addWidget(TxtComment);
    column->addLayout(commentRow);
    column->addSpacing(8);
    column->addWidget(Opt[1]);
}

void PreviewSettingsPanel::buildPartsFrame()
{
    frmImpoDoc = new QGroupBox(this);
    frmImpoDoc->setObjectName(QStringLiteral("frmImpoDoc"));
    auto* grid = new QGridLayout(frmImpoDoc);
    for (int i = 0; i < DocumentPartCount; ++i) {
        auto* caption = new QLabel(frmImpoDoc);
        auto* sample = new QLabel(SampleText, frmImpoDoc);
        sample->setObjectName(QStringLiteral("LblEsempio_%1").arg(i));
        // Without it the label would not paint the palette's Window colour, and the sample's
        // background would not show.
        sample->setAutoFillBackground(true);
        sample->setFrameShape(QFrame::StyledPanel);
        sample->setAlignment(Qt::AlignCenter);
        sample->setFixedWidth(140);
        auto* button = new QToolButton(frmImpoDoc);
        button->setObjectName(QStringLiteral("btnDParts_%1").arg(i));
        button->setText(QStringLiteral("..."));
        lblDocumentPart[size_t(i)] = caption;
        LblEsempio[size_t(i)] = sample;
        btnDParts[size_t(i)] = button;
        // Each part takes two grid rows, the caption above its sample and button: part 0 uses rows
        // 0 and 1, part 3 rows 6 and 7.
        grid->addWidget(caption, 2 * i, 0, 1, 2);
        grid->addWidget(sample, 2 * i + 1, 0);
        grid->addWidget(button, 2 * i + 1, 1);
    }
}

void PreviewSettingsPanel::buildFeaturePanel()
{
    // Floats over the settings, beside the part being edited.
    pnlFeature = new QFrame(this);
    pnlFeature->setObjectName(QStringLiteral("pnlFeature"));
    pnlFeature->setFrameShape(QFrame::Box);
    // Opaque, since the panel lies over other controls.
    pnlFeature->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(pnlFeature);
    outer->setContentsMargins(2, 2, 2, 2);
    frmFeatures = new QGroupBox(pnlFeature);
    frmFeatures->setObjectName(QStringLiteral("frmFeatures"));
    outer->addWidget(frmFeatures);
    auto* column = new QVBoxLayout(frmFeatures);
    for (int i = 0; i < 2; ++i) {
        btnColor[size_t(i)] = new QPushButton(frmFeatures);
        btnColor[size_t(i)]->setObjectName(QStringLiteral("btnColor_%1").arg(i));
        column->addWidget(btnColor[size_t(i)]);
    }
    btnFonts = new QPushButton(QStringLiteral("Aa"), frmFeatures);
    btnFonts->setObjectName(QStringLiteral("btnFonts"));
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setBold(true);
    btnFonts->setFont(serif);
    column->addWidget(btnFonts);
    chkAlternate = new QCheckBox(frmFeatures);
    chkAlternate->setObjectName(QStringLiteral("chkAlternate"));
    column->addWidget(chkAlternate);
    pnlFeature->hide();
}

// The handlers use clicked and activated, which Qt emits for user actions but not for setChecked
// or setCurrentIndex. That is what lets showSettings set the controls without starting the
// handlers again.
void PreviewSettingsPanel::connectControls()
{
    for (int i = 0; i < 2; ++i) {
        connect(Opt[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            m_settings.chooseDocument(i);
            showSettings();
            emit documentChosen();
        });
        connect(OptOrd[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            // Button 0 carries the up arrow and stands for ascending.
            m_settings.setDirection(i == 0 ? PreviewSettings::Ascending : PreviewSettings::Descending);
            showSettings();
        });
        connect(btnColor[size_t(i)], &QPushButton::clicked, this, [this, i] { chooseColour(i); });
    }
    connect(SSCkDatiGenerali, &QCheckBox::clicked, this, [this](bool on) {
        m_settings.setAssociatedData(on);
        showSettings();
    });
    // The position in the list is itself the order key, so the list must keep the sequence of
    // orderKeys().
    connect(ComboOrder, &QComboBox::activated, this, [this](int key) {
        m_settings.chooseOrderKey(key, m_tables);
        showSettings();
    });
    connect(SSCheckFiltri, &QCheckBox::clicked, this, [this](bool on) {
        m_settings.setShowFilter(on);
        showSettings();
    });
    connect(chkComment, &QCheckBox::clicked, this, [this](bool on) {
        m_settings.setCommentEnabled(on);
        showSettings();
    });
    // No showSettings here: the box already shows what was typed. textChanged also fires for
    // setPlainText, so code that fills the box has to block it.
    connect(TxtComment, &QPlainTextEdit::textChanged, this,
            [this] { m_settings.setComment(TxtComment->toPlainText()); });
    for (int i = 0; i < DocumentPartCount; ++i) {
        connect(btnDParts[size_t(i)], &QToolButton::clicked, this, [this, i] {
            m_settings.clickPart(i);
            showSettings();
        });
    }
    connect(btnFonts, &QPushButton::clicked, this, [this] { chooseFont(); });
    connect(chkAlternate, &QCheckBox::clicked, this, [this](bool on) {
        m_settings.setAlternateRows(on);
        showSettings();
    });
}

// The order matters: the settings supply the order keys, the list must hold its entries before
// showSettings selects one, and listeners hear of the document once the controls agree with it.
void PreviewSettingsPanel::load(bool associatedDataAllowed, int printKind)
{
    m_settings.load(associatedDataAllowed, m_tables, printKind);
    fillOrderList();
    showSettings();
    emit documentChosen();
}

void PreviewSettingsPanel::fillOrderList()
{
    // Clearing and refilling would otherwise emit index changes for a selection the user did not
    // make.
    const QSignalBlocker block(ComboOrder);
    ComboOrder->clear();
    for (int id : m_settings.orderKeys())
        ComboOrder->addItem(LoadText(id));
}

// Can be called again at a language change: it replaces texts only and leaves the settings alone.
void PreviewSettingsPanel::RefreshLanguage()
{
    SSFramePrew->setTitle(LoadText(51));
    Opt[0]->setText(LoadText(52));
    Opt[1]->setText(LoadText(53));
    SSCkDatiGenerali->setText(LoadText(81));
    chkComment->setText(LoadText(TextComments));
    SSCheckFiltri->setText(LoadText(80));
    frmImpoDoc->setTitle(LoadText(54));
    // The last part shares its caption with the comment check box.
    const int parts[] = {55, 56, 57, 50};
    for (int i = 0; i < DocumentPartCount; ++i)
        lblDocumentPart[size_t(i)]->setText(LoadText(parts[i]));
    frmFeatures->setTitle(LoadText(58));
    chkAlternate->setText(LoadText(61));
    btnColor[0]->setText(LoadText(59));
    btnColor[1]->setText(LoadText(60));
    // Refilling loses the selection. It is restored by position, which stays valid because the
    // keys are the same and only their texts change.
    const int current = ComboOrder->currentIndex();
    fillOrderList();
    ComboOrder->setCurrentIndex(current);
}

// Writes m_settings to the controls, never the other way, so it can be called after any change. A
// setting added to the panel needs its line here, or its control keeps an old state.
void PreviewSettingsPanel::showSettings()
{
    const PreviewSettings& s = m_settings;
    Opt[0]->setChecked(s.document() == PreviewSettings::MapDocument);
    Opt[1]->setChecked(s.document() == PreviewSettings::DataDocument);
    SSCkDatiGenerali->setEnabled(s.associatedData().enabled);
    SSCkDatiGenerali->setChecked(s.associatedData().checked);
    SSFrameOrder->setVisible(s.orderFrameVisible());
    ComboOrder->setEnabled(s.orderEnabled());
    // The index is touched only when it differs, and silently.
    if (ComboOrder->currentIndex() != s.orderKey()) {
        const QSignalBlocker block(ComboOrder);
        ComboOrder->setCurrentIndex(s.orderKey());
    }
    // Option buttons of one frame exclude each other; none selected needs that off.
    for (int i = 0; i < 2; ++i)
        OptOrd[size_t(i)]->setAutoExclusive(false);
    for (int i = 0; i < 2; ++i) {
        OptOrd[size_t(i)]->setEnabled(s.orderEnabled());
        // The direction's number is compared with the button's, so a value other than 0 and 1
        // leaves both unchecked. An exclusive group would refuse to uncheck its selected button.
        OptOrd[size_t(i)]->setChecked(int(s.direction()) == i);
    }
    // Back on, so that the user's next click again clears the other arrow.
    for (int i = 0; i < 2; ++i)
        OptOrd[size_t(i)]->setAutoExclusive(true);
    SSCheckFiltri->setEnabled(s.showFilter().enabled);
    SSCheckFiltri->setChecked(s.showFilter().checked);
    chkComment->setChecked(s.commentEnabled());
    TxtComment->setEnabled(s.commentEnabled());
    // setPlainText resets the cursor and the undo history, so an unchanged comment is left alone.
    if (TxtComment->toPlainText() != s.comment()) {
        const QSignalBlocker block(TxtComment);
        TxtComment->setPlainText(s.comment());
    }
    for (int i = 0; i < DocumentPartCount; ++i) {
        btnDParts[size_t(i)]->setEnabled(s.partButtonEnabled(i));
        const PreviewSettings::Sample& sample = s.sample(i);
        QLabel* label = LblEsempio[size_t(i)];
        QFont font(sample.font.name);
        font.setPointSizeF(sample.font.size);
        font.setBold(sample.font.bold);
        label->setFont(font);
        // Works on a copy of the palette; the label changes only when it is set back.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, sample.text);
        palette.setColor(QPalette::Window, sample.back);
        label->setPalette(palette);
    }
    chkAlternate->setEnabled(s.alternateRows().enabled);
    chkAlternate->setChecked(s.alternateRows().checked);
    btnColor[0]->setEnabled(s.backgroundButtonEnabled());
    if (s.panelVisible()) {
        // Right under the button of the part being edited, from its sample on, kept
        // inside the tab.
        const int part = s.selectedPart();
        const QPoint sample = LblEsempio[size_t(part)]->mapTo(this, QPoint(0, 0));
        const QToolButton* button = btnDParts[size_t(part)];
        const int top = button->mapTo(this, QPoint(0, button->height())).y();
        // The size must be settled first, as the move below uses the panel's width and height.
        pnlFeature->adjustSize();
        // In a tab 600 wide, a panel of 120 whose sample starts at 520 is moved to 480, so its
        // right edge meets the tab's. The outer qMax keeps a panel larger than the tab at 0, with
        // its top left corner in view.
        pnlFeature->move(qMax(0, qMin(sample.x(), width() - pnlFeature->width())),
                         qMax(0, qMin(top, height() - pnlFeature->height())));
        pnlFeature->raise();
    }
    pnlFeature->setVisible(s.panelVisible());
}

// Button 0 edits the background of the selected part, button 1 its text colour; the dialog starts
// from the present colour. Cancelling closes the feature panel. If the dialog throws, the settings
// keep what they had.
void PreviewSettingsPanel::chooseColour(int button)
{
    PreviewErrors::Guarded([&] {
        const PreviewSettings::Sample& sample = m_settings.sample(m_settings.selectedPart());
        const std::optional<QColor> chosen = m_dialogs.colour(this, button == 0 ? sample.back : sample.text);
        if (chosen)
            m_settings.colourChosen(button, *chosen);
        else
            m_settings.hidePanel();
    });
    // Outside the guard, so the controls are brought up to date after a choice, a cancel and a
    // failure alike.
    showSettings();
}

void PreviewSettingsPanel::chooseFont()
{
    // No wait pointer over the dialog: the user is choosing in it.
    PreviewErrors::Guarded([&] {
        const std::optional<FontChoice> chosen = m_dialogs.font(this, m_settings.dialogFont());
        if (!chosen) {
            // Cancelling closes the panel, as for a colour; the return leaves only the lambda, and
            // showSettings still runs.
            m_settings.hidePanel();
            return;
        }
        // The callback may be empty, which counts as no map document shown. fontChosen decides by
        // its result whether the comment box takes the new font too.
        if (m_settings.fontChosen(*chosen, m_mapDocumentShown && m_mapDocumentShown())) {
            QFont font(chosen->name);
            font.setPointSizeF(chosen->size);
            TxtComment->setFont(font);
        }
    });
    showSettings();
}

bool PreviewSettingsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only sets the status text; the event is not consumed and the edit box handles it as usual.
    if (watched == TxtComment && (event->type() == QEvent::Enter || event->type() == QEvent::HoverMove))
        modStandard::SetStatusText(LoadText(TextComments));
    return QWidget::eventFilter(watched, event);
}
