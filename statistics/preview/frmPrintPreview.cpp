/*
 * Runs the print preview dialog: a settings tab, a preview tab and a toolbar around one document,
 * m_doc, which the view shows and which is printed, saved and loaded. The constructor copies the
 * map's values, flags and picture once, so later changes on the map do not reach an open preview;
 * the grid's tab is read at each build. Showing the preview tab builds the document from the
 * settings, at once when there is none yet and after a question otherwise. Building, page setup,
 * printing and file work run inside PreviewErrors::Guarded().
 */
#include "frmPrintPreview.h"

#include "DataDocument.h"
#include "MapDocument.h"
#include "MapPreviewSource.h"
#include "PreviewErrors.h"
#include "PreviewIcons.h"
#include "PreviewPictures.h"
#include "PreviewSettingsPanel.h"
#include "frmSetupGrid.h"

#include <ProgramState.h>
#include <modFormRegistry.h>
#include <modFormUtility.h>
#include <modGeoMap.h>
#include <modResource.h>
#include <modStandard.h>
#include <modToolbarIcons.h>
#include <modWinUtil.h>
#include <platform/Error.h>
#include <printdoc/PreviewView.h>
#include <printdoc/PreviewWidget.h>

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using modResource::LoadText;

namespace {

const QString kFormName = QStringLiteral("frmPrintPreview");

// 7750 x 6600 twips.
constexpr int kWidth = 517;
// At 15 twips per pixel 6600 / 15 = 440, and 7750 / 15 = 516.7, rounded up to 517.
constexpr int kHeight = 440;

constexpr int kTextRefresh = 90;
constexpr int kTextPercentage = 508;
// The first of five consecutive text ids, 75 to 79, for the zoom modes that follow the percentage
// one.
constexpr int kFirstZoomText = 75;
// A position in the percentage list, not a percentage.
constexpr int kStartPercent = 0; // "25%"
constexpr int kStartZoomMode = int(printdoc::ZoomMode::WholePage);

const QString kDocumentFilter = QStringLiteral("Documenti Orvalis(.orv) (*.orv)");
const QString kPictureFilter = QStringLiteral("Immagini(.bmp) (*.bmp)");

QToolButton* toolButton(QWidget* parent, const QString& name, const QIcon& icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    return b;
}

// The file name with the extension the filter asks for, when it has none.
QString withSuffix(const QString& path, const QString& suffix)
{
    // An empty path stays empty, so that the callers can still tell that no file was chosen. With
    // the suffix "orv", "report" becomes "report.orv" and "report.old" is kept.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

} // namespace

// The order of the steps matters. The controls exist before they are connected, RefreshLanguage()
// fills the zoom list before a mode is chosen in it, and the map is read before the settings are
// loaded, because they depend on the view.
frmPrintPreview::frmPrintPreview(std::unique_ptr<PreviewSource> source, QWidget* parent)
    : QDialog(parent), m_source(std::move(source)), m_dialogs(PreviewDialogs::standard(m_printer))
{
    setObjectName(kFormName);
    // The dialog deletes itself when it closes, so it has to be created with new, and a plain
    // pointer to it is no longer valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    modWinUtil::ShowHourglass();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    buildToolbar();
    layout->addWidget(pnlUp);
    tabPrev = new QTabWidget(this);
    tabPrev->setObjectName(QStringLiteral("tabPrev"));
    // The callback lets the panel ask which document is shown whenever it needs to know, since
    // that changes while the window is open.
    m_settings = new PreviewSettingsPanel(m_tables, m_dialogs,
                                          [this] { return m_doc.documentName() == MapDocumentName; }, tabPrev);
    buildPreviewPanel();
    tabPrev->addTab(m_settings, QString());
    tabPrev->addTab(pnlPrev, QString());
    layout->addWidget(tabPrev, 1);
    // The window opens on the settings tab. These four buttons act on a finished document, so
    // tabPrev_Click() shows them with the preview tab.
    for (QToolButton* b : {BtnSaveDoc, BtnLoadDoc, BtnSavePic, BtnStampa})
        b->hide();
    // Connected after the tabs are added: QTabWidget emits currentChanged for the first tab it
    // receives, and tabPrev_Click() is not meant to run for that.
    connectControls();

    // The empty name means that no document has been built yet; tabPrev_Click() then builds one
    // without asking.
    m_doc.setDocumentName(QString());
    loadFromMap();
    RefreshLanguage();
    cmbPercent->setCurrentIndex(kStartPercent);
    cmbZoomMode->setCurrentIndex(kStartZoomMode);
    // The handlers are called by hand, because setting an index from code does not emit the
    // activated signal they are connected to.
    cmbPercent_Click();
    cmbZoomMode_Click();
    // Uses the view that loadFromMap() filled in. Placed flags alone are not enough: they must
    // also be shown.
    m_settings->load(m_tables.view.percentOrValue || (m_tables.view.flagsActive && m_tables.view.flagsPlaced),
                     modGeoMap::gPrintMapKind);
    // The larger value wins in each direction: a size hint of 600 x 300 gives 600 x 440, so long
    // texts still get their room.
    resize(sizeHint().expandedTo(QSize(kWidth, kHeight)));
    modFormUtility::CenterForm(this);
    modWinUtil::ResetPointer();
}

frmPrintPreview::~frmPrintPreview() = default;

void frmPrintPreview::buildToolbar()
{
    pnlUp = new QFrame(this);
    pnlUp->setObjectName(QStringLiteral("pnlUp"));
    pnlUp->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(pnlUp);
    row->setContentsMargins(2, 2, 2, 2);
    QStyle* s = style();
    BtnSaveDoc = toolButton(pnlUp, QStringLiteral("BtnSaveDoc"), s->standardIcon(QStyle::SP_DialogSaveButton));
    BtnLoadDoc = toolButton(pnlUp, QStringLiteral("BtnLoadDoc"), s->standardIcon(QStyle::SP_DialogOpenButton));
    BtnSavePic = toolButton(pnlUp, QStringLiteral("BtnSavePic"), PreviewIcons::Icon(PreviewIcons::Picture::MapPicture));
    BtnStampa = toolButton(pnlUp, QStringLiteral("BtnStampa"), PreviewIcons::Icon(PreviewIcons::Picture::Print));
    BtnPageSetup = toolButton(pnlUp, QStringLiteral("BtnPageSetup"), PreviewIcons::Icon(PreviewIcons::Picture::PageSetup));
    BtnAnteprima = toolButton(pnlUp, QStringLiteral("BtnAnteprima"), s->standardIcon(QStyle::SP_TitleBarMaxButton));
    btnEsci = toolButton(pnlUp, QStringLiteral("btnEsci"), modToolbarIcons::ToolbarIcon(modToolbarIcons::Picture::Exit));
    for (QToolButton* b : {BtnSaveDoc, BtnLoadDoc, BtnSavePic, BtnStampa})
        row->addWidget(b);
    // The stretch keeps the document's buttons at the left and pushes page setup, enlarge and exit
    // to the right.
    row->addStretch(1);
    for (QToolButton* b : {BtnPageSetup, BtnAnteprima, btnEsci})
        row->addWidget(b);
    // The filter lets eventFilter() show a button's text in the status bar while the pointer is
    // over it.
    for (QToolButton* b : {BtnSaveDoc, BtnLoadDoc, BtnSavePic, BtnStampa, BtnPageSetup, BtnAnteprima, btnEsci})
        b->installEventFilter(this);
}

void frmPrintPreview::buildPreviewPanel()
{
    pnlPrev = new QWidget(tabPrev);
    pnlPrev->setObjectName(QStringLiteral("pnlPrev"));
    auto* column = new QVBoxLayout(pnlPrev);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    QStyle* s = style();
    BtnFirst = toolButton(pnlPrev, QStringLiteral("BtnFirst"), s->standardIcon(QStyle::SP_MediaSkipBackward));
    BtnIndietro = toolButton(pnlPrev, QStringLiteral("BtnIndietro"), s->standardIcon(QStyle::SP_MediaSeekBackward));
    BtnLast = toolButton(pnlPrev, QStringLiteral("BtnLast"), s->standardIcon(QStyle::SP_MediaSeekForward));
    BtnAvanti = toolButton(pnlPrev, QStringLiteral("BtnAvanti"), s->standardIcon(QStyle::SP_MediaSkipForward));
    for (QToolButton* b : {BtnFirst, BtnIndietro, BtnLast, BtnAvanti}) {
        b->setIconSize(QSize(16, 16));
        b->installEventFilter(this);
        bar->addWidget(b);
    }
    cmbZoomMode = new QComboBox(pnlPrev);
    cmbZoomMode->setObjectName(QStringLiteral("cmbZoomMode"));
    cmbPercent = new QComboBox(pnlPrev);
    cmbPercent->setObjectName(QStringLiteral("cmbPercent"));
    // The number is stored as item data, so the handlers need not parse the "%" text.
    for (int percent : printdoc::previewPercentages())
        cmbPercent->addItem(QString::number(percent) + QLatin1Char('%'), percent);
    bar->addSpacing(12);
    bar->addWidget(cmbZoomMode);
    bar->addWidget(cmbPercent);
    bar->addStretch(1);
    column->addLayout(bar);
    vp = new printdoc::PreviewView(pnlPrev);
    vp->setObjectName(QStringLiteral("vp"));
    // Set once: the document is rebuilt and loaded in place, so the view does not need another one
    // later.
    vp->setDocument(&m_doc);
    column->addWidget(vp, 1);
}

void frmPrintPreview::connectControls()
{
    connect(tabPrev, &QTabWidget::currentChanged, this, [this](int index) { tabPrev_Click(index); });
    // Only the orientation and the picture button follow the choice at once; the content waits for
    // the next build.
    connect(m_settings, &PreviewSettingsPanel::documentChosen, this, [this] {
        m_doc.setOrientation(m_settings->settings().orientation());
        BtnSavePic->setEnabled(m_settings->settings().savePictureEnabled());
    });
    connect(BtnFirst, &QToolButton::clicked, this, [this] { movePage(&firstPage); });
    connect(BtnIndietro, &QToolButton::clicked, this, [this] { movePage(&previousPage); });
    // The names mislead here: BtnLast goes to the next page and BtnAvanti to the last one. The
    // icons, tool tips and enabled states have to keep to the same pairing.
    connect(BtnLast, &QToolButton::clicked, this, [this] { movePage(&nextPage); });
    connect(BtnAvanti, &QToolButton::clicked, this, [this] { movePage(&lastPage); });
    // The activated signal comes from the user's choice only, so refilling a list or restoring its
    // index in code runs no handler.
    connect(cmbPercent, &QComboBox::activated, this, [this] { cmbPercent_Click(); });
    connect(cmbZoomMode, &QComboBox::activated, this, [this] { cmbZoomMode_Click(); });
    connect(BtnAnteprima, &QToolButton::clicked, this, [this] { BtnAnteprima_Click(); });
    connect(BtnPageSetup, &QToolButton::clicked, this, [this] { BtnPageSetup_Click(); });
    connect(BtnStampa, &QToolButton::clicked, this, [this] { BtnStampa_Click(); });
    connect(BtnSaveDoc, &QToolButton::clicked, this, [this] { BtnSaveDoc_Click(); });
    connect(BtnLoadDoc, &QToolButton::clicked, this, [this] { BtnLoadDoc_Click(); });
    connect(BtnSavePic, &QToolButton::clicked, this, [this] { BtnSavePic_Click(); });
    connect(btnEsci, &QToolButton::clicked, this, &QDialog::close);
    // However it closes (the exit button, the frame, Esc), the main window comes forward.
    connect(this, &QDialog::finished, this, [] { modStandard::BringMainToFront(); });
    // A shortcut belongs to its button and does not work while the button is hidden, so on the
    // settings tab these three do nothing.
    BtnStampa->setShortcut(QKeySequence::Print);
    BtnSaveDoc->setShortcut(QKeySequence::Save);
    BtnLoadDoc->setShortcut(QKeySequence::Open);
}

// The map as it was when the window opened: its values, its flags and its picture.
void frmPrintPreview::loadFromMap()
{
    const ProgramState& state = ProgramState::instance();
    m_tables.view.percentOrValue = state.isViewMode(ViewMode::PercentOrValue);
    m_tables.view.flagsActive = state.flagsActive();
    m_tables.view.flagsPlaced = !state.mapFlags().isEmpty();
    // Without a source the tables stay empty and the picture null, but the window still opens.
    if (!m_source)
        return;
    m_tables.values = m_source->areaValues();
    m_tables.flags = flagRows(
        state.mapFlags(), [this](const QString& button) { return m_source->areaDescription(button); },
        m_tables.view.flagsActive);
    m_mapPicture = m_source->mapPicture();
}

// The title is read when a document is built; one already built keeps the title it has.
void frmPrintPreview::TypeGraph(const QString& title) { m_title = title; }

void frmPrintPreview::RefreshLanguage()
{
    setWindowTitle(LoadText(51));
    tabPrev->setTabText(0, LoadText(54));
    tabPrev->setTabText(1, LoadText(51));
    m_settings->RefreshLanguage();
    const struct {
        QToolButton* button;
        int id;
    } tips[] = {{BtnSaveDoc, 62},  {BtnLoadDoc, 63},   {BtnSavePic, 64},  {BtnPageSetup, 66},
                {BtnAnteprima, 68}, {BtnStampa, 67},   {btnEsci, 74},     {BtnFirst, 71},
                {BtnIndietro, 72},  {BtnLast, 70},     {BtnAvanti, 69}};
    for (const auto& t : tips) {
        t.button->setToolTip(LoadText(t.id));
        // eventFilter() reads this property for the status bar.
        t.button->setProperty("Tag", LoadText(t.id));
    }
    // Clearing the list loses the choice, so its index is kept and set again. On the first call
    // the list is empty and the index is -1; the constructor then chooses the starting mode.
    const int mode = cmbZoomMode->currentIndex();
    cmbZoomMode->clear();
    // The positions of the items must match the values of printdoc::ZoomMode, because
    // cmbZoomMode_Click() casts the index to it. The percentage mode comes first.
    cmbZoomMode->addItem(LoadText(kTextPercentage));
    for (int i = 0; i < 5; ++i)
        cmbZoomMode->addItem(LoadText(kFirstZoomText + i));
    cmbZoomMode->setCurrentIndex(mode);
}

// ---- tabs and documents ----

void frmPrintPreview::tabPrev_Click(int index)
{
    // Tab 0 is the settings and tab 1 the preview, in the order the constructor adds them.
    const bool preview = index == 1;
    for (QToolButton* b : {BtnSaveDoc, BtnLoadDoc, BtnSavePic, BtnStampa})
        b->setVisible(preview);
    if (!preview)
        return;
    m_pageButtons = PageButtons::onPreviewShown();
    showPageButtons();
    // Building replaces the content of m_doc, so the user is asked first when a document is
    // already there.
    if (m_doc.documentName().isEmpty()) {
        GeneratePreview();
    } else if (modStandard::ShowUserMessage(LoadText(kTextRefresh), modStandard::vbYesNo | modStandard::vbQuestion,
                                            modStandard::ProductTitle) == modStandard::vbYes) {
        GeneratePreview();
    }
}

void frmPrintPreview::GeneratePreview()
{
    modWinUtil::ShowHourglass();
    // A failure is told once; the document stays as far as it got.
    PreviewErrors::Guarded([&] {
        // With no document chosen neither branch runs, and m_doc keeps its content.
        if (m_settings->settings().document() == PreviewSettings::MapDocument)
            buildMapDocument();
        else if (m_settings->settings().document() == PreviewSettings::DataDocument)
            buildDataDocument();
    });
    // Runs after a failed build too, so the view starts at the first page of whatever was built,
    // and the wait pointer set above is taken back.
    vp->firstPage();
    modWinUtil::ResetPointer();
}

void frmPrintPreview::buildMapDocument()
{
    const PreviewSettings& s = m_settings->settings();
    // Has to come before the rows are handed to the inputs below, or the document would show them
    // in the earlier order.
    s.orderForDocument(m_tables);
    MapDocumentInputs in;
    in.title = m_title;
    in.mapPicture = m_mapPicture;
    in.sourceStrip = PreviewPictures::sourceStrip();
    in.titleBanner = PreviewPictures::titleBanner();
    in.withTable = s.associatedData().checked;
    in.printKind = modGeoMap::gPrintMapKind;
    in.values = m_tables.values;
    in.flags = m_tables.flags;
    // Passed as a function, so that the builder can load a flag's picture when it needs one.
    in.flagPicture = &loadFlagPicture;
    in.texts = DocumentTexts::load();
    // Takes in.texts.comments, so the texts have to be loaded first.
    in.footText = footText(s.showFilter().checked, ProgramState::instance().activeFilter().FilterDescription,
                           s.comment(), in.texts.comments);
    in.styles = s.styles();
    // The titles' back colour goes to the view itself as well as to the document through the
    // styles.
    vp->setBackgroundColor(s.styles().backColor(DocumentPart::Titles));
    ::buildMapDocument(m_doc, in);
}

void frmPrintPreview::buildDataDocument()
{
    const PreviewSettings& s = m_settings->settings();
    DataDocumentInputs in;
    in.title = m_title;
    if (m_source) {
        // Read at each build, unlike the map's data, so the document follows the grid as it is
        // now.
        const GridTabSource tab = m_source->currentGridTab();
        const QList<DataColumn> columns = visibleColumns(tab.columns);
        // A tab that shows nothing has no query to run; the table then gets its columns and no
        // rows.
        if (tab.sql.isEmpty())
            in.table.columns = columns;
        else
            in.table = readDataTable(ProgramState::instance().localDatabase(), tab.sql, columns, tab.valueTotal);
        // Tab 0 is the customers tab; on the other tabs the switch has no effect on the fonts.
        in.smallFonts = tab.tab == 0 && tab.activeCustomers;
    }
    in.alternateRows = s.alternateRows().checked;
    in.texts = DocumentTexts::load();
    in.footText = footText(s.showFilter().checked, ProgramState::instance().activeFilter().FilterDescription,
                           s.comment(), in.texts.comments);
    in.styles = s.styles();
    ::buildDataDocument(m_doc, in);
}

// ---- the preview tab ----

void frmPrintPreview::movePage(PageMove (*step)(int, int, PageButtons))
{
    // The step function only computes; the view and the buttons change here. On page 3 of 3,
    // previousPage() returns page 2 with both forward buttons on.
    const PageMove move = step(vp->currentPage(), vp->pageCount(), m_pageButtons);
    vp->setCurrentPage(move.page);
    // Kept for the next move, because a step may pass some states on unchanged: previousPage()
    // leaves the backward buttons alone until it reaches page 1.
    m_pageButtons = move.buttons;
    showPageButtons();
}

void frmPrintPreview::showPageButtons()
{
    BtnFirst->setEnabled(m_pageButtons.first);
    BtnIndietro->setEnabled(m_pageButtons.previous);
    // BtnLast follows the "next" state and BtnAvanti the "last" one, as they are connected.
    BtnLast->setEnabled(m_pageButtons.next);
    BtnAvanti->setEnabled(m_pageButtons.last);
}

void frmPrintPreview::cmbPercent_Click()
{
    vp->setZoomPercent(cmbPercent->currentData().toInt());
}

void frmPrintPreview::cmbZoomMode_Click()
{
    const int mode = cmbZoomMode->currentIndex();
    // Back in percentage mode, the percentage that stands in the other list has to be applied
    // again.
    if (mode == int(printdoc::ZoomMode::Percentage))
        cmbPercent_Click();
    cmbPercent->setEnabled(mode == int(printdoc::ZoomMode::Percentage));
    // An index of -1, with nothing chosen, becomes 0 before the cast, so the view does not get a
    // value outside the modes.
    vp->setZoomMode(printdoc::ZoomMode(qBound(0, mode, int(printdoc::ZoomMode::Stretch))));
}

void frmPrintPreview::BtnAnteprima_Click()
{
    // The view is hidden while zoom and window size change, so that the steps in between are not
    // drawn.
    vp->hide();
    // The button switches between two fixed states, maximized at 100% and normal at 25%. A zoom
    // the user chose before is not restored.
    m_enlarged = !m_enlarged;
    // A zoom given as a percentage shows the page at that percentage.
    cmbPercent->setCurrentIndex(cmbPercent->findData(m_enlarged ? 100 : 25));
    cmbZoomMode->setCurrentIndex(int(printdoc::ZoomMode::Percentage));
    // Setting the two indexes ran no handler. In percentage mode this one call applies both the
    // percentage and the mode.
    cmbZoomMode_Click();
    if (m_enlarged)
        showMaximized();
    else
        showNormal();
    vp->show();
}

void frmPrintPreview::BtnPageSetup_Click()
{
    PreviewErrors::Guarded([&] {
        // The pages were laid out for the earlier setup, so the document is built again from the
        // settings, here without a question.
        if (m_dialogs.pageSetup(this, m_doc))
            GeneratePreview();
    });
}

void frmPrintPreview::BtnStampa_Click()
{
    if (m_doc.pageCount() == 0)
        return;
    QString preview = LoadText(191);
    // "&" marks the access key in a caption and would appear as a plain character in this text.
    preview.remove(QLatin1Char('&'));
    // "%1 / %2" is not filled in here; the placeholders are handed on as they are.
    const printdoc::PrintTexts texts{modStandard::ProductTitle, preview + QStringLiteral(" %1 / %2"), LoadText(279)};
    PreviewErrors::Guarded([&] { m_dialogs.print(this, m_doc, texts); });
}

void frmPrintPreview::BtnSaveDoc_Click()
{
    // An empty name means that nothing has been built, so there is nothing to save.
    if (m_doc.documentName().isEmpty())
        return;
    // The wait pointer once the file is chosen: the dialog keeps the user's own.
    const QString path = withSuffix(m_dialogs.fileName(this, PreviewDialogs::FileMode::Save, kDocumentFilter),
                                    QStringLiteral("orv"));
    if (path.isEmpty())
        return;
    modWinUtil::ShowHourglass();
    // The message appears only when the save went through; Guarded() has already told of a
    // failure.
    if (PreviewErrors::Guarded([&] { m_doc.save(path); }))
        modStandard::ShowUserMessage(QStringLiteral("DOCUMENTO SALVATO"), modStandard::vbInformation,
                                     modStandard::ProductTitle);
    modWinUtil::ResetPointer();
}

void frmPrintPreview::BtnLoadDoc_Click()
{
    vp->update();
    const QString path = m_dialogs.fileName(this, PreviewDialogs::FileMode::Open, kDocumentFilter);
    if (path.isEmpty())
        return;
    modWinUtil::ShowHourglass();
    // A file that cannot be read is told, and the document shown stays.
    PreviewErrors::Guarded([&] { m_doc.load(path); });
    modWinUtil::ResetPointer();
}

void frmPrintPreview::BtnSavePic_Click()
{
    // Only the map document has a picture to save. The file gets the map as it was when the window
    // opened, not the printed page with its strip and banner.
    if (m_doc.documentName() != MapDocumentName)
        return;
    const QString path = withSuffix(m_dialogs.fileName(this, PreviewDialogs::FileMode::Save, kPictureFilter),
                                    QStringLiteral("bmp"));
    if (path.isEmpty())
        return;
    modWinUtil::ShowHourglass();
    PreviewErrors::Guarded([&] {
        // Written beside the old file and renamed over it, so a failure keeps it.
        QSaveFile file(path);
        QImageWriter writer(&file, "bmp");
        // The tests stop at the first failure, and commit() comes last because it puts the new
        // file in place. Without it QSaveFile drops what was written. A null picture makes write()
        // fail, so it ends in the same error.
        if (!file.open(QIODevice::WriteOnly) || !writer.write(m_mapPicture) || !file.commit())
            throw platform::Error(75, QStringLiteral("The picture could not be written to %1").arg(path), kFormName);
    });
    modWinUtil::ResetPointer();
}

// ---- frame ----

void frmPrintPreview::changeEvent(QEvent* event)
{
    // On activation the comment has the keyboard, when it can take it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_settings->TxtComment->isEnabled()
        && m_settings->TxtComment->isVisible())
        m_settings->TxtComment->setFocus();
    // The base class has to see the event in every case, whether or not the comment took the
    // keyboard.
    QDialog::changeEvent(event);
}

bool frmPrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Widgets without a "Tag" are passed over; RefreshLanguage() gives one to each button that has
    // this filter.
    if (event->type() == QEvent::Enter && watched->property("Tag").isValid())
        modStandard::SetStatusText(watched->property("Tag").toString());
    // The event is only looked at, not consumed, so the button still reacts to the pointer.
    return QDialog::eventFilter(watched, event);
}

// Tells the form registry how to create the preview and frmSetupGrid. The main window is looked up
// when a form is created and not here, so it need not exist yet at registration.
void RegisterPreview()
{
    // Owned by the main window, so that they stay above it when a message brings it
    // to the front.
    const auto main = [] { return modFormUtility::FindForm(QStringLiteral("frmMain")); };
    modFormRegistry::RegisterForm(kFormName, modFormRegistry::FormKind::Dialog, [main] {
        return new frmPrintPreview(std::make_unique<MapPreviewSource>(), main());
    });
    modFormRegistry::RegisterForm(QStringLiteral("frmSetupGrid"), modFormRegistry::FormKind::Dialog,
                                  [main] { return new frmSetupGrid(main()); });
}
