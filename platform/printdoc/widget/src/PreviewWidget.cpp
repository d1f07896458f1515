/*
 * Puts a bar of controls above a PreviewView and keeps the two in step. A control only calls the
 * view; the view's signals then bring showState(), which reads page, count and zoom back and sets
 * every control from them. The view is thus the one source of the state, and changes made to it
 * directly reach the bar the same way. Signals are blocked while controls are being set, so that a
 * refresh does not count as input.
 */
#include "printdoc/PreviewWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace printdoc {

const QList<int>& previewPercentages()
{
    static const QList<int> list = {25, 50, 75, 100, 150, 200, 400};
    return list;
}

namespace {

QToolButton* navigationButton(QWidget* parent, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoRaise(true);
    return b;
}

} // namespace

PreviewWidget::PreviewWidget(QWidget* parent)
    : QWidget(parent),
      m_view(new PreviewView(this)),
      m_first(navigationButton(this, QStyle::SP_MediaSkipBackward)),
      m_previous(navigationButton(this, QStyle::SP_MediaSeekBackward)),
      m_next(navigationButton(this, QStyle::SP_MediaSeekForward)),
      m_last(navigationButton(this, QStyle::SP_MediaSkipForward)),
      m_page(new QSpinBox(this)),
      m_of(new QLabel(this)),
      m_mode(new QComboBox(this)),
      m_percent(new QComboBox(this))
{
    // The number travels as item data, so a choice is read without parsing its text.
    for (int p : previewPercentages())
        m_percent->addItem(QStringLiteral("%1%").arg(p), p);
    m_percent->setCurrentIndex(int(previewPercentages().indexOf(100)));
    m_view->setZoomPercent(100);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_previous),
                       static_cast<QWidget*>(m_page), static_cast<QWidget*>(m_of), static_cast<QWidget*>(m_next),
                       static_cast<QWidget*>(m_last)})
        bar->addWidget(w);
    bar->addSpacing(16);
    bar->addWidget(m_mode);
    bar->addWidget(m_percent);
    bar->addStretch(1);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(bar);
    box->addWidget(m_view, 1);

    connect(m_first, &QToolButton::clicked, m_view, &PreviewView::firstPage);
    connect(m_previous, &QToolButton::clicked, m_view, &PreviewView::previousPage);
    connect(m_next, &QToolButton::clicked, m_view, &PreviewView::nextPage);
    connect(m_last, &QToolButton::clicked, m_view, &PreviewView::lastPage);
    // valueChanged also fires when code sets the value, which is why showState() has to block it.
    connect(m_page, &QSpinBox::valueChanged, m_view, &PreviewView::setCurrentPage);
    // The index is used as the ZoomMode, so the captions must follow that order. activated comes
    // from the user's choice alone, not from setCurrentIndex().
    connect(m_mode, &QComboBox::activated, this, [this](int i) { m_view->setZoomMode(ZoomMode(i)); });
    connect(m_percent, &QComboBox::activated, this,
            [this](int i) { m_view->setZoomPercent(m_percent->itemData(i).toInt()); });
    connect(m_view, &PreviewView::currentPageChanged, this, &PreviewWidget::showState);
    connect(m_view, &PreviewView::pageCountChanged, this, &PreviewWidget::showState);
    connect(m_view, &PreviewView::zoomChanged, this, &PreviewWidget::showState);
    // Fills the captions and, through showState(), gives the controls their first state.
    setTexts(PreviewTexts());
}

void PreviewWidget::setTexts(const PreviewTexts& texts)
{
    m_texts = texts;
    m_first->setToolTip(texts.firstPage);
    m_previous->setToolTip(texts.previousPage);
    m_next->setToolTip(texts.nextPage);
    m_last->setToolTip(texts.lastPage);
    {
        // Clearing the list loses the chosen entry; showState() below selects it again from the
        // view.
        const QSignalBlocker block(m_mode);
        m_mode->clear();
        m_mode->addItems(texts.zoomModes);
    }
    showState();
}

void PreviewWidget::showState()
{
    const int page = m_view->currentPage();
    const int count = m_view->pageCount();
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    // Without pages both numbers are 0, so all four buttons are off.
    m_next->setEnabled(page < count);
    m_last->setEnabled(page < count);
    {
        // Going from no pages to 5 lifts the box from 0 to 1 as soon as the range is set;
        // unblocked, that would call setCurrentPage() in the middle of the view's own update.
        const QSignalBlocker block(m_page);
        m_page->setRange(count > 0 ? 1 : 0, count);
        m_page->setValue(page);
        m_page->setEnabled(count > 1);
    }
    m_of->setText(m_texts.pageOf.arg(count));
    const QSignalBlocker blockMode(m_mode);
    m_mode->setCurrentIndex(int(m_view->zoomMode()));
    const QSignalBlocker blockPercent(m_percent);
    const qsizetype i = previewPercentages().indexOf(m_view->zoomPercent());
    // A percentage set by code may not be in the list, such as 125; the box then keeps its entry,
    // where index -1 would blank it.
    if (i >= 0)
        m_percent->setCurrentIndex(int(i));
    m_percent->setEnabled(m_view->zoomMode() == ZoomMode::Percentage);
}

} // namespace printdoc
