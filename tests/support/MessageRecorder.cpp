/*
 * Swaps a recording message box sink in at construction and restores the saved one at destruction,
 * while reply feeds both the recorded list and the answers given.
 */
#include "MessageRecorder.h"

namespace testsupport {

namespace {

forms::Answer firstButton(forms::Buttons buttons) {
    switch (buttons) {
    case forms::Buttons::OKOnly:
    case forms::Buttons::OKCancel:
        return forms::Answer::OK;
    case forms::Buttons::AbortRetryIgnore:
        return forms::Answer::Abort;
    case forms::Buttons::YesNoCancel:
    case forms::Buttons::YesNo:
        return forms::Answer::Yes;
    case forms::Buttons::RetryCancel:
        return forms::Answer::Retry;
    }
    return forms::Answer::OK;
}

} // namespace

MessageRecorder::MessageRecorder() {
    // The sink holds this object's address, so the recorder must stay in place while installed,
    // and nested recorders must end in reverse order.
    m_previous = forms::setMsgBoxSink([this](const forms::Message& m) { return reply(m); });
}

MessageRecorder::~MessageRecorder() {
    forms::setMsgBoxSink(std::move(m_previous));
}

MessageRecorder& MessageRecorder::answer(forms::Answer reply) {
    m_script.append(reply);
    return *this;
}

QStringList MessageRecorder::texts() const {
    QStringList all;
    for (const forms::Message& m : m_messages)
        all << m.text;
    return all;
}

forms::Answer MessageRecorder::reply(const forms::Message& message) {
    m_messages.append(message);
    // Scripted answers leave in the order queued; a YesNo box after they run out gets Yes.
    return m_script.isEmpty() ? firstButton(message.buttons) : m_script.takeFirst();
}

} // namespace testsupport
