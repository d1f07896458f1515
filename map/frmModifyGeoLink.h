#pragma once
// The editor of one geographic link: inserts links onto an area found by a search
// (several in a row) or changes the list window's current link.
#include "modGeoLink.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class frmManageGeoLink;

// Typed letters become capitals (codes are).
void UpperCaseAsTyped(QLineEdit* edit);

class frmModifyGeoLink : public QDialog {
    Q_OBJECT
public:
    // list: the link list whose current row is modified and which is requeried
    // after an insert; may be null in insert mode.
    frmModifyGeoLink(frmManageGeoLink* list, bool insert, QWidget* parent = nullptr);

    Q_INVOKABLE void RefreshLanguage();
    // Save as the button does: true when the link was written.
    bool Save();

    // For tests and the list window.
    QLineEdit* linkBox(int index) const { return m_txtlink[index]; }
    QListWidget* resultList() const { return m_listSearch; }
    void SearchAreas();

private:
    void prepareInsert();
    void prepareModify();
    void chooseArea();
    // True when the pair is refused (the message is shown, the box focused).
    bool invalidLinkData(QLineEdit* nation, QLineEdit* link);
    bool insertLink();
    bool modifyLink();

    frmManageGeoLink* m_list;
    bool m_insert;
    modGeoLink::Link m_old;
    QWidget* m_pnInsert;
    QWidget* m_pnInsert2;
    QWidget* m_pnModify;
    QLabel* m_lblSearch[3];
    QLineEdit* m_txtSearch[2];
    QComboBox* m_cmbSearch;
    QListWidget* m_listSearch;
    QLabel* m_lblRow;
    QLabel* m_lblInfo[3];
    QLabel* m_lblLink[5];
    QLineEdit* m_txtlink[5];
    QPushButton* m_btn[3];
    QList<modGeoLink::Area> m_areas;
};
