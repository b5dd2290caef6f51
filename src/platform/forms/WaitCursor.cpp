/*
 * Pairs one push on Qt's override-cursor stack with one pop, so guards nest.
 */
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

} // namespace forms
