#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <typeindex>

class QAbstractButton;
class QDialog;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace forms {

class FormWindow;

// A screen: one object for the whole run, whose window comes and goes.
//
// The object holds the screen's public values; they outlive its window. Loading builds a fresh
// window with fresh controls (createControls) and runs Form_Load; unloading closes the window
// and destroys the controls, and the object keeps its values for the next reader. Anything that
// touches a control first makes sure the screen is loaded (forms::loaded<frmX>()), so an opener
// that fills a dialog's boxes and then shows it overrides what the dialog's own load put there.
//
// Controls are members held as QPointer and given the names the screens use as objectName, so
// tests find them with findChild. Handlers are connected with forms::on (Guard.h).
class Form : public QObject {
    Q_OBJECT
public:
    explicit Form(QObject* parent = nullptr);
    ~Form() override;

    bool isLoaded() const { return !m_window.isNull(); }
    // True while the window is shown (modal, modeless or as an MDI child).
    bool isVisible() const;

    // Loads the screen unless it is loaded: builds the controls, then runs Form_Load. An
    // exception from either goes to the caller, as an error in a load does.
    void Load();
    // The window, loading the screen first when needed.
    QDialog* window();
    QDialog* windowIfLoaded() const;

    // Shows the window modally and returns when it has been hidden or unloaded, with the
    // dialog's result (0 unless a control called done()). A window that is already open is
    // brought to the front instead and the call returns at once.
    int showModal();
    // Shows the window without blocking; an open window is brought to the front.
    void showModeless();
    // Shows the window as a sub-window of the MDI area registered by the main window (modeless
    // when none is registered).
    void showMdiChild();
    // Gives the keyboard focus back to the control the load gave it to (its last setFocus), now
    // and once the events pending have run: showing a sub-window over a maximised one, or
    // changing its frame, lets the MDI area hand the focus to another control.
    void restoreLoadFocus();
    // Hides the window; the screen stays loaded and shows again as it was.
    void Hide();
    // Closes the window and destroys its controls, after asking Form_QueryUnload; the public
    // values stay. Returns false when the screen refused to close.
    bool Unload();

    // Esc does what this button does (the Close that asks first, say), while the button can be
    // pressed. Without an Esc button or setEscapeCloses, Esc does nothing.
    void setEscapeButton(QAbstractButton* button);
    // Esc closes the window as its close box does: for windows whose Close only closes, and for
    // those with no button at all.
    void setEscapeCloses();

    // A screen with a new object per opening (the report viewer) deletes itself once unloaded.
    void setDeleteOnUnload(bool on) { m_deleteOnUnload = on; }

signals:
    void unloaded();

protected:
    // Builds the controls as children of the fresh window; called at every load.
    virtual void createControls(QDialog* window) = 0;
    // The screen's load, after the controls exist.
    virtual void Form_Load() {}
    // The window became the active window.
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    // Asked before the window closes (close box, Unload, done()); false keeps it open.
    virtual bool Form_QueryUnload() { return true; }
    // The window is about to go; its controls still exist.
    virtual void Form_Unload() {}

private:
    friend class FormWindow;
    QPointer<FormWindow> m_window;
    QPointer<QMdiSubWindow> m_subWindow;
    QPointer<QWidget> m_loadFocus;
    bool m_unloading = false;
    bool m_deleteOnUnload = false;
};

// The main window registers itself so dialogs stay in front of it and centre over it, and its
// MDI area so showMdiChild() has somewhere to go.
void setMainWindow(QWidget* window);
QWidget* mainWindow();
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

namespace detail {
Form& instance(std::type_index type, const std::function<Form*()>& create);
}

// The default instance of a screen: created at first use, one for the run.
template <class T> T& instance() {
    static_assert(std::is_base_of_v<Form, T>, "a default instance is a forms::Form");
    return static_cast<T&>(detail::instance(typeid(T), [] { return static_cast<Form*>(new T); }));
}

// The default instance, loaded: what touching one of its controls does.
template <class T> T& loaded() {
    T& form = instance<T>();
    form.Load();
    return form;
}

// Destroys every default instance (their windows with them), so the next instance<T>() starts
// from a new object. Runs by itself when the application object goes; tests call it between
// cases that must not share a screen's values.
void resetInstances();

} // namespace forms
