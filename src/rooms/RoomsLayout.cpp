/*
 * Builds the common look of the room windows: a fixed frame, a size given in twips, and a coloured
 * heading band. fixedWindow sets the frame and leaves the size to sizeWindow, which can be called
 * again on its own.
 */
#include "rooms/RoomsLayout.h"

#include "platform/forms/Colours.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace rooms::layout {

namespace {

// The band's blue, the one the posting confirmation's title band uses.
constexpr quint32 BandColour = 0x009C6110;

} // namespace

void fixedWindow(QDialog* window, const QString& name, const QString& caption, int widthTwips,
                 int heightTwips)
{
    window->setObjectName(name);
    window->setWindowTitle(caption);
    // Replaces the whole set of flags, and Qt hides a visible window when they change, so call
    // this before showing it.
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
    sizeWindow(window, widthTwips, heightTwips);
}

void sizeWindow(QWidget* window, int widthTwips, int heightTwips)
{
    // An outer height of 6000 leaves 5550 for the controls; anything under 450 is held at 0.
    window->setFixedSize(forms::twipsToPixels(widthTwips),
                         forms::twipsToPixels(qMax(0, heightTwips - TitleAndBorders)));
}

QLabel* headingBand(QWidget* parent, const QString& title, int widthTwips, int heightTwips)
{
    auto* band = new QLabel(parent);
    band->setObjectName(QStringLiteral("lblHeading"));
    // A label does not paint its Window colour unless told to fill its background.
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, forms::vbColor(BandColour));
    palette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(palette);
    forms::setGeometryTwips(band, 0, 0, widthTwips, heightTwips);

    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(forms::twipsToPixels(120), 0, forms::twipsToPixels(120), 0);
    auto* icon = new QLabel(band);
    icon->setObjectName(QStringLiteral("imgHeading"));
    // Multiplying first keeps the integer division useful: 32 pixels give 21, while 2 / 3 alone
    // would be 0.
    const int iconSize = forms::twipsToPixels(heightTwips) * 2 / 3;
    icon->setPixmap(QApplication::style()
                        ->standardIcon(QStyle::SP_FileDialogDetailedView)
                        .pixmap(iconSize, iconSize));
    auto* caption = new QLabel(title, band);
    caption->setObjectName(QStringLiteral("lblTitle"));
    // Keeps a title containing markup characters from being read as rich text.
    caption->setTextFormat(Qt::PlainText);
    caption->setPalette(palette);
    QFont font = caption->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    caption->setFont(font);
    row->addWidget(icon);
    row->addWidget(caption, 1);
    return band;
}

} // namespace rooms::layout
