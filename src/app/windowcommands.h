#pragma once
// A window's own "Close Window". Ctrl+W belongs to the menu bar's Close Window, which reaches every
// window and runs the handler of the window in front; a second shortcut for the same key in a
// window would make the key ambiguous, and Qt then runs neither. So a window registers a handler
// and, for when no menu bar takes the key, closes on the key press itself.

#include <functional>

class QWidget;

namespace quintora {

// The menu's Close Window runs `closeWindow` while this window is in front; Ctrl+W does too.
void addCloseWindowCommand(QWidget *window, std::function<void()> closeWindow);

// Ctrl+W closes the window when no menu item takes the key (a window without a Close Window
// handler of its own, such as the note windows, whose menu item is then unavailable).
void closeOnCtrlW(QWidget *window, std::function<void()> closeWindow);

} // namespace quintora
