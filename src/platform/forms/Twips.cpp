/*
 * Converts between twips and pixels at the current logical DPI and applies the result to widget
 * geometry. The DPI is looked up on each conversion, so an override affects later calls but moves
 * no widget already placed.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace forms {

namespace {
qreal g_dpiOverride = 0;
}

qreal logicalDpi() {
    if (g_dpiOverride > 0)
        return g_dpiOverride;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const qreal dpi = screen->logicalDotsPerInchX();
        if (dpi > 0)
            return dpi;
    }
    return 96.0;
}

void setLogicalDpi(qreal dpi) {
    g_dpiOverride = dpi > 0 ? dpi : 0;
}

int twipsToPixels(int twips) {
    // At 96 DPI, 100 twips give 6.67 and round to 7 pixels; converting those back gives 105 twips,
    // so a round trip need not restore the value.
    return int(std::lround(twips * logicalDpi() / 1440.0));
}

int pixelsToTwips(int pixels) {
    return int(std::lround(pixels * 1440.0 / logicalDpi()));
}

QRect twipsToPixels(const QRect& t) {
    // Position and size are rounded separately: at 96 DPI, left 100 and width 100 end at pixel 7 +
    // 7 = 14, though 200 twips alone convert to 13.
    return QRect(twipsToPixels(t.x()), twipsToPixels(t.y()), twipsToPixels(t.width()),
                 twipsToPixels(t.height()));
}

QRect pixelsToTwips(const QRect& p) {
    return QRect(pixelsToTwips(p.x()), pixelsToTwips(p.y()), pixelsToTwips(p.width()),
                 pixelsToTwips(p.height()));
}

QRect geometryTwips(const QWidget* widget) {
    return pixelsToTwips(widget->geometry());
}

void setGeometryTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsToPixels(QRect(left, top, width, height)));
}

void moveTwips(QWidget* widget, int left, int top) {
    widget->move(twipsToPixels(left), twipsToPixels(top));
}

void resizeTwips(QWidget* widget, int width, int height) {
    widget->resize(twipsToPixels(width), twipsToPixels(height));
}

} // namespace forms
