#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>

namespace forms {

class Form;

// The window of a loaded Form: passes the window's events to the screen's hooks, each under the
// guard, and turns every way of closing (close box, done(), Esc where the screen asked for it)
// into the screen's Unload. The program's window rules (WindowRules.h) apply to it.
class FormWindow : public QDialog {
    Q_OBJECT
public:
    FormWindow(Form* form, QWidget* parent);
    // The screen lets go of this window (it is being unloaded or destroyed).
    void detach() { m_form = nullptr; }
    void setEscapeButton(QAbstractButton* button) { m_escapeButton = button; }
    void setEscapeCloses() { m_escapeCloses = true; }

    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Form* m_form;
    QPointer<QAbstractButton> m_escapeButton;
    bool m_escapeCloses = false;
};

} // namespace forms
