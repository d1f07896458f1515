#pragma once
// The active-filter window, so far with its public surface only: it holds no
// filter yet, so every condition text is empty and the filter button reads
// "No Selection". The windows that read the filter are written against it.
#include <QDialog>
#include <QString>

class QAbstractButton;

class frmActiveFilter : public QDialog {
    Q_OBJECT
public:
    frmActiveFilter();

    // The window's one instance, loaded on first use.
    static frmActiveFilter& Instance();

    // Conditions of the active filter, without the word WHERE, " ( … ) " when set.
    QString WhereCustomer;
    QString WhereSellout;
    QString WhereSelloutNoFY;

    // Shows the window modally; true when the user changed the active filter.
    Q_INVOKABLE bool SelectFilter();
    Q_INVOKABLE bool ActiveFilterEmpty() const;
    // Caption and look of a window's filter button for the active filter.
    Q_INVOKABLE void SetActiveFilterButton(QAbstractButton* btnActiveFilter);
    Q_INVOKABLE void RefreshLanguage();
    // Rebuilds the condition texts and the two descriptions.
    Q_INVOKABLE void BuildSQLWhere(bool AllPeriod);

private:
    bool m_changed = false;
};

// The filter descriptions built with the condition texts.
namespace modFilterTexts {
inline QString FilterDescription;
inline QString FilterSubtitle;
}

// Rebuilds the filter model of the current country; reload true is the start-up
// form, which loads the filter window afresh. Ends by reopening the local database.
void InitFilter(bool reload);

// Hands the filter window and InitFilter to the shell; once, before the start-up.
void RegisterFilters();
