#pragma once

// How assistive technology sees the program, installed once before the first window is shown:
// - the shown windows only: the menu hidden behind a practice screen keeps its window, but its buttons must
//   not be found, read or pressed there;
// - a combo box by its accessible name, the label a learner reads before it, with its current item as its
//   value (Qt on Linux names a combo box by its current item).
void installAccessibleInterfaces();
