#pragma once
// The mouse pointer.
//
// The original had one screen pointer, not a stack: these helpers keep at most one
// application override cursor and change its shape, and ResetPointer removes every
// override cursor, so the pointer never sticks whatever ran in between.
namespace modWinUtil {

// The wait pointer; every long operation begins with it.
void ShowHourglass();
// Back to the normal pointer; every long operation ends with it.
void ResetPointer();
// The cross pointer (placing a flag on the map).
void ShowCrossPointer();

} // namespace modWinUtil
