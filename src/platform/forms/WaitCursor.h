#pragma once

#include <QCursor>
#include <QPointer>
#include <QWidget>

namespace forms {

// Shows the hourglass while a long read runs; the previous cursor comes back when the guard
// goes out of scope, also when the read throws.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The hourglass over one screen's window only, so a dialog it opens meanwhile (the posting
// confirmation) keeps the normal pointer. The window's own pointer comes back when the guard goes
// out of scope, however the step ends.
class WaitCursorOver {
public:
    explicit WaitCursorOver(QWidget* window);
    ~WaitCursorOver();
    WaitCursorOver(const WaitCursorOver&) = delete;
    WaitCursorOver& operator=(const WaitCursorOver&) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_hadCursor = false;
    QCursor m_previous;
};

} // namespace forms
