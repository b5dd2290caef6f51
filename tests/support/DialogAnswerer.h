#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include <QWidget>

namespace testsupport {

// Answers the next modal window that the code under test opens (a screen's showModal, a
// message box of the default sink): a timer watches for a modal window that was not open when
// the answerer was made, and hands it to the answer, which fills boxes and clicks buttons.
//
//   DialogAnswerer answerer([](QWidget*) { forms::instance<frmX>().cmdOK->click(); });
//   screen.cmdSave->click();            // opens frmX modally; returns once it is answered
//   QVERIFY(answerer.answered());
//
// When nothing is answered within the time limit a modal window still open is closed, so a
// failing test ends instead of hanging, and answered() stays false.
class DialogAnswerer : public QObject {
    Q_OBJECT
public:
    explicit DialogAnswerer(std::function<void(QWidget* dialog)> answer, int timeoutMs = 5000);

    bool answered() const { return m_answered; }
    bool timedOut() const { return m_timedOut; }
    // The window that was answered (null once it is gone).
    QWidget* dialog() const { return m_dialog; }

private:
    void poll();

    std::function<void(QWidget*)> m_answer;
    QPointer<QWidget> m_before;
    QPointer<QWidget> m_dialog;
    QTimer m_timer;
    int m_remainingMs;
    bool m_answered = false;
    bool m_timedOut = false;
};

} // namespace testsupport
