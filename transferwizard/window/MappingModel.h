#pragma once
// The mapping grid of the Mapping page: a table model over MappingPage, the editors of
// its cells (the lists of sources and types, sizes of digits only) and the view that
// keeps the page's rules on which edits the user may start.
#include "MappingPage.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

namespace Dravello {

class MappingModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MappingModel(MappingPage& page, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    MappingPage& page() const { return m_page; }
    void retranslate();

signals:
    // What the grid does after the user's choice (the page's rule).
    void reaction(int row, Dravello::CellReaction reaction);

private:
    MappingPage& m_page;
};

class MappingDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MappingDelegate(MappingPage& page, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // The editor open now, if any: written into the rows and closed.
    void commitOpenEditor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MappingPage& m_page;
    mutable QPointer<QWidget> m_open;
};

class MappingView : public QTableView {
    Q_OBJECT
public:
    MappingView(MappingModel& model, QWidget* parent = nullptr);
    using QTableView::edit;
    MappingDelegate& delegate() const { return *m_delegate; }
    // Locks and the Constant column's visibility, from the page.
    void showColumnStates();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void apply(int row, CellReaction r);

    MappingModel& m_model;
    MappingDelegate* m_delegate;
};

} // namespace Dravello

Q_DECLARE_METATYPE(Dravello::CellReaction)
