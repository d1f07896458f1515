#pragma once
// frmPrintPreview: the modal window in which the user composes a document of the map
// window (the map document "Grafica" or the data document "Dati"), looks at it,
// prints it and saves or reloads it. Two tabs: the settings (PreviewSettingsPanel)
// and the preview of the document with its page and zoom controls; a toolbar above
// them. The map window opens it from its print command after TypeGraph.
//
// What it shows is taken once, when it opens: the map's picture, values and flags
// (through its PreviewSource and the program's state). Documents are built only when
// the preview tab is shown and after an accepted page set-up.
#include "MapTables.h"
#include "PageButtons.h"
#include "PreviewDialogs.h"

#include <printdoc/Document.h>
#include <printdoc/DocumentPrinter.h>

#include <QDialog>
#include <QImage>

#include <memory>

class PreviewSettingsPanel;
class PreviewSource;
class QComboBox;
class QFrame;
class QTabWidget;
class QToolButton;
namespace printdoc {
class PreviewView;
}

class frmPrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintPreview(std::unique_ptr<PreviewSource> source, QWidget* parent = nullptr);
    ~frmPrintPreview() override;

    // ---- the public surface, callable by name ----
    // The title of the view, printed under the map; set before the window is shown.
    Q_INVOKABLE void TypeGraph(const QString& title);
    Q_INVOKABLE void RefreshLanguage();

    QString title() const { return m_title; }
    const printdoc::Document& document() const { return m_doc; }
    const MapTables& tables() const { return m_tables; }
    PreviewSettingsPanel* settingsPanel() const { return m_settings; }
    // Tests answer the dialogs.
    PreviewDialogs& dialogs() { return m_dialogs; }

    // ---- controls, under their names ----
    QFrame* pnlUp = nullptr;
    QToolButton* BtnSaveDoc = nullptr;
    QToolButton* BtnLoadDoc = nullptr;
    QToolButton* BtnSavePic = nullptr;
    QToolButton* BtnStampa = nullptr;
    QToolButton* BtnPageSetup = nullptr;
    QToolButton* BtnAnteprima = nullptr;
    QToolButton* btnEsci = nullptr;
    QTabWidget* tabPrev = nullptr;
    QWidget* pnlPrev = nullptr;
    QToolButton* BtnFirst = nullptr;
    QToolButton* BtnIndietro = nullptr;
    QToolButton* BtnLast = nullptr;
    QToolButton* BtnAvanti = nullptr;
    QComboBox* cmbZoomMode = nullptr;
    QComboBox* cmbPercent = nullptr;
    printdoc::PreviewView* vp = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbar();
    void buildPreviewPanel();
    void connectControls();
    void loadFromMap();

    void tabPrev_Click(int index);
    void GeneratePreview();
    void buildMapDocument();
    void buildDataDocument();
    void movePage(PageMove (*step)(int, int, PageButtons));
    void showPageButtons();
    void cmbPercent_Click();
    void cmbZoomMode_Click();
    void BtnAnteprima_Click();
    void BtnPageSetup_Click();
    void BtnStampa_Click();
    void BtnSaveDoc_Click();
    void BtnLoadDoc_Click();
    void BtnSavePic_Click();

    std::unique_ptr<PreviewSource> m_source;
    QString m_title;
    MapTables m_tables;
    QImage m_mapPicture; // Pic: the map when the window opened
    printdoc::Document m_doc;
    printdoc::DocumentPrinter m_printer;
    PreviewDialogs m_dialogs;
    PreviewSettingsPanel* m_settings = nullptr;
    PageButtons m_pageButtons;
    bool m_enlarged = false;
};

// Hands the print preview and the grid's column set-up to the shell; once, at start.
void RegisterPreview();
