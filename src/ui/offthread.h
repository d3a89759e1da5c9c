#pragma once
// Long work that the user-interface thread must not do itself: reading a large picture or PDF.
// The work runs on a thread of its own; the window keeps painting meanwhile, and when the work
// takes longer than a second a small window says what is going on and offers Stop (Escape and
// its close box stop too). Input other than to that window waits until the work ends.

#include <QString>

#include <functional>

class QWidget;

namespace quintora {

// Runs work on a thread of its own and returns when it has ended (true) or the user stopped
// waiting for it (false). A stopped work still runs to its end, unseen: it must own everything
// it touches (shared pointers), and its result is dropped.
bool runOffThread(QWidget *parent, const QString &text, std::function<void()> work);

// How long the work may take before the window appears (tests shorten it).
void setOffThreadWindowDelay(int milliseconds);

// Tests only: the next work calls `hold` on its thread before it starts, so that a test can keep
// it running until it has acted on the window, however fast the machine is. Empty: no hold.
void setOffThreadHold(std::function<void()> hold);

} // namespace quintora
