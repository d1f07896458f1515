#include "frmChooseStat.h"

#include "frmActiveFilter.h"
#include "modFormUtility.h"
#include "modMain.h"
#include "modResource.h"
#include "modSlotGuard.h"
#include "modStandard.h"
#include "modWinUtil.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

using modResource::LoadText;

namespace {

const QString kFormName = QStringLiteral("frmChooseStat");
constexpr int kGeography = 0, kProduct = 1, kPeriod = 2, kSelloutFields = 3, kCustomerFields = 4;
// The dimension frames from left to right.
constexpr int kColumnOrder[] = {kGeography, kCustomerFields, kProduct, kPeriod, kSelloutFields};
constexpr int kOptionCount[] = {5, 4, 3, 0, 0};

// Captions: interface texts, or geographic texts for the geographic options.
constexpr int kGeoOptionTexts[] = {6, 12, 7, 8, 9};
constexpr int kProductTexts[] = {317, 318, 319, 631};
constexpr int kPeriodTexts[] = {320, 321, 322};
constexpr int kStatisticTexts[] = {303, 304, 305};
constexpr int kCommonValue = 21, kCommonQuantity = 22, kCommonNielsenArea = 18, kCommonRegion = 19;

QString statisticEntry(int index)
{
    return index < 3 ? LoadText(kStatisticTexts[index]) : LoadText(326) + LoadText(327);
}

StatisticChooser::NameTexts nameTexts()
{
    StatisticChooser::NameTexts t;
    for (int i = 0; i < StatisticChooser::kStatistics; ++i)
        t.entries[size_t(i)] = statisticEntry(i);
    t.percentHead = LoadText(326);
    t.percentTail = LoadText(327);
    return t;
}

QToolButton* pictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap picture)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(picture));
    b->setIconSize(QSize(28, 28));
    b->setAutoRaise(false);
    return b;
}

} // namespace

frmChooseStat::frmChooseStat(const StatisticInputs& inputs, const QList<ChooserArea>& nielsenAreas,
                             const QList<ChooserArea>& regions, const StatisticChoice& current, QWidget* parent)
    : QDialog(parent), m_chooser(inputs), m_current(current)
{
    modWinUtil::ShowHourglass();
    setObjectName(kFormName);
    setModal(true);
    buildLayout();
    fillAreaList(cmbNielsen, nielsenAreas);
    fillAreaList(cmbRegion, regions);
    RefreshLanguage();
    if (auto* filter = qobject_cast<frmActiveFilter*>(modFormUtility::FindForm(QStringLiteral("frmActiveFilter"))))
        filter->SetActiveFilterButton(btnActiveFilter);
    m_chooser.restoreChoices(current);
    showState();
    connectControls();
    adjustSize();
    modFormUtility::CenterForm(this);
    modWinUtil::ResetPointer();
}

