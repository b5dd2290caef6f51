#include "WaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace forms {

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

WaitCursorOver::WaitCursorOver(QWidget* window) : m_window(window) {
    if (!window)
        return;
    m_hadCursor = window->testAttribute(Qt::WA_SetCursor);
    m_previous = window->cursor();
    window->setCursor(Qt::WaitCursor);
}

WaitCursorOver::~WaitCursorOver() {
    if (!m_window)
        return;
    if (m_hadCursor)
        m_window->setCursor(m_previous);
    else
        m_window->unsetCursor();
}

} // namespace forms
