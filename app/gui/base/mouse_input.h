// Qt's mouse buttons and modifier keys as the numbers the program's mouse events carry.
#pragma once

#include <Qt>

namespace tv::gui {

// 1 left, 2 right, 4 middle (drawing::kLeftButton... and the grids' MouseUp alike); 0 for any
// other button.
int ButtonNumber(Qt::MouseButton button);
// The shift state: 1 shift, 2 control, 4 alt, added up.
int ShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace tv::gui
