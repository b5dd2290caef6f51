#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The rules every window of the program follows, whoever built it, so that a new screen gets
// them without a line of its own:
// - no push button is the window's default: Enter in a box does what that box says (moves on,
//   searches) and never also presses OK;
// - Enter on a push button that has the keyboard focus presses it, as Space does, so buttons
//   whose captions share an access key can still be reached and pressed by keyboard;
// - a window is fitted into the screen's free area when it shows (and whenever the program
//   places it): it keeps its size and place when they fit, else it moves in, and a fixed window
//   larger than the screen scrolls its controls instead of running off the edge;
// - a label or button whose text is cut at its size shows the whole text as its tool tip.
//
// Qt's own standard dialogs (message boxes, file and print dialogs) keep their own keys.
namespace forms {

// Installs the rules for the application; more calls do nothing. The forms toolkit calls it
// when it builds a screen's window; the program calls it before its first window.
void installWindowRules();

// Where a window whose frame (title bar and borders included) wants to be at `wanted` goes on a
// screen whose free area is `available`: the size is cut to the free area, and the place moved
// just far enough for the whole frame to lie on it. A frame that fits stays where it is.
QRect fittedPlace(const QRect& wanted, const QRect& available);

// Fits a top-level window into the free area of its screen now (see fittedPlace). A fixed
// window taller or wider than the screen has its controls put into a scrolling area the size of
// the screen. Does nothing for a widget that is not a window of its own.
void fitOnScreen(QWidget* window);

// The size a fixed window's controls were given: the window's own size, or, once it scrolls,
// the size of the area its controls lie on.
QSize contentSize(const QWidget* window);
// Gives a fixed window's controls the size (the window's size, or the scrolled area's once it
// scrolls) and fits the window on the screen when it shows.
void setContentSize(QWidget* window, const QSize& size);

// What a window's frame adds around it: the window manager's when known, else an estimate of a
// title bar and thin borders.
QMargins frameMargins(const QWidget* window);

} // namespace forms
