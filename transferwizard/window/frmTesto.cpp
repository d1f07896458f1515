/*
 * Shows the head of a text file under a character ruler and, for FieldLayout, a grid where the
 * user types field names and lengths. The constructor builds the widgets first and then fills
 * them. The scroll bar's signals move m_preview, and display() copies what it now shows into the
 * labels. The grid writes into LayoutModel through setData. OK checks those rows and keeps their
 * layout in m_confirmed, which run() returns once exec() ends; every other way out leaves it
 * empty.
 */
#include "frmTesto.h"

#include "QevText.h"
#include "WindowTraps.h"
#include "WindowWidgets.h"
#include "WizardIcons.h"
#include "cQEVWizard.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace Dravello {
namespace {

const char* const Module = "frmTesto";
const char* const LengthEditor = "lengthEditor";

// The Length column takes digits, backspace and Enter; other characters do not reach it.
class LengthDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The event filter is given the editor but not its index, so the column is noted on the
        // widget here: true for a length (column 1), false for a name.
        editor->setProperty(LengthEditor, index.column() == 1);
        return editor;
    }

protected:
    // The delegate filters the events of every editor it made.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->property(LengthEditor).toBool()) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // "a" stops here and "7" goes on. Backspace and Enter pass too, because their text is
            // a control character and not printable.
            if (text.size() == 1 && text[0].isPrint() && !text[0].isDigit())
                return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }
};

} // namespace

void LayoutModel::setRows(const QList<LayoutRow>& rows)
{
    // A reset, since every row may differ; attached views drop their current cell and selection.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void LayoutModel::removeRowAt(int row)
{
    // The range test also covers two ordinary calls: -1 when the grid has no current cell, and
    // m_rows.size() for the empty last row, which has no field behind it.
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

// One row more than the fields: with 3 fields the view has rows 0 to 3, and row 3 has no entry in
// m_rows. Other methods must test for it before they index the list.
int LayoutModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()) + 1; }
int LayoutModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant LayoutModel::data(const QModelIndex& index, int role) const
{
    // The empty last row gets a blank value here instead of an index past the end. EditRole is
    // answered like DisplayRole, so an editor opens on the current text.
    if (!index.isValid() || index.row() >= m_rows.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const LayoutRow& r = m_rows[index.row()];
    return index.column() == 0 ? r.name : r.length;
}

QVariant LayoutModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // With two fields the row headers read 1, 2 and *.
    if (orientation == Qt::Vertical)
        return section < m_rows.size() ? QVariant(section + 1) : QVariant(QStringLiteral("*"));
    return GetText(section == 0 ? 53 : 54);
}

Qt::ItemFlags LayoutModel::flags(const QModelIndex& index) const
{
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool LayoutModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    // A length emptied is refused: the cell keeps what it had.
    if (index.column() == 1 && text.trimmed().isEmpty())
        return false;
    if (index.row() == m_rows.size()) {
        // The empty last row becomes a field; a new empty row follows it.
        if (text.isEmpty())
            return false;
        // The row announced is the new empty one below, not the one typed into. With 2 fields,
        // typing in row 2 inserts row 3; row 2 becomes the third field and the index being edited
        // stays valid.
        beginInsertRows({}, index.row() + 1, index.row() + 1);
        m_rows.append(LayoutRow{});
        endInsertRows();
    }
    // Taken only after the append, which may move the list's storage. The text is stored as typed;
    // checkLayout judges it when OK is pressed.
    LayoutRow& r = m_rows[index.row()];
    (index.column() == 0 ? r.name : r.length) = text;
    emit dataChanged(index, index);
    return true;
}

