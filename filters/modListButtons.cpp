/*
 * Builds the three buttons from left to right and returns them in the same order, so slot i holds
 * the button that reports i.
 */
#include "modListButtons.h"

#include <modSlotGuard.h>

#include <QGridLayout>
#include <QPushButton>

namespace modListButtons {

std::array<QPushButton*, 3> AddCommandButtons(QGridLayout* layout, int row, const std::function<void(int)>& onClick)
{
    std::array<QPushButton*, 3> buttons{};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton;
        b->setObjectName(QStringLiteral("btn_%1").arg(i));
        b->setAutoDefault(false);
        // onClick is captured by copy, since clicks arrive long after this function has returned.
        QObject::connect(b, &QPushButton::clicked, b, [onClick, i] { modSlotGuard::Reported([&] { onClick(i); }); });
        layout->addWidget(b, row, i);
        buttons[size_t(i)] = b;
    }
    return buttons;
}

} // namespace modListButtons
