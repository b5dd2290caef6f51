#pragma once

#include <QString>

class QLabel;
class QWidget;

// What the room screens' windows share in their look.
namespace rooms::layout {

// The dark band across the top of a room screen, with the section's icon and the title in white
// bold. Placed at the top of parent, widthTwips wide.
QLabel* headingBand(QWidget* parent, const QString& title, int widthTwips, int heightTwips = 480);

} // namespace rooms::layout