frmTesto::frmTesto(Type type, bool loadExistingLayout, QWidget* parent) : QDialog(parent), m_type(type)
{
    setObjectName(QStringLiteral("frmTesto"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* layout = new QVBoxLayout(this);
    lblTitolo = titlePanel(this);
    layout->addWidget(lblTitolo);
    auto* area = new QFrame(this);
    area->setFrameShape(QFrame::StyledPanel);
    area->setBackgroundRole(QPalette::Base);
    area->setAutoFillBackground(true);
    auto* lines = new QVBoxLayout(area);
    lines->setSpacing(0);
    lblDecine = new QLabel(area);
    lblScala = new QLabel(area);
    auto* rule = new QFrame(area);
    rule->setFrameShape(QFrame::HLine);
    lines->addWidget(lblDecine);
    lines->addWidget(lblScala);
    lines->addWidget(rule);
    for (size_t k = 0; k < 5; ++k) {
        lblTesto[k] = new QLabel(area);
        lblTesto[k]->setObjectName(QStringLiteral("lblTesto%1").arg(k));
        lines->addWidget(lblTesto[k]);
    }
    // The ruler and the lines share one fixed-width font, so that each mark stands over its
    // character. Plain text keeps markup in the file from being rendered.
    for (QLabel* l : {lblDecine, lblScala, lblTesto[0], lblTesto[1], lblTesto[2], lblTesto[3], lblTesto[4]}) {
        l->setFont(fixed);
        l->setTextFormat(Qt::PlainText);
    }
    layout->addWidget(area);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setTracking(false); // a change at the end of a drag, the drag itself as it goes
    layout->addWidget(HScroll1);
    layoutModel = new LayoutModel(this);
    tdbFixText = new QTableView(this);
    tdbFixText->setObjectName(QStringLiteral("tdbFixText"));
    tdbFixText->setModel(layoutModel);
    // The view does not take ownership of a delegate, so the view is also given as its parent.
    tdbFixText->setItemDelegate(new LengthDelegate(tdbFixText));
    tdbFixText->setEditTriggers(QAbstractItemView::AllEditTriggers);
    tdbFixText->horizontalHeader()->setStretchLastSection(true);
    tdbFixText->installEventFilter(this);
    layout->addWidget(tdbFixText);
    cmdOK = namedButton(this, "cmdOK");
    cmdAnnulla = namedButton(this, "cmdAnnulla");
    layout->addLayout(buttonRow({cmdOK, cmdAnnulla}));
    connect(cmdOK, &QPushButton::clicked, this, &frmTesto::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        trapped(Module, "HScroll1_Change", [&] {
            m_preview.scrollChange(v);
            display();
        });
    });
    connect(HScroll1, &QScrollBar::sliderMoved, this, [this](int v) {
        trapped(Module, "HScroll1_Scroll", [&] {
            m_preview.scrollDrag(v);
            display();
        });
    });

    trapped(Module, "Form_Load", [&] {
        const cQEVWizard* w = CurrentWizard();
        setWindowTitle(w ? w->AppName() : QStringLiteral("DRAVELLO"));
        setWindowIcon(GetResPicture(QStringLiteral("ICO_MAIN")));
        lblTitolo->setText(GetText(50));
        cmdOK->setText(GetText(51));
        cmdAnnulla->setText(GetText(37));
        cmdAnnulla->setIcon(GetResPicture(QStringLiteral("ICO_ESCI")));
        HScroll1->setMaximum(m_preview.maximumLength());
        // Measured in the labels' own font, since showEvent compares this width with the scroll
        // bar's.
        m_textWidth = QFontMetrics(fixed).horizontalAdvance(m_preview.lines()[size_t(m_preview.longestLine())]);
        // A 300-pixel line asks for 300, a 2000-pixel one for 760, so long lines do not force the
        // dialog beyond its 800 pixels.
        for (QLabel* l : lblTesto)
            l->setMinimumWidth(std::min(m_textWidth, 760));
        display();
        const bool preview = m_type != FieldLayout;
        cmdOK->setIcon(GetResPicture(preview ? QStringLiteral("ICO_SELEZIONA") : QStringLiteral("ICO_SALVA")));
        tdbFixText->setVisible(!preview);
        cmdAnnulla->setVisible(!preview);
        if (preview)
            return;
        // Without a wizard there is no stored layout to read, so the grid starts as for a new one:
        // a single field with a default name and no length.
        if (loadExistingLayout && w) {
            const clsConnection& c = *w->Source();
            layoutModel->setRows(storedLayout(c.NumberColumns(), c.ColumnNames(), c.ColumnLengths()));
        } else {
            layoutModel->setRows({{GetText(56), QString()}});
        }
    });
    resize(800, m_type == FieldLayout ? 480 : 300);
    CenterOnScreen(this);
}

std::optional<FixedLayout> frmTesto::run(QWidget* parent, Type type, bool loadExistingLayout)
{
    // The result of exec() is not needed: m_confirmed is set only by an accepted layout. It is
    // returned by value, as the dialog is destroyed here.
    frmTesto d(type, loadExistingLayout, parent);
    d.exec();
    return d.confirmed();
}

void frmTesto::display()
{
    lblDecine->setText(m_preview.shownTens());
    lblScala->setText(m_preview.shownRuler());
    for (int k = 0; k < 5; ++k)
        lblTesto[size_t(k)]->setText(m_preview.shownLine(k));
}

void frmTesto::cmdOK_Click()
{
    trapped(Module, "cmdOk_Click", [&] {
        if (m_type != FieldLayout) {
            accept();
            return;
        }
        const QList<LayoutRow>& rows = layoutModel->rows();
        // 0 means the rows are acceptable; another value is the number of the text to show, and
        // the dialog stays open for correction.
        if (const int message = checkLayout(rows)) {
            ShowMessage(GetText(message), vbExclamation);
            return;
        }
        m_confirmed = layoutText(rows);
        accept();
    });
}

void frmTesto::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Scrolling is offered only to lines wider than the bar, once it has its width.
    layout()->activate();
    // With a bar of 780 pixels, a 1200-pixel line enables it and a 700-pixel one does not.
    HScroll1->setEnabled(HScroll1->width() < m_textWidth);
}

bool frmTesto::eventFilter(QObject* watched, QEvent* event)
{
    // Delete removes the current field (an open editor takes its own keys).
    if (watched == tdbFixText && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // With no current cell the row is -1, which removeRowAt ignores; the key is consumed all
        // the same.
        layoutModel->removeRowAt(tdbFixText->currentIndex().row());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Dravello
