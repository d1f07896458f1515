#pragma once
// The data-import window: customer and sell-out files brought in, free fields
// renamed, geographic links kept. Modal, made afresh for each opening.
//
//   modFormRegistry::ShowFormModal("frmDataImport");   // the main window's import button
//
// Each import button asks Orvalis.ini which transfer component copies the file into
// the staging table (ImportRoadSetting): the text-import control hosted here
// (WizImp1) or Dravello's data-transfer wizard. The runs themselves are the import
// core's (TextImportRoad, WizardRoad); this window shows what they report. A check
// that refuses the file turns the window into its error view: the refused rows,
// their number, Print and Exit.
#include "ImportSite.h"

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TransferWizard;
class WizImp;

namespace printdoc {
class Document;
}

class frmDataImport : public QDialog, private ImportSite {
    Q_OBJECT
public:
    explicit frmDataImport(QWidget* parent = nullptr);
    ~frmDataImport() override;

    Q_INVOKABLE void RefreshLanguage();

    // One press of btnImp: 0 customers, 1 sell-out, 2 and 3 rename the free fields
    // of either, 4 the geographic links.
    void btnImp_Click(int index);
    void btnPrint_Click();

    // The wizard road's wizard: Dravello's unless a test puts its own in place.
    // Returns the one before (nullptr: Dravello's).
    static TransferWizard* SetTransferWizard(TransferWizard* wizard);
    // How the error list is printed: the print dialog, then the printer, unless a
    // test puts its own in place. Returns the one before (empty: the print dialog).
    using ErrorListPrinter = std::function<void(QWidget* parent, const printdoc::Document& document)>;
    static ErrorListPrinter SetErrorListPrinter(ErrorListPrinter printer);

    bool isErrorView() const;

    // The import view.
    QWidget* SSFrame2 = nullptr;
    QGroupBox* SSFrame1 = nullptr;
    QGroupBox* fraRename = nullptr;
    QGroupBox* fraManageGeoLink = nullptr;
    std::array<QPushButton*, 5> btnImp{};
    std::array<QLabel*, 5> lblImp{};
    QPushButton* btnEsci = nullptr;
    // The error view.
    QWidget* pnShow = nullptr;
    QLabel* lblShow = nullptr;
    QListWidget* ListMancanti = nullptr;
    QLabel* lblRow = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnExit = nullptr;
    // The text-import control; it shows nothing of its own on the window.
    WizImp* WizImp1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int message(const QString& text, int style) override;
    void showErrorView(const StagingProblem& problem) override;
    void showWindow(const QString& name) override;
    void showRejectedLines() override;

    QGroupBox* addFrame(const QString& name, const std::initializer_list<int>& buttons);
};
