#pragma once
// The control's one property page, "General": a static text, no property bound.
// CQuennaCtrl::ShowPropertyPages (the Properties verb a host offers) shows it
// in a property sheet.
#include "quenna32_export.h"

#include <QDialog>
#include <QWidget>

class QUENNA32_EXPORT CQuennaPropPage : public QWidget {
    Q_OBJECT
public:
    explicit CQuennaPropPage(QWidget* parent = nullptr);
    // The page's caption, as its tab shows it.
    static QString caption();
};

// The sheet of the control's property pages: one tab per page, OK and Cancel.
class QUENNA32_EXPORT CQuennaPropSheet : public QDialog {
    Q_OBJECT
public:
    explicit CQuennaPropSheet(QWidget* parent = nullptr);
};
