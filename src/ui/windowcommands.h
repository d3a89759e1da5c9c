#pragma once
// Commands a window carries for itself, independent of the menu bar.

#include <functional>

class QWidget;

namespace quintora {

// The window's own "Close Window" (Ctrl+W, object name "FileCloseWindow"), alive while the window is.
void addCloseWindowCommand(QWidget *window, std::function<void()> closeWindow);

} // namespace quintora
