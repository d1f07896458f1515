#pragma once
// The pieces the wizard's windows build alike: named buttons that do not take Enter for
// themselves, the row of buttons at a dialog's foot, its title panel, and the caption of
// a pressed ribbon button.
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QLabel>
#include <QPushButton>
#include <initializer_list>

namespace Dravello {

inline constexpr const char* PressedCaption = "QToolButton { color: rgb(192, 0, 0); font-weight: bold; }";

inline QPushButton* namedButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

inline QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

inline void setBold(QWidget* w, bool on)
{
    QFont f = w->font();
    f.setBold(on);
    w->setFont(f);
}

inline QLabel* titlePanel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumHeight(28);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setBold(l, true);
    return l;
}

// CenterOnScreen: the window in the middle of the screen it is on.
inline void CenterOnScreen(QWidget* w)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

} // namespace Dravello
