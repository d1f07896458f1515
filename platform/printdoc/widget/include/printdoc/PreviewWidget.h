#pragma once
// A PreviewView with its own bar: first, previous, next and last page, the page
// number, the zoom mode and the percentage. For windows that show a document without
// commands of their own (the print preview window has its own toolbar over a bare
// PreviewView).
//
//   auto* preview = new printdoc::PreviewWidget(this);
//   preview->setTexts(texts);            // the captions in the user's language
//   preview->setDocument(&doc);
#include "printdoc/PreviewView.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace printdoc {

struct PreviewTexts {
    QString firstPage = QStringLiteral("First page");
    QString previousPage = QStringLiteral("Previous page");
    QString nextPage = QStringLiteral("Next page");
    QString lastPage = QStringLiteral("Last page");
    QString pageOf = QStringLiteral("of %1"); // beside the page number
    // In the order of ZoomMode.
    QStringList zoomModes = {QStringLiteral("Percentage"), QStringLiteral("Thumbnail"), QStringLiteral("Two pages"),
                             QStringLiteral("Whole page"), QStringLiteral("Page Width"), QStringLiteral("Stretch")};
};

// The percentages offered, as the print preview lists them.
const QList<int>& previewPercentages();

class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWidget(QWidget* parent = nullptr);

    PreviewView* view() const { return m_view; }
    void setDocument(const Document* document) { m_view->setDocument(document); }
    void setTexts(const PreviewTexts& texts);

    QToolButton* firstButton() const { return m_first; }
    QToolButton* previousButton() const { return m_previous; }
    QToolButton* nextButton() const { return m_next; }
    QToolButton* lastButton() const { return m_last; }
    QSpinBox* pageBox() const { return m_page; }
    QComboBox* zoomModeBox() const { return m_mode; }
    QComboBox* percentBox() const { return m_percent; }

private:
    void showState();

    PreviewView* m_view;
    QToolButton* m_first;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_last;
    QSpinBox* m_page;
    QLabel* m_of;
    QComboBox* m_mode;
    QComboBox* m_percent;
    PreviewTexts m_texts;
};

} // namespace printdoc
