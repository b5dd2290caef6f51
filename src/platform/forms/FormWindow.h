#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>

namespace forms {

class Form;

// The window of a loaded Form: passes the window's events to the screen's hooks, each under the
// guard, and turns every way of closing (close box, done(), Esc on the cancel button) into the
// screen's Unload.
class FormWindow : public QDialog {
    Q_OBJECT
public:
    FormWindow(Form* form, QWidget* parent);
    // The screen lets go of this window (it is being unloaded or destroyed).
    void detach() { m_form = nullptr; }
    void setCancelButton(QAbstractButton* button) { m_cancel = button; }

    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Form* m_form;
    QPointer<QAbstractButton> m_cancel;
};

} // namespace forms
