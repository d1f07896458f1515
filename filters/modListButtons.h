#pragma once
// The row of three command buttons (btn_0 … btn_2) that the list windows share:
// each reports its index to the window's btn_Click, errors reported at the boundary.
#include <array>
#include <functional>

class QGridLayout;
class QPushButton;

namespace modListButtons {

std::array<QPushButton*, 3> AddCommandButtons(QGridLayout* layout, int row, const std::function<void(int)>& onClick);

} // namespace modListButtons
