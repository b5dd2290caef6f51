/*
 * Shows messages and returns the user's answer. Both MsgBox overloads lead to one Message with its
 * title already filled in, which goes to the installed sink or, when that is empty, to
 * showMessageBox. The sink is a single object shared by the whole program, so whoever replaces it
 * should put the returned one back.
 */
#include "MsgBox.h"

#include "platform/settings/Settings.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace forms {

namespace {

// Returned by reference because setMsgBoxSink assigns through it; it starts out empty.
MsgBoxSink& sink() {
    static MsgBoxSink s;
    return s;
}

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    Answer answer;
};

// The order matters: the first entry becomes the default button and the last fallback answer.
QList<ButtonAnswer> buttonsOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::OKOnly:
        return {{QMessageBox::Ok, Answer::OK}};
    case Buttons::OKCancel:
        return {{QMessageBox::Ok, Answer::OK}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
        return {{QMessageBox::Abort, Answer::Abort},
                {QMessageBox::Retry, Answer::Retry},
                {QMessageBox::Ignore, Answer::Ignore}};
    case Buttons::YesNoCancel:
        return {{QMessageBox::Yes, Answer::Yes},
                {QMessageBox::No, Answer::No},
                {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::YesNo:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case Buttons::RetryCancel:
        return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    }
    // Reached only by a value outside the enum; it keeps the list from being empty, which
    // showMessageBox relies on when it calls first().
    return {{QMessageBox::Ok, Answer::OK}};
}

} // namespace

QString programTitle() {
    const QString title = settings::Settings::current().title();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

Answer MsgBox(const QString& text, Icon icon, const QString& title) {
    return MsgBox(text, Buttons::OKOnly, icon, title);
}

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title) {
    const Message message{text, title.isEmpty() ? programTitle() : title, icon, buttons};
    if (sink())
        return sink()(message);
    return showMessageBox(message);
}

MsgBoxSink setMsgBoxSink(MsgBoxSink replacement) {
    // Moving leaves the stored function in an unspecified state, so the assignment that follows is
    // needed even for an empty replacement.
    MsgBoxSink previous = std::move(sink());
    sink() = std::move(replacement);
    return previous;
}

Answer showMessageBox(const Message& message) {
    // A modal dialog comes first, since it is the window the user is working in; with no active
    // window either, the box has no parent.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(toQt(message.icon), message.title, QString(), QMessageBox::NoButton, parent);
    // Typed and stored texts appear in messages; they must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    QString shown = message.text;
    // Changes only the copy for display; message.text keeps its CR LF.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(shown);
    const QList<ButtonAnswer> buttons = buttonsOf(message.buttons);
    for (const ButtonAnswer& b : buttons)
        box.addButton(b.button);
    box.setDefaultButton(buttons.first().button);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const ButtonAnswer& b : buttons)
        if (clicked && box.button(b.button) == clicked)
            return b.answer;
    // Closed without a button (the close box, Esc): the box's escape answer, else the first.
    for (const ButtonAnswer& b : buttons)
        if (b.answer == Answer::Cancel || b.answer == Answer::No)
            return b.answer;
    // Only lists without Cancel and No get this far: OKOnly answers OK, AbortRetryIgnore answers
    // Abort.
    return buttons.first().answer;
}

} // namespace forms
