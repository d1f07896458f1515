#pragma once
// The report dialog: the nine reports to tick, the fiscal year (or all years, which
// only exports), the output (a report window, the printer, the export window), the
// filter line shown or not, the active-filter button and the printer choice. Print
// runs every ticked report (modReport::RunReports); the dialog is its site.
#include <ReportRun.h>

#include <printdoc/DocumentPrinter.h>

#include <QDialog>

#include <array>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;
class frmReportWindow;

class frmReport : public QDialog, private modReport::ReportSite {
    Q_OBJECT
public:
    explicit frmReport(QWidget* parent = nullptr);
    ~frmReport() override;

    // Captions, tool tips and formula texts in the current language.
    Q_INVOKABLE void RefreshLanguage();
    // Runs every ticked report; failures are reported and end the run.
    Q_INVOKABLE void RunReports();
    // Reports 0 and 2 only when a sell-out free field holds data.
    Q_INVOKABLE void CheckDataSource();

    void chkReport_Click(int Index, bool value);
    void CMBFiscalYear_Click();
    void btnConfig_Click();
    void btnActiveFilter_Click();

    QCheckBox* chkReport(int index) const { return m_reports[size_t(index)]; }
    QComboBox* CMBFiscalYear() const { return m_fiscalYear; }
    QRadioButton* optWindow() const { return m_window; }
    QRadioButton* optPrinter() const { return m_printerOption; }
    QRadioButton* optExport() const { return m_export; }
    QCheckBox* SSChkShowFilter() const { return m_showFilter; }
    QPushButton* btnActiveFilter() const { return m_activeFilter; }
    QToolButton* btnConfig() const { return m_config; }
    QToolButton* btnPrint() const { return m_print; }
    QToolButton* btnClose() const { return m_close; }
    printdoc::DocumentPrinter& printer() { return m_printer; }
    // The report windows open, oldest first.
    QList<frmReportWindow*> reportWindows() const;

private:
    void BuildSQLWhereAllPeriods() override;
    void ShowReport(std::unique_ptr<printdoc::Document> document, const QString& title) override;
    void PrintReport(const printdoc::Document& document, const QString& title) override;
    void ExportReport(QAbstractItemModel& rows, const QString& caption) override;

    void FillFiscalYears();
    modReport::ReportOutput Output() const;

    modReport::ReportTexts m_texts;
    printdoc::DocumentPrinter m_printer;
    std::array<QCheckBox*, modReport::ReportCount> m_reports{};
    QComboBox* m_fiscalYear = nullptr;
    QRadioButton* m_window = nullptr;
    QRadioButton* m_printerOption = nullptr;
    QRadioButton* m_export = nullptr;
    QCheckBox* m_showFilter = nullptr;
    QPushButton* m_activeFilter = nullptr;
    QToolButton* m_config = nullptr;
    QToolButton* m_print = nullptr;
    QToolButton* m_close = nullptr;
    QGroupBox* m_reportsFrame = nullptr;
    QGroupBox* m_outputFrame = nullptr;
    QGroupBox* m_yearFrame = nullptr;
};

// Hands the report dialog to the shell; once, before the start-up.
void RegisterReports();
