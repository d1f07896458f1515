#pragma once
// The table and query chooser: a table or view of the side's database, a SELECT for a
// source, or for a destination a new table made from the source's columns. A thin view
// over TableChooser.
#include "TableChooser.h"
#include "dravello_export.h"

#include <QDialog>
#include <array>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace Dravello {

class DRAVELLO_EXPORT frmTabelle : public QDialog {
    Q_OBJECT
public:
    // side: SourceSide or DestinationSide; its schema is open.
    frmTabelle(int side, QWidget* parent = nullptr);

    static TableChooserResult run(QWidget* parent, int side);
    const TableChooserResult& result() const { return m_chooser.result(); }

    QLabel* label1;
    std::array<QToolButton*, 2> ribSelection; // Table, Query
    QListWidget* List1;
    QPlainTextEdit* txtScript;
    QPushButton *cmdSeleziona, *cmdAnnulla;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ribSelection_Click(int index);
    void subTable();
    void ShowQueryView();
    void cmdSeleziona_Click();
    void finish(const TableChooser::Outcome& o);

    TableChooser m_chooser;
};

} // namespace Dravello
