#include "FormWindow.h"

#include "Form.h"
#include "Guard.h"
#include "WindowRules.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>

namespace forms {

FormWindow::FormWindow(Form* form, QWidget* parent) : QDialog(parent), m_form(form) {
    installWindowRules();
}

void FormWindow::done(int result) {
    // Stored before Unload, which takes the place of QDialog::done while a form is attached, so
    // the result stays set even if the screen refuses.
    setResult(result);
    if (m_form)
        m_form->Unload();
    else
        QDialog::done(result);
}

bool FormWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && m_form) {
        // The hook runs on this copy, not on m_form, which detach() may clear meanwhile.
        Form* form = m_form;
        guard([form] { form->Form_Activate(); });
    }
    return QDialog::event(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // Unload hides the window itself; the event is accepted only when the screen agreed.
    event->setAccepted(!m_form || m_form->Unload());
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_escapeButton) {
            if (m_escapeButton->isVisible() && m_escapeButton->isEnabled())
                m_escapeButton->click();
        } else if (m_escapeCloses) {
            close();
        }
        event->accept(); // without an Esc button Esc closes nothing
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (m_form) {
        Form* form = m_form;
        guard([form] { form->Form_Resize(); });
    }
}

} // namespace forms
