#pragma once
// The geographic link list: search, insert, modify and delete links. Every change
// goes straight into tCustomSubRegion; the editor works on the current row.
#include "modGeoLink.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QTableWidget;

class frmManageGeoLink : public QDialog {
    Q_OBJECT
public:
    explicit frmManageGeoLink(QWidget* parent = nullptr);

    Q_INVOKABLE void RefreshLanguage();
    // The current row; empty before the first search or with an empty result.
    std::optional<modGeoLink::Link> CurrentLink() const;
    // Runs the current search again (nothing before the first search), keeping the
    // row of the given link current when it is listed.
    void Requery(const std::optional<modGeoLink::Link>& keep = std::nullopt);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void search();
    void openEditor(bool newRecord);
    void deleteCurrent();
    void fill(const QList<modGeoLink::Link>& links);

    QLabel* m_lblField[2];
    QLineEdit* m_txtSearch[2];
    QTableWidget* m_grid;
    QLabel* m_lblRow;
    class QPushButton* m_btn[5];
    QList<modGeoLink::Link> m_links;
    bool m_searched = false;
    QString m_country, m_area; // the search last run
};
