#pragma once

#include "platform/forms/MsgBox.h"

#include <QList>
#include <QStringList>

namespace testsupport {

// Catches every MsgBox while it lives: records text, title, icon and buttons, and answers from
// a script. A question with no scripted answer gets the first button of its box (OK, Yes,
// Abort, Retry). The previous sink comes back when the recorder goes.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Queues the answer for the next message; call several times for several messages.
    MessageRecorder& answer(forms::Answer reply);

    const QList<forms::Message>& messages() const { return m_messages; }
    QStringList texts() const;
    int count() const { return int(m_messages.size()); }
    bool isEmpty() const { return m_messages.isEmpty(); }
    // The last message; an empty one when nothing was shown.
    forms::Message last() const {
        return m_messages.isEmpty() ? forms::Message{} : m_messages.last();
    }
    void clear() { m_messages.clear(); }

private:
    forms::Answer reply(const forms::Message& message);

    forms::MsgBoxSink m_previous;
    QList<forms::Message> m_messages;
    QList<forms::Answer> m_script;
};

} // namespace testsupport
