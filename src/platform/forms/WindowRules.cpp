#include "platform/forms/WindowRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace forms {

namespace {

const char* const ScrollAreaName = "formsScrollArea";
const char* const CanvasName = "formsCanvas";

// Qt's own dialogs (QMessageBox, QFileDialog, QPrintDialog...) have their own key handling,
// which users know from every other program; the rules are for the program's windows.
bool isProgramWindow(const QWidget* window) {
    const QByteArray name = window->metaObject()->className();
    return !(name.startsWith('Q') && !name.contains("::"));
}

bool isFixed(const QWidget* window) {
    return window->minimumSize() == window->maximumSize();
}

QWidget* canvasOf(const QWidget* window) {
    const auto* area =
        window->findChild<QScrollArea*>(QLatin1String(ScrollAreaName), Qt::FindDirectChildrenOnly);
    return area ? area->widget() : nullptr;
}

// Moves the window's controls onto a canvas inside a scrolling area that fills the window; they
// keep their places, their stacking order, what shows and the focus.
QWidget* putControlsOnCanvas(QWidget* window) {
    QWidget* focus = window->focusWidget();
    auto* area = new QScrollArea(window);
    area->setObjectName(QLatin1String(ScrollAreaName));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(false);
    // The keyboard goes to the controls, never to the scrolling area around them.
    area->setFocusPolicy(Qt::NoFocus);
    auto* canvas = new QWidget;
    canvas->setObjectName(QLatin1String(CanvasName));
    canvas->setFixedSize(window->size());
    const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (control == area || control->isWindow())
            continue;
        const bool shown = !control->isHidden();
        const QRect place = control->geometry();
        control->setParent(canvas);
        control->setGeometry(place);
        if (shown)
            control->show();
    }
    area->setWidget(canvas);
    auto* fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);
    area->show();
    if (focus)
        focus->setFocus();
    return canvas;
}

// A caption as the user reads it: without its access-key marks.
QString plainCaption(QString text) {
    text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// A label or button whose caption is cut: it grows into free room beside it when there is
// enough, else it shows its whole caption as its tool tip.
void fitText(QWidget* widget) {
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->wordWrap() || label->layout() || label->text().isEmpty())
            return;
        text = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->text().isEmpty())
            return;
        text = button->text();
    } else {
        return;
    }
    QWidget* parent = widget->parentWidget();
    // Placed by a layout: the layout gives it its size.
    if (!parent || (parent->layout() && parent->layout()->indexOf(widget) >= 0))
        return;
    int needed = widget->sizeHint().width();
    if (auto* push = qobject_cast<QPushButton*>(widget)) {
        // The style's size hint of a push button has a least width of its own, wider than many
        // a button whose caption fits well: measure the caption itself.
        needed = push->fontMetrics().horizontalAdvance(plainCaption(text)) +
                 2 * push->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) + 4;
        if (!push->icon().isNull())
            needed += push->iconSize().width() + 4;
    }
    const QRect place = widget->geometry();
    if (needed <= place.width() || place.width() <= 0)
        return;
    // The room up to the next control on the same line, on the side the text runs into.
    const auto* label = qobject_cast<QLabel*>(widget);
    const bool growsLeft = label && (label->alignment() & Qt::AlignRight);
    int limit = growsLeft ? 0 : parent->width();
    for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == widget || sibling->isHidden() || sibling->isWindow())
            continue;
        const QRect other = sibling->geometry();
        if (other.bottom() < place.top() || other.top() > place.bottom())
            continue;
        if (growsLeft && other.right() < place.left())
            limit = qMax(limit, other.right() + 1);
        else if (!growsLeft && other.left() > place.right())
            limit = qMin(limit, other.left());
    }
    const int room = growsLeft ? place.right() + 1 - limit : limit - place.left();
    if (room >= needed) {
        QRect grown = place;
        if (growsLeft)
            grown.setLeft(place.right() + 1 - needed);
        else
            grown.setWidth(needed);
        widget->setGeometry(grown);
    } else if (widget->toolTip().isEmpty()) {
        widget->setToolTip(plainCaption(text));
    }
}