void frmChooseStat::buildLayout()
{
    fraStat = new QGroupBox(this);
    fraStat->setObjectName(QStringLiteral("fraStat"));
    cmbStatistics = new QComboBox(fraStat);
    cmbStatistics->setObjectName(QStringLiteral("cmbStatistics"));
    for (int i = 0; i < StatisticChooser::kStatistics; ++i)
        cmbStatistics->addItem(QString());
    (new QVBoxLayout(fraStat))->addWidget(cmbStatistics);

    fraDimension = new QGroupBox(this);
    fraDimension->setObjectName(QStringLiteral("fraDimension"));
    auto* measures = new QHBoxLayout(fraDimension);
    for (int i = 0; i < 2; ++i) {
        optDimension[size_t(i)] = new QRadioButton(fraDimension);
        optDimension[size_t(i)]->setObjectName(QStringLiteral("optDimension_%1").arg(i));
        measures->addWidget(optDimension[size_t(i)]);
    }

    fraPerc = new QGroupBox(this);
    fraPerc->setObjectName(QStringLiteral("fraPerc"));
    txtPerc = new QLineEdit(fraPerc);
    txtPerc->setObjectName(QStringLiteral("txtPerc"));
    txtPerc->setMaximumWidth(90);
    txtPerc->installEventFilter(this);
    (new QVBoxLayout(fraPerc))->addWidget(txtPerc);

    auto* top = new QHBoxLayout;
    top->addWidget(fraStat, 2);
    top->addWidget(fraDimension, 2);
    top->addWidget(fraPerc, 1);

    fraGroupMain = new QGroupBox(this);
    fraGroupMain->setObjectName(QStringLiteral("fraGroupMain"));
    auto* columns = new QHBoxLayout(fraGroupMain);
    for (int group : kColumnOrder)
        columns->addWidget(buildGroupColumn(group, kOptionCount[group], fraGroupMain), 1);

    fraDetail = new QGroupBox(this);
    fraDetail->setObjectName(QStringLiteral("fraDetail"));
    cmbNielsen = new QComboBox(fraDetail);
    cmbNielsen->setObjectName(QStringLiteral("cmbNielsen"));
    cmbRegion = new QComboBox(fraDetail);
    cmbRegion->setObjectName(QStringLiteral("cmbRegion"));
    for (QComboBox* list : {cmbNielsen, cmbRegion})
        list->setMinimumWidth(220);
    auto* detail = new QHBoxLayout(fraDetail);
    detail->addWidget(cmbNielsen);
    detail->addWidget(cmbRegion);

    btnActiveFilter = new QToolButton(this);
    btnActiveFilter->setObjectName(QStringLiteral("btnActiveFilter"));
    btnActiveFilter->setCheckable(true);
    btnActiveFilter->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnActiveFilter->setMinimumHeight(40);
    cmdUndo = pictureButton(this, QStringLiteral("cmdUndo"), QStyle::SP_ArrowBack);
    cmdOK = pictureButton(this, QStringLiteral("cmdOK"), QStyle::SP_DialogApplyButton);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(fraDetail);
    bottom->addStretch(1);
    bottom->addWidget(btnActiveFilter);
    bottom->addWidget(cmdUndo);
    bottom->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraGroupMain, 1);
    layout->addLayout(bottom);
}

// A dimension's check box over the frame of its options; the free-field frames
// get one option per field that holds data.
QGroupBox* frmChooseStat::buildGroupColumn(int group, int options, QWidget* parent)
{
    auto* column = new QGroupBox(parent);
    column->setFlat(true);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(2, 2, 2, 2);
    chkGroup[size_t(group)] = new QCheckBox(column);
    chkGroup[size_t(group)]->setObjectName(QStringLiteral("chkGroup_%1").arg(group));
    layout->addWidget(chkGroup[size_t(group)]);
    QGroupBox* frame = new QGroupBox(column);
    frame->setObjectName(QStringLiteral("fraGroup_%1").arg(group));
    fraGroup[size_t(group)] = frame;
    auto* frameLayout = new QVBoxLayout(frame);
    auto* exclusive = new QButtonGroup(frame);
    const QStringList fields = m_chooser.freeFieldCaptions(group);
    const int count = group == kSelloutFields || group == kCustomerFields ? std::max<int>(1, fields.size()) : options;
    for (int i = 0; i < count; ++i) {
        auto* option = new QRadioButton(frame);
        option->setObjectName(QStringLiteral("opt%1_%2").arg(group).arg(i));
        exclusive->addButton(option, i);
        frameLayout->addWidget(option);
        opt[size_t(group)].append(option);
    }
    // Element 0 of a free-field frame without fields stays, hidden.
    if ((group == kSelloutFields || group == kCustomerFields) && fields.isEmpty())
        opt[size_t(group)].first()->setVisible(false);
    frameLayout->addStretch(1);
    layout->addWidget(frame, 1);
    return column;
}

void frmChooseStat::fillAreaList(QComboBox* list, const QList<ChooserArea>& areas)
{
    for (const ChooserArea& area : areas)
        list->addItem(area.name, area.code);
    list->setCurrentIndex(-1);
}

