#pragma once
// How windows come up beside the main window.
//
// Floating windows (Job Comments, the calculators, the notes, the position tools ...) are Qt tool
// windows owned by the main window: they stay above it while the user works there, and have a
// close box but no minimise button. One opened while a modal window is up belongs to that window
// instead, so that it opens above it and takes input, and returns to the main window when the
// modal window closes.
//
// Every window opens wholly on the screen of the main window: once the main window is registered,
// each window that is shown is moved inside that screen's free area (a window without a place
// of its own first centred over the main window).

#include <QWidget>

class QAbstractButton;

namespace quintora {

// The flags of every floating window; `extra` adds e.g. a maximise box.
constexpr Qt::WindowFlags floatingFlags(Qt::WindowFlags extra = {})
{
    return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | extra;
}

// The main window, which floating windows belong to and whose screen every window opens on.
void setMainWindow(QWidget *main);
QWidget *mainWindow();

// Who a floating window opened now belongs to: the modal window in front, else the main window.
QWidget *floatingOwner();

// Whether a window brought up takes the keyboard.
enum class Keyboard { Take, Leave };

// Brings a floating window up: given to its current owner when that changed, shown, raised and
// activated (a window already open comes to the front). One given to a modal window goes back to
// the main window, open where it is, when the modal window closes. With Keyboard::Leave it comes
// up in front but the keyboard stays where it is (the window manager is asked not to focus it).
void showFloating(QWidget *window, Keyboard keyboard = Keyboard::Take);

// Moves the window wholly onto the main window's screen (as far as it fits): a window not yet
// shown and without a place of its own is first centred over the main window; a dialog without a
// place of its own is left to Qt, which centres it over its parent.
void keepOnMainScreen(QWidget *window);

// Escape presses the button (a Close or Cancel), else closes the window.
void closeOnEscape(QWidget *window, QAbstractButton *button = nullptr);

} // namespace quintora
