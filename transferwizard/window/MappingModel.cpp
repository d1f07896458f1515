/*
 * Shows a MappingPage as an editable table. The page holds the cells and the rules; the model
 * translates them into Qt roles, the delegate builds the cell editors, and the view decides when
 * an editor opens. An edit travels from the editor through setModelData and setData to the page's
 * choose, whose CellReaction returns by signal to MappingView::apply, which may move to another
 * cell or open it. Changes in the page come back through rebuilt and rowChanged.
 */
#include "MappingModel.h"

#include "QevText.h"
#include "WizardIcons.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace Dravello {

// Only a reference to the page is kept, so the page must outlive the model. A rebuild resets the
// whole table, which also drops the view's current cell, while a row change repaints that row
// alone.
MappingModel::MappingModel(MappingPage& page, QObject* parent) : QAbstractTableModel(parent), m_page(page)
{
    connect(&page, &MappingPage::rebuilt, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&page, &MappingPage::rowChanged, this, [this](int row) {
        emit dataChanged(index(row, 0), index(row, MappingColumnCount - 1));
    });
}

int MappingModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_page.rowCount(); }
int MappingModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : MappingColumnCount; }

QVariant MappingModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row(), c = index.column();
    switch (role) {
    // The Null column has no text, only the check box below. EditRole hands out the raw cell
    // value, which setEditorData compares with the choices by value and type.
    case Qt::DisplayRole: return c == ColNull ? QVariant() : QVariant(m_page.displayText(r, c));
    case Qt::EditRole: return m_page.cell(r, c);
    case Qt::CheckStateRole:
        if (c == ColNull)
            return m_page.cell(r, c).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    default: return {};
    }
}

QVariant MappingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // Text numbers in column order. They are looked up at each call, so retranslate only has to
    // announce the headers as changed.
    static const long ids[MappingColumnCount] = {3, 4, 24, 25, 26, 27};
    return section >= 0 && section < MappingColumnCount ? GetText(ids[section]) : QString();
}

Qt::ItemFlags MappingModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int c = index.column();
    if (c == ColNull) {
        // A click toggles the box: the same rules as an edit the user starts.
        if (!m_page.columnLocked(c) && !m_page.refusesEdit(index.row(), c, false))
            f |= Qt::ItemIsUserCheckable;
    } else if (!m_page.columnLocked(c)) {
        // Only the column lock counts here. Refusals for a single cell wait for MappingView::edit,
        // so that editors opened by the page itself can get past them.
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool MappingModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    QVariant v = value;
    // The check state becomes a bool before it reaches the page; a check state for any other
    // column is refused.
    if (role == Qt::CheckStateRole && index.column() == ColNull)
        v = value.toInt() == Qt::Checked;
    else if (role != Qt::EditRole)
        return false;
    // No dataChanged here: the model emits it only when the page reports rowChanged.
    emit reaction(index.row(), m_page.choose(index.row(), index.column(), v));
    return true;
}

void MappingModel::retranslate() { emit headerDataChanged(Qt::Horizontal, 0, MappingColumnCount - 1); }

MappingDelegate::MappingDelegate(MappingPage& page, QObject* parent) : QStyledItemDelegate(parent), m_page(page) {}

QWidget* MappingDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = nullptr;
    const int c = index.column();
    // With an empty type list the type falls through to the plain text editor, so it can still be
    // typed.
    if (c == ColSource || (c == ColType && !m_page.typeList().isEmpty())) {
        // Sources and types are chosen from their lists, never typed.
        auto* box = new QComboBox(parent);
        if (c == ColSource)
            for (const SourceChoice& choice : m_page.sourceChoices())
                box->addItem(choice.text, choice.value);
        else
            for (const QString& t : m_page.typeList())
                box->addItem(t, t);
        // activated fires on the user's choice, not on setCurrentIndex, so filling the box in
        // setEditorData does not close it. The commit must come before the close, which discards
        // the editor. The casts are needed because this method is const and the signals are not.
        connect(box, &QComboBox::activated, this, [this, box] {
            emit const_cast<MappingDelegate*>(this)->commitData(box);
            emit const_cast<MappingDelegate*>(this)->closeEditor(box);
        });
        // The list opens at once: choosing is the only thing the cell is edited for.
        QTimer::singleShot(0, box, [box] {
            // The view shows the editor only after createEditor has returned, hence the timer.
            // With the box as its context, the call is dropped if the box is destroyed first.
            if (box->isVisible())
                box->showPopup();
        });
        editor = box;
    } else {
        auto* line = new QLineEdit(parent);
        // Up to nine digits, so the largest entry, 999999999, still fits a 32-bit int. An empty
        // text is accepted too.
        if (c == ColSize)
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), line));
        editor = line;
    }
    // eventFilter recognises the Size editor by this name, so both places must build it the same
    // way.
    editor->setObjectName(QStringLiteral("mappingEditor%1").arg(c));
    m_open = editor;
    return editor;
}

void MappingDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant v = index.data(Qt::EditRole);
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        int at = -1;
        // QVariant compares numbers across numeric types, so without the typeId test an int 1
        // would match a double 1.0. An empty value that matches no entry leaves the box with
        // nothing selected.
        for (int i = 0; i < box->count() && at < 0; ++i)
            if (box->itemData(i) == v && box->itemData(i).typeId() == v.typeId())
                at = i;
        if (at < 0 && !v.toString().isEmpty()) {
            // a value the list does not hold (a type the engine proposed): kept as it is
            box->addItem(v.toString(), v);
            at = box->count() - 1;
        }
        box->setCurrentIndex(at);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(index.column() == ColSize ? m_page.displayText(index.row(), index.column()) : v.toString());
    }
}

void MappingDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // A box with nothing selected writes nothing, so closing it leaves the cell as it was.
        if (box->currentIndex() >= 0)
            model->setData(index, box->currentData(), Qt::EditRole);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, line->text(), Qt::EditRole);
    }
}

bool MappingDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // A Size cell takes digits and backspace; other characters do not reach it. (The
    // delegate filters the events of every editor it made.)
    if (event->type() == QEvent::KeyPress && watched->objectName() == QStringLiteral("mappingEditor%1").arg(ColSize)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Enter, Tab, arrows and backspace give no single printable character and go on to the
        // base class, which handles commit and cancel. Pasted text does not pass here; the
        // validator limits it.
        if (text.size() == 1 && text[0].isPrint() && !MappingPage::acceptsSizeKey(text[0]))
            return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void MappingDelegate::commitOpenEditor()
{
    if (!m_open)
        return;
    QWidget* editor = m_open;
    // Cleared before the signals go out, so a call made from within the commit finds nothing open
    // and returns.
    m_open = nullptr;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

MappingView::MappingView(MappingModel& model, QWidget* parent)
    : QTableView(parent), m_model(model), m_delegate(new MappingDelegate(model.page(), this))
{
    setModel(&model);
    setItemDelegate(m_delegate);
    // These are the user's ways to start an edit, and edit() below puts each of them to the page's
    // rules.
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    setSelectionMode(SingleSelection);
    // The six columns fit the page: names widest, the box of Null narrow.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    static const int widths[MappingColumnCount] = {130, 130, 100, 85, 45, 110};
    for (int c = 0; c < MappingColumnCount; ++c)
        horizontalHeader()->resizeSection(c, widths[c]);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    connect(&model, &MappingModel::reaction, this, [this](int row, CellReaction r) {
        // After the editor that gave the value has closed.
        QTimer::singleShot(0, this, [this, row, r] { apply(row, r); });
    });
    // Whether the Constant column shows can change on its own or with a rebuild, so both signals
    // refresh it.
    connect(&model.page(), &MappingPage::columnsChanged, this, &MappingView::showColumnStates);
    connect(&model, &QAbstractItemModel::modelReset, this, &MappingView::showColumnStates);
}

void MappingView::showColumnStates()
{
    setColumnHidden(ColConstant, !m_model.page().constantVisible());
    viewport()->update();
}

// NoEditTriggers has to pass as well: Qt calls edit with it to deliver plain mouse events to the
// delegate, and that is how a click reaches the check box. The page is also told whether the edit
// began with a typed character.
bool MappingView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Edits the page opens itself (AllEditTriggers) are not the user's: its rules let them.
    if (trigger != AllEditTriggers && trigger != NoEditTriggers && index.isValid() &&
        m_model.page().refusesEdit(index.row(), index.column(), trigger == AnyKeyPressed))
        return false;
    return QTableView::edit(index, trigger, event);
}

void MappingView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid() || (previous.isValid() && current.column() == previous.column() && current.row() == previous.row()))
        return;
    const CellReaction r = m_model.page().currentCellChanged(current.row(), current.column());
    if (r.edit) {
        const QPersistentModelIndex at(current);
        // The edit waits until Qt has finished changing the current cell. By then the row may be
        // gone or the user may have moved on, so the editor opens only if the persistent index is
        // still valid and still current.
        QTimer::singleShot(0, this, [this, at] {
            if (at.isValid() && at == currentIndex() && state() != EditingState)
                QTableView::edit(at);
        });
    }
}

void MappingView::apply(int row, CellReaction r)
{
    // A negative column means stay where you are. The row is checked again because the page may
    // have been rebuilt since the reaction was queued.
    if (r.column >= 0 && row < m_model.rowCount())
        setCurrentIndex(m_model.index(row, r.column));
    // The call names QTableView because the override above hides this one-argument form. The state
    // test keeps a cell that is already being edited from being opened twice.
    if (r.edit && currentIndex().isValid() && state() != EditingState)
        QTableView::edit(currentIndex());
}

} // namespace Dravello
