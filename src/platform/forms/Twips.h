#pragma once

#include <QRect>

class QWidget;

// Sizes and positions of the screens are given in twips (1/1440 inch). They convert at the
// screen's logical DPI: 15 twips per pixel at 96 DPI.
namespace forms {

// The logical DPI in use: the override when one is set, else the primary screen's.
qreal logicalDpi();
// Fixes the DPI (tests, or a workstation whose screen reports nonsense); 0 follows the screen.
void setLogicalDpi(qreal dpi);

int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
QRect twipsToPixels(const QRect& twips);
QRect pixelsToTwips(const QRect& pixels);

// A widget's geometry within its parent, in twips.
QRect geometryTwips(const QWidget* widget);
void setGeometryTwips(QWidget* widget, int left, int top, int width, int height);
void moveTwips(QWidget* widget, int left, int top);
void resizeTwips(QWidget* widget, int width, int height);

} // namespace forms
