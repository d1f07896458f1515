/*
 * Builds a properties dialog with nothing to edit: the sheet puts one page of fixed text in a tab,
 * titled by the page's static caption(), above OK and Cancel buttons that only close the dialog
 * with an accepted or rejected result.
 */
#include "CQuennaPropPage.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

CQuennaPropPage::CQuennaPropPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CQuennaPropPage"));
    auto* text = new QLabel(tr("QUENNA32 button-panel control.\n\n"
                               "Its forms, buttons and pictures are set by the host\n"
                               "and by the scripts it loads; this page has nothing to change."),
                            this);
    text->setObjectName(QStringLiteral("staticText"));
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    // The stretch takes up spare height, so the text stays at the top when the dialog grows.
    layout->addStretch();
}

QString CQuennaPropPage::caption() { return tr("General"); }

CQuennaPropSheet::CQuennaPropSheet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Quenna Control Properties"));
    auto* tabs = new QTabWidget(this);
    // Qt's parent chain owns the page, so nothing here deletes it.
    tabs->addTab(new CQuennaPropPage(tabs), CQuennaPropPage::caption());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    setMinimumSize(360, 220);
}
