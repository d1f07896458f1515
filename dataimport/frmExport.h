#pragma once
// The export window: the rows a caller's grid shows, in its visible columns, to a
// text file, a workbook, a Lotus sheet or a new database, chosen in a save dialog.
// Modal, made afresh for each opening and deleted when it closes.
//
// A caller (see modDataImportWindows.h for the registration):
//   QWidget* w = modFormRegistry::FormInstance("frmExport");
//   w->setProperty("objTDBGrid", QVariant::fromValue<QObject*>(view));   // its visible columns, as shown
//   w->setProperty("objRecordsetSql", sql);     // the rows: a SELECT on the local database,
//   // or w->setProperty("objRowModel", QVariant::fromValue<QObject*>(model)); rows already computed
//   w->setProperty("strTableName", "EXPORT");
//   w->setProperty("bPercentageColumn", true);  // the grid's last column is a share of the total
//   modFormRegistry::ShowFormModal("frmExport");
//
// The export itself is ExportEngine's; this window chooses the type and the file,
// asks before replacing a file, shows the progress and says how it went (850/851).
// While it runs, Exit (or Esc, or closing the window) cancels it and closes the
// window; nothing is left under the chosen name.
#include "ExportEngine.h"
#include "ExportFileType.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmExport : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QObject* objTDBGrid READ objTDBGrid WRITE setObjTDBGrid)
    Q_PROPERTY(QString objRecordsetSql MEMBER m_sql)
    Q_PROPERTY(QObject* objRowModel READ objRowModel WRITE setObjRowModel)
    Q_PROPERTY(QString strTableName MEMBER m_tableName)
    Q_PROPERTY(bool bPercentageColumn MEMBER m_percentageColumn)

public:
    explicit frmExport(QWidget* parent = nullptr);

    // The save dialog: the name chosen for a file of this type, "" when the user
    // cancelled. The window asks itself before a file is replaced. Tests put their
    // own in place; returns the one before (an empty function: the file dialog).
    using SaveFileChooser = std::function<QString(QWidget* parent, const ExportFileTypeInfo& type)>;
    static SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser);

    QObject* objTDBGrid() const { return m_grid; }
    void setObjTDBGrid(QObject* grid) { m_grid = grid; }
    QObject* objRowModel() const { return m_rowModel; }
    void setObjRowModel(QObject* model) { m_rowModel = model; }

    ExportFileType fileType() const { return m_fileType; }
    bool isExporting() const { return m_exporting; }

    void optTypeFile_Click(int index);
    void cmdExport_Click();
    void cmdExit_Click();

    // The controls, under their names. frmExpRep (with lblDescReport) shows which
    // report is exported: hidden unless a caller shows it.
    QGroupBox* frmExpRep = nullptr;
    QLabel* lblDescReport = nullptr;
    QGroupBox* fraOption = nullptr;
    std::array<QRadioButton*, 7> optTypeFile{};
    QProgressBar* Indicatore = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    // The save dialog until a name is chosen that is new or may be replaced; "" when
    // the user gave up.
    QString ChooseTarget();
    ExportResult RunExport(const QString& fileName);
    ExportRequest BuildRequest(const QString& fileName) const;
    bool UpdateProgress(int done, int total);
    void SetExporting(bool exporting);

    QPointer<QObject> m_grid;
    QPointer<QObject> m_rowModel;
    QString m_sql;
    QString m_tableName;
    bool m_percentageColumn = false;
    ExportFileType m_fileType = ExportFileType::Excel80;
    bool m_exporting = false;
    bool m_cancelRequested = false;
};
