#include "frmChartSettings.h"

#include "StatisticChartView.h"
#include "modResource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using modResource::LoadText;

namespace {
// Texts: the dialog's title, its two captions, the colour schemes, then the
// names of the chart types 0 to 26 in their order.
constexpr int kTextTitle = 456, kTextType = 457, kTextColours = 458, kTextFirstPalette = 462, kTextFirstType = 465;
constexpr int kTextLegend = 451, kTextContinue = 324, kTextUndo = 325;
}

QString frmChartSettings::TypeName(int type) { return LoadText(kTextFirstType + type); }

frmChartSettings::frmChartSettings(const StatisticChartFigures& figures, const StatisticChartLook& look,
                                   QWidget* parent)
    : QDialog(parent), m_look(look)
{
    setObjectName(QStringLiteral("frmChartSettings"));
    setWindowTitle(LoadText(kTextTitle));
    setModal(true);

    lstType = new QListWidget(this);
    lstType->setObjectName(QStringLiteral("lstType"));
    for (int type = 0; type < modStatisticChart::kChartTypeCount; ++type) {
        auto* item = new QListWidgetItem(TypeName(type), lstType);
        item->setData(Qt::UserRole, type);
    }
    lstType->setCurrentRow(look.type);
    lstType->setMaximumWidth(230);

    cmbPalette = new QComboBox(this);
    cmbPalette->setObjectName(QStringLiteral("cmbPalette"));
    for (int p = 0; p < StatisticChartPalette::kCount; ++p)
        cmbPalette->addItem(LoadText(kTextFirstPalette + p), p);
    cmbPalette->setCurrentIndex(look.palette);
    chkLegend = new QCheckBox(LoadText(kTextLegend), this);
    chkLegend->setObjectName(QStringLiteral("chkLegend"));
    chkLegend->setChecked(look.legend);

    preview = new StatisticChartView(this);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setMinimumSize(520, 360);
    preview->setFigures(figures);

    cmdUndo = new QToolButton(this);
    cmdUndo->setObjectName(QStringLiteral("cmdUndo"));
    cmdUndo->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    cmdUndo->setToolTip(LoadText(kTextUndo));
    cmdOK = new QToolButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdOK->setToolTip(LoadText(kTextContinue));
    for (QToolButton* b : {cmdUndo, cmdOK})
        b->setIconSize(QSize(28, 28));

    auto* choices = new QFormLayout;
    choices->addRow(LoadText(kTextColours), cmbPalette);
    choices->addRow(chkLegend);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(LoadText(kTextType), this));
    left->addWidget(lstType, 1);
    left->addLayout(choices);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(preview, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUndo);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(lstType, &QListWidget::currentRowChanged, this, &frmChartSettings::showPreview);
    connect(cmbPalette, &QComboBox::currentIndexChanged, this, &frmChartSettings::showPreview);
    connect(chkLegend, &QCheckBox::toggled, this, &frmChartSettings::showPreview);
    connect(cmdOK, &QToolButton::clicked, this, &QDialog::accept);
    connect(cmdUndo, &QToolButton::clicked, this, &QDialog::reject);
    showPreview();
}

ChartSettingsChoice frmChartSettings::current() const
{
    ChartSettingsChoice c;
    c.type = lstType->currentItem() ? lstType->currentItem()->data(Qt::UserRole).toInt() : m_look.type;
    c.palette = cmbPalette->currentData().toInt();
    c.legend = chkLegend->isChecked();
    return c;
}

void frmChartSettings::showPreview()
{
    const ChartSettingsChoice c = current();
    StatisticChartLook look = m_look;
    look.type = c.type;
    look.palette = c.palette;
    look.legend = c.legend;
    preview->setLook(look);
}

std::optional<ChartSettingsChoice> frmChartSettings::Choose()
{
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return current();
}
