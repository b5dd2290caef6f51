#pragma once

#include <QFont>
#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The pieces screens of every section are built of, so that they look alike and are built in one
// place: fonts, the dark blue heading band, captioned frames, labels, boxes and buttons, the fixed
// window and where a window comes up. Places and sizes are in twips.
namespace forms {

// A font of the family at the size, bold when asked. Nothing else of it is set, so the rest comes
// from the widget it is given to.
QFont font(const QString& family, qreal points, bool bold = false);
// base at factor times its size, bold when asked.
QFont scaledFont(const QFont& base, qreal factor, bool bold);

// How a heading band shows its title.
struct BandLook {
    QFont font;        // the title's font
    int indentTwips;   // room before the title, or before the icon and after the title
    bool icon = false; // the section's icon ahead of the title
};

// The dark band (&H009C6110) with its title in white. Without an icon the band is itself the
// title; with one, the icon ("imgHeading") and the title ("lblTitle") are laid out in it.
QLabel* headingBand(QWidget* parent, const char* name, const QString& title, const BandLook& look,
                    int left, int top, int width, int height);

// A frame with an optional caption, in captionFont, on its border.
QFrame* frame(QWidget* parent, const char* name, const QString& caption, int left, int top,
              int width, int height, const QFont& captionFont = QFont());
// A label; a default font leaves the inherited one.
QLabel* label(QWidget* parent, const QString& caption, int left, int top, int width, int height,
              const QFont& font = QFont());
// A text box; a locked one can be read and selected but not typed into.
QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                   const QFont& font = QFont(), bool locked = false);
// A push button that never takes Enter as the window's default key: the screens give Enter its
// own meaning. The overload without a place is for buttons laid out later.
QPushButton* button(QWidget* parent, const char* name, const QString& caption);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width, int height, const QFont& font = QFont());

// Window sizes are outer sizes: the height counts the title bar and the borders, which take this
// much of it; the controls live in what is left.
constexpr int TitleAndBorders = 450;

// A screen's window: its name and caption, a fixed single border without minimise and maximise
// buttons, and its outer size in twips (see sizeWindow).
void fixedWindow(QDialog* window, const QString& name, const QString& caption, int widthTwips,
                 int heightTwips);
// Gives a fixed window the outer size widthTwips by heightTwips; screens that change their
// window's size as the user works call it again. A window shown is fitted on the screen again.
void sizeWindow(QWidget* window, int widthTwips, int heightTwips);

// Moves window so that its frame is centred on owner: on owner's frame when owner is a window
// of its own, on owner's area when it is a child (a screen inside the main window). Either way
// the window stays whole on the screen.
void centreOnOwner(QWidget* window, QWidget* owner);
// Moves window to the middle of the primary screen's free area (its top-left corner inside it
// when the window is larger).
void centreOnScreen(QWidget* window);

} // namespace forms
