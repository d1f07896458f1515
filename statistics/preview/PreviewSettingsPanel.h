#pragma once
// The settings tab of the print preview (pnlSettings): which document to build and
// its options, the order of the map's table, and the four part styles with their
// floating panel (pnlFeature) and its colour and font dialogs. It shows
// PreviewSettings, which it owns, and hands every click to it.
#include "PreviewDialogs.h"
#include "PreviewSettings.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class PreviewSettingsPanel : public QWidget {
    Q_OBJECT
public:
    // tables: the window's, reordered by the order list; mapDocumentShown: whether the
    // preview holds the map document now (the font rule of the titles).
    PreviewSettingsPanel(MapTables& tables, PreviewDialogs& dialogs, std::function<bool()> mapDocumentShown,
                         QWidget* parent = nullptr);

    const PreviewSettings& settings() const { return m_settings; }
    // The window's load.
    void load(bool associatedDataAllowed, int printKind);
    void RefreshLanguage();

    // ---- controls, under their names ----
    QGroupBox* SSFramePrew = nullptr;
    std::array<QRadioButton*, 2> Opt{};
    QCheckBox* SSCkDatiGenerali = nullptr;
    QFrame* SSFrameOrder = nullptr;
    QComboBox* ComboOrder = nullptr;
    std::array<QRadioButton*, 2> OptOrd{};
    QCheckBox* SSCheckFiltri = nullptr;
    QCheckBox* chkComment = nullptr;
    QPlainTextEdit* TxtComment = nullptr;
    QGroupBox* frmImpoDoc = nullptr;
    std::array<QLabel*, DocumentPartCount> lblDocumentPart{};
    std::array<QLabel*, DocumentPartCount> LblEsempio{};
    std::array<QToolButton*, DocumentPartCount> btnDParts{};
    QFrame* pnlFeature = nullptr;
    QGroupBox* frmFeatures = nullptr;
    std::array<QPushButton*, 2> btnColor{};
    QPushButton* btnFonts = nullptr;
    QCheckBox* chkAlternate = nullptr;

signals:
    // Opt(0) or Opt(1) was chosen: the orientation and the picture button follow.
    void documentChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDocumentFrame();
    void buildPartsFrame();
    void buildFeaturePanel();
    void connectControls();
    void chooseColour(int button);
    void chooseFont();
    // The controls from m_settings.
    void showSettings();
    void fillOrderList();

    PreviewSettings m_settings;
    MapTables& m_tables;
    PreviewDialogs& m_dialogs;
    std::function<bool()> m_mapDocumentShown;
};
