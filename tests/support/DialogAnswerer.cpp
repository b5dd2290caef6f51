/*
 * Polls every 10 ms for a modal window other than the one active at construction, then stops for
 * good, either answering it or timing out.
 */
#include "DialogAnswerer.h"

#include <QApplication>
#include <QWidget>

namespace testsupport {

namespace {
constexpr int kPollMs = 10;
}

DialogAnswerer::DialogAnswerer(std::function<void(QWidget*)> answer, int timeoutMs)
    : m_answer(std::move(answer)), m_before(QApplication::activeModalWidget()),
      m_remainingMs(timeoutMs) {
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::poll);
    m_timer.start();
}

void DialogAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != m_before && modal->isVisible()) {
        // Stopped before the answer runs, since an answer that spins its own event loop would
        // otherwise let poll fire again and answer twice.
        m_timer.stop();
        m_answered = true;
        m_dialog = modal;
        m_answer(modal);
        return;
    }
    m_remainingMs -= kPollMs;
    if (m_remainingMs > 0)
        return;
    m_timer.stop();
    m_timedOut = true;
    if (modal && modal != m_before) {
        qWarning("DialogAnswerer: a modal window was left unanswered and is closed");
        modal->close();
    }
}

} // namespace testsupport
