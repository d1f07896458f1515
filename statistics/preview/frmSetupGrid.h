#pragma once
// frmSetupGrid: the modal dialog in which the user chooses which columns of one of
// the map's grids are shown and in which order. The map sets TDBGridX (the grid's
// view) and GridName (its tab's caption) and shows it; Continue writes the order and
// the visibility into the grid's header, which the map saves with its layout.
#include "GridColumnSetup.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QAbstractItemView;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;

class frmSetupGrid : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QObject* TDBGridX READ gridObject WRITE setGrid)
    Q_PROPERTY(QString GridName READ gridName WRITE setGridName)
public:
    explicit frmSetupGrid(QWidget* parent = nullptr);

    QObject* gridObject() const;
    void setGrid(QObject* grid);
    QString gridName() const { return m_gridName; }
    void setGridName(const QString& name) { m_gridName = name; }

    const GridColumnSetup& setup() const { return m_setup; }

    // ---- controls, under their names ----
    QLabel* Label1 = nullptr;
    QGroupBox* frmFields = nullptr;
    QListWidget* lstColumns = nullptr;
    std::array<QToolButton*, 2> Switch{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetupGridTexts();
    void LoadGridColumns();
    void ApplyGridColumns();
    void showEntries();
    void Switch_Click(int index);
    void cmdOK_Click();

    QPointer<QTableView> m_grid;
    QString m_gridName;
    GridColumnSetup m_setup;
    bool m_loaded = false;
};