void frmChooseStat::RefreshLanguage()
{
    setWindowTitle(LoadText(301));
    fraStat->setTitle(LoadText(302));
    for (int i = 0; i < StatisticChooser::kStatistics; ++i)
        cmbStatistics->setItemText(i, statisticEntry(i));
    fraDimension->setTitle(LoadText(306));
    optDimension[0]->setText(modMain::CommonTexts[kCommonQuantity]);
    optDimension[1]->setText(modMain::CommonTexts[kCommonValue]);
    fraPerc->setTitle(LoadText(508));
    fraGroupMain->setTitle(LoadText(307));
    chkGroup[kGeography]->setText(LoadText(308));
    chkGroup[kProduct]->setText(LoadText(309));
    chkGroup[kPeriod]->setText(LoadText(310));
    for (int i = 0; i < 5; ++i)
        opt[kGeography][i]->setText(LoadText(kGeoOptionTexts[i], true));
    for (int i = 0; i < 4; ++i)
        opt[kProduct][i]->setText(LoadText(kProductTexts[i]));
    for (int i = 0; i < 3; ++i)
        opt[kPeriod][i]->setText(LoadText(kPeriodTexts[i]));
    showFreeFieldCaptions();
    cmdOK->setToolTip(LoadText(324));
    cmdUndo->setToolTip(LoadText(325));
    fraDetail->setTitle(modMain::CommonTexts[m_chooser.areaList() == 4 ? kCommonRegion : kCommonNielsenArea]);
}

void frmChooseStat::showFreeFieldCaptions()
{
    for (int group : {kSelloutFields, kCustomerFields}) {
        const QStringList fields = m_chooser.freeFieldCaptions(group);
        const int withData = group == kSelloutFields ? 329 : 328;
        chkGroup[size_t(group)]->setText(LoadText(fields.isEmpty() ? 330 : withData));
        for (int i = 0; i < fields.size(); ++i)
            opt[size_t(group)][i]->setText(fields.at(i));
    }
}

void frmChooseStat::connectControls()
{
    // User changes go to the chooser; the controls then show its state again.
    auto changed = [this](auto&& change) {
        return [this, change] {
            change();
            showState();
        };
    };
    connect(cmbStatistics, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_chooser.selectStatistic(index);
        showState();
        if (index == StatisticPercentCustomers)
            focusPercentage();
    });
    connect(optDimension[0], &QRadioButton::clicked, this, changed([this] { m_chooser.setQuantity(true); }));
    connect(optDimension[1], &QRadioButton::clicked, this, changed([this] { m_chooser.setQuantity(false); }));
    connect(txtPerc, &QLineEdit::textEdited, this, [this](const QString& text) { m_chooser.setPercentText(text); });
    for (int g = 0; g < StatisticChooser::kGroups; ++g) {
        connect(chkGroup[size_t(g)], &QCheckBox::clicked, this, [this, g](bool ticked) {
            m_chooser.setTicked(g, ticked);
            showState();
        });
        for (int i = 0; i < opt[size_t(g)].size(); ++i)
            connect(opt[size_t(g)][i], &QRadioButton::clicked, this,
                    changed([this, g, i] { m_chooser.selectOption(g, i); }));
    }
    connect(cmbNielsen, &QComboBox::activated, this,
            [this](int i) { m_chooser.setNielsenArea(cmbNielsen->itemData(i).toString(), cmbNielsen->itemText(i)); });
    connect(cmbRegion, &QComboBox::activated, this,
            [this](int i) { m_chooser.setRegion(cmbRegion->itemData(i).toString(), cmbRegion->itemText(i)); });
    connect(cmdOK, &QToolButton::clicked, this, [this] { modSlotGuard::Reported([this] { cmdOK_Click(); }); });
    connect(cmdUndo, &QToolButton::clicked, this, [this] { modSlotGuard::Reported([this] { cmdUndo_Click(); }); });
    connect(btnActiveFilter, &QToolButton::clicked, this,
            [this] { modSlotGuard::Reported([this] { btnActiveFilter_Click(); }); });
}

