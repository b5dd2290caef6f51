#pragma once

#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace forms {
class FlexGrid;
}

// What the room screens' windows share in their look and their grids.
namespace rooms::layout {

// The dark band across the top of a room screen, with the section's icon and the title in white
// bold. Placed at the top of parent, widthTwips wide.
QLabel* headingBand(QWidget* parent, const QString& title, int widthTwips, int heightTwips = 480);

// The room screens' grids act on a click (or double-click) anywhere on the grid, the caption row
// included; a click there leaves the current row as it is and acts on it.
void onCaptionRowClick(forms::FlexGrid* grid, std::function<void()> handler);
void onCaptionRowDoubleClick(forms::FlexGrid* grid, std::function<void()> handler);

} // namespace rooms::layout
