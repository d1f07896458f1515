/*
 * Edits one customer in text boxes plus a sub-region combo and writes it through
 * modCustomerRecords. The recordset pointer given to the constructor fixes the mode: null inserts
 * a customer, otherwise the current record fills the boxes and is later handed to ModifyCustomer.
 * That recordset must therefore outlive the window and stay on the same record while it is open. A
 * box's index is also its index in rec::Fields() and rec::Values, so the three must keep one
 * order. BtnSalva_Click closes the window only when the result is Saved; other outcomes leave the
 * entries for correction.
 */
#include "frmModifyAnag.h"

#include "ProgramState.h"
#include "modCustomerRecords.h"


#include <modMain.h>
#include <modResource.h>
#include <modSlotGuard.h>
#include <modStandard.h>
#include <modFormUtility.h>

#include <localdb/Database.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using modResource::LoadText;
using namespace modStandard;
namespace rec = modCustomerRecords;

frmModifyAnag::frmModifyAnag(localdb::TableRecordset* listRecordset, QWidget* parent)
    : QDialog(parent), m_list(listRecordset), m_newRecord(!listRecordset)
{
    setObjectName(QStringLiteral("frmModifyAnag"));
    setModal(true);
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < rec::kFieldCount; ++i) {
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("txtCustomer_%1").arg(i));
        // Without a positive maxLength the box keeps QLineEdit's own limit.
        if (rec::Fields()[size_t(i)].maxLength > 0)
            box->setMaxLength(rec::Fields()[size_t(i)].maxLength);
        auto* label = new QLabel;
        label->setBuddy(box);
        // Boxes 0 to 9 on the left, 10 to 19 on the right.
        const int row = i % 10, col = i < 10 ? 0 : 2;
        // Each field takes two grid columns, label then box: field 13 lands in row 3, label in
        // column 2 and box in column 3.
        layout->addWidget(label, row, col);
        layout->addWidget(box, row, col + 1);
        m_boxes[size_t(i)] = box;
        m_labels[size_t(i)] = label;
    }
    m_subRegion = new QComboBox;
    m_subRegion->setObjectName(QStringLiteral("cmbSubRegion"));
    // Slot 20 lies past the text fields and holds the sub-region's label, so the loops over
    // kFieldCount don't reach it.
    m_labels[20] = new QLabel;
    layout->addWidget(m_labels[20], 10, 0);
    layout->addWidget(m_subRegion, 10, 1);
    m_save = new QPushButton;
    m_save->setObjectName(QStringLiteral("BtnSalva"));
    m_exit = new QPushButton;
    m_exit->setObjectName(QStringLiteral("btnEsci"));
    layout->addWidget(m_save, 11, 2);
    layout->addWidget(m_exit, 11, 3);
    // Tab runs down the left column, then to the combo beneath it, and only then to boxes 10 to
    // 19.
    for (int i = 0; i < 9; ++i)
        setTabOrder(m_boxes[size_t(i)], m_boxes[size_t(i + 1)]);
    setTabOrder(m_boxes[9], m_subRegion);
    setTabOrder(m_subRegion, m_boxes[10]);
    for (int i = 10; i < 19; ++i)
        setTabOrder(m_boxes[size_t(i)], m_boxes[size_t(i + 1)]);
    connect(m_save, &QPushButton::clicked, this, [this] { modSlotGuard::Reported([this] { BtnSalva_Click(); }); });
    connect(m_exit, &QPushButton::clicked, this, [this] { btnEsci_Click(); });

    RefreshLanguage();
    modSlotGuard::Reported([this] {
        // The combo must be filled first, because the record's sub-region is looked up among its
        // entries further down.
        LoadSubRegionList();
        const int mode = m_newRecord ? 591 : 590;
        setWindowTitle(ProductTitle + QStringLiteral(" - ") + LoadText(mode));
        // A new customer keeps blank boxes and the first sub-region, which LoadSubRegionList has
        // selected.
        if (m_newRecord)
            return;
        const rec::Values values = rec::RecordValues(*m_list);
        for (int i = 0; i < rec::kFieldCount; ++i)
            m_boxes[size_t(i)]->setText(values[size_t(i)]);
        // A sub-region missing from the list stays unchosen, so saving keeps it.
        QStringList entries;
        for (int i = 0; i < m_subRegion->count(); ++i)
            entries << m_subRegion->itemText(i);
        m_subRegion->setCurrentIndex(
            rec::FindSubRegion(entries, m_list->value(QStringLiteral("fSubRegion_cd")).toString()));
    });
    modFormUtility::CenterForm(this);
}

void frmModifyAnag::RefreshLanguage()
{
    for (int i = 0; i < rec::kFieldCount; ++i)
        m_labels[size_t(i)]->setText(rec::FieldCaption(i));
    m_labels[20]->setText(modMain::CommonTexts[20]);
    m_save->setText(LoadText(222));
    m_exit->setText(LoadText(213));
}

void frmModifyAnag::LoadSubRegionList()
{
    const QStringList entries = rec::SubRegionEntries(ProgramState::instance().localDatabase());
    // Without entries the combo is left as it was; on the first call that means empty, with
    // nothing chosen.
    if (entries.isEmpty())
        return;
    m_subRegion->clear();
    m_subRegion->addItems(entries);
    m_subRegion->setCurrentIndex(0);
}

void frmModifyAnag::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_boxes[0]->setFocus();
}

void frmModifyAnag::BtnSalva_Click()
{
    rec::Values values;
    for (int i = 0; i < rec::kFieldCount; ++i)
        values[size_t(i)] = m_boxes[size_t(i)]->text();
    // No choice gives a null string; this is how a sub-region missing from the list reaches
    // ModifyCustomer.
    const QString subRegion = m_subRegion->currentIndex() >= 0 ? rec::EntryCode(m_subRegion->currentText()) : QString();
    rec::SaveResult result;
    try {
        result = m_newRecord ? rec::InsertCustomer(ProgramState::instance().localDatabase(), values, subRegion, modMain::CountryCode)
                             : rec::ModifyCustomer(ProgramState::instance().localDatabase(), *m_list, values, subRegion);
    } catch (const platform::Error& e) {
        localdb::clearErrors();
        ShowUserMessage(QString::number(e.number()) + QLatin1Char(' ') + e.description(), vbCritical, ProductTitle);
        return;
    }
    switch (result) {
    case rec::SaveResult::BlankCode:
    case rec::SaveResult::BlankCompany:
        // Both blank cases share one message; the focus tells them apart, going to box 0 for the
        // code and box 1 for the company.
        ShowUserMessage(LoadText(592), vbExclamation, ProductTitle);
        m_boxes[result == rec::SaveResult::BlankCode ? 0 : 1]->setFocus();
        return;
    case rec::SaveResult::Duplicate:
        // A fixed text in every language.
        ShowUserMessage(QStringLiteral("Il Cliente esiste gia' in anagrafica"), vbCritical, ProductTitle);
        return;
    case rec::SaveResult::Saved:
        ShowUserMessage(LoadText(m_newRecord ? 594 : 593), vbExclamation, ProductTitle);
        // The only path that ends as accepted, so the dialog result tells the caller whether a
        // record was saved.
        accept();
        return;
    }
}

void frmModifyAnag::btnEsci_Click() { reject(); }
