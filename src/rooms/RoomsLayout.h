#pragma once

#include <QString>

class QDialog;
class QLabel;
class QWidget;

// What the room screens' windows share in their look.
namespace rooms::layout {

// The screens' window sizes are outer sizes: the height counts the title bar and the borders,
// which take this much of it; the controls live in what is left.
constexpr int TitleAndBorders = 450;

// A screen's window: its name and caption, a fixed single border without minimise and maximise
// buttons, and its outer size in twips (see sizeWindow).
void fixedWindow(QDialog* window, const QString& name, const QString& caption, int widthTwips,
                 int heightTwips);
// Gives a fixed window the outer size widthTwips by heightTwips; screens that change their
// window's size as the user works call it again.
void sizeWindow(QWidget* window, int widthTwips, int heightTwips);

// The dark band across the top of a room screen, with the section's icon and the title in white
// bold. Placed at the top of parent, widthTwips wide.
QLabel* headingBand(QWidget* parent, const QString& title, int widthTwips, int heightTwips = 480);

} // namespace rooms::layout
