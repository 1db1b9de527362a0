#pragma once

// Qt's own dialogs and buttons (the file dialog, a message box's 确定 and 取消) in Chinese, from Qt's
// translations. Loaded at the first dialog rather than at start; later calls do nothing. Without Qt's
// translations installed they stay in English.
void useChineseQtDialogs();
