#pragma once
#include <QDialog>

// Stands in for a window of a part of the program that is not built yet: an empty
// window with that window's name and title.
class frmPlaceholder : public QDialog {
    Q_OBJECT
public:
    frmPlaceholder(const QString& formName, bool childWindow);

    // The title the real window carries, in the current language.
    static QString TitleOf(const QString& formName);

    Q_INVOKABLE void RefreshLanguage();
    QSize sizeHint() const override;

private:
    QString m_formName;
    bool m_childWindow;
};
