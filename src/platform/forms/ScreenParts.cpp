#include "platform/forms/ScreenParts.h"

#include "platform/forms/Colours.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WindowRules.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace forms {

namespace {

// A font with nothing set in it leaves the widget the one it inherits.
void setFontIfGiven(QWidget* widget, const QFont& font) {
    if (font.resolveMask() != 0)
        widget->setFont(font);
}

// The bands' blue, the one behind the main window's child windows too.
constexpr quint32 BandColour = 0x009C6110;

} // namespace

QFont font(const QString& family, qreal points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont scaledFont(const QFont& base, qreal factor, bool bold) {
    QFont f = base;
    f.setBold(bold);
    f.setPointSizeF(f.pointSizeF() * factor);
    return f;
}

QLabel* headingBand(QWidget* parent, const char* name, const QString& title, const BandLook& look,
                    int left, int top, int width, int height) {
    auto* band = new QLabel(parent);
    band->setObjectName(QLatin1String(name));
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, vbColor(BandColour));
    palette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(palette);
    setGeometryTwips(band, left, top, width, height);

    if (!look.icon) {
        band->setTextFormat(Qt::PlainText);
        band->setText(title);
        band->setFont(look.font);
        band->setIndent(twipsToPixels(look.indentTwips));
        return band;
    }
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(twipsToPixels(look.indentTwips), 0, twipsToPixels(look.indentTwips), 0);
    auto* icon = new QLabel(band);
    icon->setObjectName(QStringLiteral("imgHeading"));
    const int iconSize = twipsToPixels(height) * 2 / 3;
    icon->setPixmap(QApplication::style()
                        ->standardIcon(QStyle::SP_FileDialogDetailedView)
                        .pixmap(iconSize, iconSize));
    auto* caption = new QLabel(title, band);
    caption->setObjectName(QStringLiteral("lblTitle"));
    caption->setTextFormat(Qt::PlainText);
    caption->setPalette(palette);
    caption->setFont(look.font);
    row->addWidget(icon);
    row->addWidget(caption, 1);
    return band;
}

QFrame* frame(QWidget* parent, const char* name, const QString& caption, int left, int top,
              int width, int height, const QFont& captionFont) {
    auto* box = new QFrame(parent);
    box->setObjectName(QLatin1String(name));
    box->setFrameShape(QFrame::StyledPanel);
    setGeometryTwips(box, left, top, width, height);
    if (!caption.isEmpty()) {
        auto* title = new QLabel(caption, box);
        setFontIfGiven(title, captionFont);
        setGeometryTwips(title, 90, 0, width - 180, 240);
    }
    return box;
}

QLabel* label(QWidget* parent, const QString& caption, int left, int top, int width, int height,
              const QFont& font) {
    auto* text = new QLabel(caption, parent);
    setFontIfGiven(text, font);
    setGeometryTwips(text, left, top, width, height);
    return text;
}

QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                   const QFont& font, bool locked) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    setFontIfGiven(box, font);
    box->setReadOnly(locked);
    setGeometryTwips(box, left, top, width, height);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* push = new QPushButton(caption, parent);
    push->setObjectName(QLatin1String(name));
    push->setAutoDefault(false);
    push->setDefault(false);
    return push;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width, int height, const QFont& font) {
    QPushButton* push = button(parent, name, caption);
    setFontIfGiven(push, font);
    setGeometryTwips(push, left, top, width, height);
    return push;
}

void fixedWindow(QDialog* window, const QString& name, const QString& caption, int widthTwips,
                 int heightTwips) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    sizeWindow(window, widthTwips, heightTwips);
}

void sizeWindow(QWidget* window, int widthTwips, int heightTwips) {
    setContentSize(window, QSize(twipsToPixels(widthTwips),
                                 twipsToPixels(qMax(0, heightTwips - TitleAndBorders))));
}

void centreOnOwner(QWidget* window, QWidget* owner) {
    if (!window || !owner || owner == window)
        return;
    // A window's frameGeometry is on the desktop; a child's place is found through its parent.
    const QPoint centre = owner->isWindow() ? owner->frameGeometry().center()
                                            : owner->mapToGlobal(owner->rect().center());
    // move() places the frame, so the frame's size is the one to centre.
    QRect place(QPoint(), window->frameGeometry().size());
    place.moveCenter(centre);
    window->move(place.topLeft());
    // An owner near the edge, or larger than the screen, must not push the window off it.
    fitOnScreen(window);
}

void centreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), window->frameGeometry().size());
        place.moveCenter(screen->availableGeometry().center());
        window->move(place.topLeft());
        fitOnScreen(window);
    }
}

} // namespace forms
