#pragma once

#include <QString>
#include <functional>

// The one way the program shows a message or asks a question. What is shown goes through a
// replaceable sink, so tests record every message and script the answers; the default sink is a
// message box that shows its text as plain text, never as markup.
namespace forms {

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { OKOnly, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Answer { OK = 1, Cancel, Abort, Retry, Ignore, Yes, No };

struct Message {
    QString text;  // exactly as the program built it (line breaks as CR LF where given so)
    QString title; // the program's title when the caller gave none
    Icon icon = Icon::None;
    Buttons buttons = Buttons::OKOnly;
};

using MsgBoxSink = std::function<Answer(const Message&)>;

// An empty title means "no title of its own": the box shows the program's title.
Answer MsgBox(const QString& text, Icon icon = Icon::None, const QString& title = {});
Answer MsgBox(const QString& text, Buttons buttons, Icon icon = Icon::None,
              const QString& title = {});

// Replaces the sink and returns the one it replaced; an empty sink restores the message box.
MsgBoxSink setMsgBoxSink(MsgBoxSink sink);

// The program's title (from the settings; the application name when none are installed).
QString programTitle();

// The default sink: a modal message box over the active window.
Answer showMessageBox(const Message& message);

} // namespace forms
