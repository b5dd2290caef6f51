/*
 * Builds the Qt widgets of the charging screens, creating, styling and placing each in one call.
 * Every widget is created with a parent, which owns it in Qt's way, so callers use the returned
 * pointer without deleting it. Coordinates are twips relative to that parent and are converted
 * when the geometry is set.
 */
#include "patients/ScreenParts.h"

#include "platform/forms/Colours.h"
#include "platform/forms/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace patients::parts {

QFont font(const QString& family, qreal points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont arial(qreal points, bool bold) { return font(QStringLiteral("Arial"), points, bold); }

QLabel* headerBand(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* band = new QLabel(caption, parent);
    band->setObjectName(QStringLiteral("lblHeader"));
    band->setFont(arial(11.25, true));
    // A label paints its palette's Window colour only when it fills its own background; without
    // this the band would stay transparent.
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    // The colour value keeps red in its lowest byte: 0x9C6110 is red 16, green 97, blue 156.
    palette.setColor(QPalette::Window, forms::vbColor(0x009C6110));
    palette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(palette);
    band->setIndent(forms::twipsToPixels(600));
    forms::setGeometryTwips(band, left, top, width, height);
    return band;
}

QFrame* frame(QWidget* parent, const char* name, const QString& caption, int left, int top,
              int width, int height)
{
    auto* box = new QFrame(parent);
    box->setObjectName(QLatin1String(name));
    box->setFrameShape(QFrame::StyledPanel);
    forms::setGeometryTwips(box, left, top, width, height);
    if (!caption.isEmpty()) {
        // The title keeps 90 twips free on both sides: a frame 6165 wide gets a title 5985 wide.
        auto* title = new QLabel(caption, box);
        title->setFont(arial(9));
        forms::setGeometryTwips(title, 90, 0, width - 180, 240);
    }
    return box;
}

QLabel* label(QWidget* parent, const QString& caption, int left, int top, int width, int height,
              bool bold)
{
    auto* text = new QLabel(caption, parent);
    text->setFont(arial(9, bold));
    forms::setGeometryTwips(text, left, top, width, height);
    return text;
}

QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                   bool locked)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(arial(9));
    box->setReadOnly(locked);
    forms::setGeometryTwips(box, left, top, width, height);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width, int height, const QFont& font)
{
    auto* push = new QPushButton(caption, parent);
    push->setObjectName(QLatin1String(name));
    push->setFont(font);
    // Qt makes a push button inside a dialog an auto-default one, which Enter could press; both
    // settings turn that off.
    push->setAutoDefault(false);
    push->setDefault(false);
    forms::setGeometryTwips(push, left, top, width, height);
    return push;
}

} // namespace patients::parts