void frmChooseStat::showState()
{
    const QList<QWidget*> shown = {cmbStatistics, txtPerc, cmbNielsen, cmbRegion};
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(size_t(shown.size()));
    for (QWidget* w : shown)
        blockers.emplace_back(w);
    cmbStatistics->setCurrentIndex(m_chooser.statistic());
    fraDimension->setVisible(m_chooser.isMeasureShown());
    optDimension[0]->setChecked(m_chooser.quantity());
    optDimension[1]->setChecked(!m_chooser.quantity());
    fraPerc->setVisible(m_chooser.isPercentShown());
    if (txtPerc->text() != m_chooser.percentText())
        txtPerc->setText(m_chooser.percentText());
    for (int g = 0; g < StatisticChooser::kGroups; ++g) {
        chkGroup[size_t(g)]->setChecked(m_chooser.isTicked(g));
        chkGroup[size_t(g)]->setEnabled(m_chooser.isBoxEnabled(g));
        fraGroup[size_t(g)]->setEnabled(m_chooser.isFrameEnabled(g));
        fraGroup[size_t(g)]->setFlat(!m_chooser.isFrameEnabled(g)); // an active frame stands out
        for (int i = 0; i < opt[size_t(g)].size(); ++i)
            opt[size_t(g)][i]->setChecked(m_chooser.option(g) == i);
    }
    for (int i = 0; i < opt[kGeography].size(); ++i)
        opt[kGeography][i]->setEnabled(m_chooser.isGeoOptionEnabled(i));
    for (int i = 0; i < opt[kProduct].size(); ++i)
        opt[kProduct][i]->setVisible(m_chooser.isProductOptionVisible(i));
    const int areaList = m_chooser.areaList();
    fraDetail->setVisible(areaList != 0);
    fraDetail->setTitle(modMain::CommonTexts[areaList == 4 ? kCommonRegion : kCommonNielsenArea]);
    cmbNielsen->setVisible(areaList == 3);
    cmbRegion->setVisible(areaList == 4);
    cmbNielsen->setCurrentIndex(cmbNielsen->findData(m_chooser.nielsenCode()));
    cmbRegion->setCurrentIndex(cmbRegion->findData(m_chooser.regionCode()));
}

void frmChooseStat::focusPercentage()
{
    txtPerc->selectAll();
    txtPerc->setFocus();
}

ChooseStatResult frmChooseStat::Choose(const StatisticChoice& current)
{
    m_current = current;
    m_result = ChooseStatResult();
    exec();
    m_result.filterChanged = m_filterChanged;
    return m_result;
}

void frmChooseStat::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing: no filter change yet; the share of business ready to be typed.
    m_filterChanged = false;
    if (m_chooser.statistic() == StatisticPercentCustomers)
        focusPercentage();
}

bool frmChooseStat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPerc && event->type() == QEvent::FocusOut) {
        m_chooser.leavePercentField();
        showState();
    }
    return QDialog::eventFilter(watched, event);
}

void frmChooseStat::hideWith(ChooseStatResult::Action action)
{
    m_result.action = action;
    hide(); // ends the modal showing
}

void frmChooseStat::cmdOK_Click()
{
    const StatisticChooser::Refusal refusal = m_chooser.validateContinue(QLocale());
    if (refusal != StatisticChooser::Accepted) {
        const StatisticChooser::Message m = StatisticChooser::messageFor(refusal);
        showState();
        modStandard::ShowUserMessage(m.literal.isEmpty() ? LoadText(m.textId, m.geographic) : m.literal,
                                     modStandard::vbInformation);
        switch (refusal) {
        case StatisticChooser::NoStatistic:
            cmbStatistics->setFocus();
            break;
        case StatisticChooser::InvalidPercentage:
            txtPerc->setFocus();
            break;
        case StatisticChooser::NoNielsenArea:
            cmbNielsen->setFocus();
            break;
        case StatisticChooser::NoRegion:
            cmbRegion->setFocus();
            break;
        default:
            break;
        }
        return;
    }
    m_result.choice = m_chooser.collect(QLocale(), nameTexts());
    hideWith(ChooseStatResult::Continue);
}

void frmChooseStat::cmdUndo_Click()
{
    hideWith(ChooseStatResult::Undo);
    m_chooser.restoreChoices(m_current);
    showState();
}

void frmChooseStat::reject() { cmdUndo_Click(); }

void frmChooseStat::btnActiveFilter_Click()
{
    // A change made in any opening of the filter window since this showing counts.
    if (frmActiveFilter::Instance().SelectFilter())
        m_filterChanged = true;
    frmActiveFilter::Instance().SetActiveFilterButton(btnActiveFilter);
}