void applyButtonRules(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

class WindowRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            if (watched->isWidgetType())
                windowShown(static_cast<QWidget*>(watched));
            break;
        case QEvent::KeyPress:
            if (auto* button = qobject_cast<QPushButton*>(watched))
                return enterOnButton(button, static_cast<QKeyEvent*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void windowShown(QWidget* window) {
        // A screen's window inside the main window's workspace is no window of its own, but
        // its buttons and captions follow the same rules.
        if (!qobject_cast<QDialog*>(window) || !isProgramWindow(window) ||
            (!window->isWindow() && !qobject_cast<QMdiSubWindow*>(window->parentWidget())))
            return;
        applyButtonRules(window);
        for (QWidget* child : window->findChildren<QWidget*>())
            if (!child->isHidden())
                fitText(child);
        if (!window->isWindow())
            return;
        fitOnScreen(window);
        // The window manager's frame is known only once the window is on the screen: fit
        // again then, with the real title bar.
        QPointer<QWidget> shown(window);
        QMetaObject::invokeMethod(
            window,
            [shown] {
                if (shown && shown->isVisible())
                    fitOnScreen(shown);
            },
            Qt::QueuedConnection);
    }

    static bool enterOnButton(QPushButton* button, const QKeyEvent* key) {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || button->autoDefault())
            return false;
        QWidget* window = button->window();
        if (!window || !isProgramWindow(window) || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }
};

} // namespace

void installWindowRules() {
    static QPointer<WindowRules> installed;
    if (installed || !qApp)
        return;
    installed = new WindowRules(qApp);
    qApp->installEventFilter(installed);
}

QRect fittedPlace(const QRect& wanted, const QRect& available) {
    QRect place(wanted.topLeft(), wanted.size().boundedTo(available.size()));
    if (place.right() > available.right())
        place.moveRight(available.right());
    if (place.bottom() > available.bottom())
        place.moveBottom(available.bottom());
    if (place.left() < available.left())
        place.moveLeft(available.left());
    if (place.top() < available.top())
        place.moveTop(available.top());
    return place;
}

QMargins frameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    if (window->isVisible() && frame != inner)
        return {inner.left() - frame.left(), inner.top() - frame.top(),
                frame.right() - inner.right(), frame.bottom() - inner.bottom()};
    const QStyle* style = window->style();
    const int titleBar = qMax(style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window),
                              window->fontMetrics().height() + 10);
    constexpr int border = 4;
    return {border, titleBar + border, border, border};
}

QSize contentSize(const QWidget* window) {
    const QWidget* canvas = canvasOf(window);
    return canvas ? canvas->size() : window->size();
}

void setContentSize(QWidget* window, const QSize& size) {
    if (QWidget* canvas = canvasOf(window))
        canvas->setFixedSize(size);
    else
        window->setFixedSize(size);
    if (window->isVisible())
        fitOnScreen(window);
}

void fitOnScreen(QWidget* window) {
    if (!window || !window->isWindow())
        return;
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins margins = frameMargins(window);
    const QSize content = contentSize(window);
    const QRect wanted(window->pos(), content.grownBy(margins));
    QRect fitted = fittedPlace(wanted, available);
    if (isFixed(window) && fitted.size() != wanted.size()) {
        // Cut one way, the window has a scroll bar the other way: give it room for that bar
        // where the screen has some, so that only the cut side scrolls.
        const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
        QSize room = wanted.size();
        if (fitted.width() < wanted.width() && fitted.height() == wanted.height())
            room.rheight() += bar;
        if (fitted.height() < wanted.height() && fitted.width() == wanted.width())
            room.rwidth() += bar;
        fitted = fittedPlace(QRect(fitted.topLeft(), room), available);
    }
    const QSize client = fitted.size().shrunkBy(margins);

    if (isFixed(window)) {
        QWidget* canvas = canvasOf(window);
        if (!canvas && client != content && !window->layout())
            canvas = putControlsOnCanvas(window);
        if (canvas)
            window->setFixedSize(client);
    } else if (client != window->size()) {
        window->resize(client);
    }
    // A dialog shown for the first time without a place of its own is centred on its owner by
    // Qt, which keeps it on the screen too; only a place the program gave is corrected here.
    const bool placed = window->testAttribute(Qt::WA_Moved) || window->isVisible();
    if (placed && fitted.topLeft() != window->pos())
        window->move(fitted.topLeft());
}

} // namespace forms
