#include "Form.h"

#include "FormWindow.h"
#include "Guard.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <unordered_map>
#include <vector>

namespace forms {

namespace {

QPointer<QWidget> g_mainWindow;
QPointer<QMdiArea> g_mdiArea;

struct Instances {
    std::unordered_map<std::type_index, Form*> byType;
    std::vector<std::type_index> order; // creation order, so they go in reverse
    bool postRoutineAdded = false;
};

Instances& instances() {
    static Instances s;
    return s;
}

} // namespace

Form::Form(QObject* parent) : QObject(parent) {}

Form::~Form() {
    if (FormWindow* w = m_window) {
        w->detach();
        QWidget* top = m_subWindow ? static_cast<QWidget*>(m_subWindow.data()) : w;
        delete top;
    }
}

bool Form::isVisible() const {
    if (!m_window)
        return false;
    return m_subWindow ? m_subWindow->isVisible() : m_window->isVisible();
}

void Form::Load() {
    if (isLoaded())
        return;
    auto* w = new FormWindow(this, mainWindow());
    m_window = w;
    m_subWindow = nullptr;
    createControls(w);
    Form_Load();
    if (m_window)
        m_loadFocus = m_window->focusWidget();
}

void Form::restoreLoadFocus() {
    const QPointer<QWidget> target = m_loadFocus;
    if (!target)
        return;
    target->setFocus(Qt::OtherFocusReason);
    QMetaObject::invokeMethod(
        target,
        [target] {
            if (target && target->isVisible())
                target->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

QDialog* Form::window() {
    Load();
    return m_window;
}

QDialog* Form::windowIfLoaded() const {
    return m_window;
}

int Form::showModal() {
    Load();
    FormWindow* w = m_window;
    if (isVisible()) {
        showModeless();
        return 0;
    }
    if (m_subWindow) { // an MDI child cannot block; it is shown instead
        showMdiChild();
        return 0;
    }
    // Without a window manager (Xvfb, a kiosk) a window shown again keeps its old place in the
    // stacking order, which can be under the window that opened it this time (the staff picker
    // reopened from a new cleaning record), and nothing gives it the keyboard. So once exec has
    // shown it, it is raised and made the active window, as a window manager would.
    QMetaObject::invokeMethod(
        w,
        [w] {
            if (w->isVisible()) {
                w->raise();
                w->activateWindow();
            }
        },
        Qt::QueuedConnection);
    return w->exec();
}

void Form::showModeless() {
    Load();
    if (m_subWindow) {
        m_subWindow->show();
        if (QMdiArea* area = m_subWindow->mdiArea())
            area->setActiveSubWindow(m_subWindow);
        return;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void Form::showMdiChild() {
    Load();
    QMdiArea* area = mdiArea();
    if (!area) {
        showModeless();
        return;
    }
    const bool firstShow = !m_subWindow;
    if (!m_subWindow) {
        m_subWindow = area->addSubWindow(m_window);
        m_subWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    m_subWindow->show();
    area->setActiveSubWindow(m_subWindow);
    if (firstShow)
        restoreLoadFocus();
}

void Form::Hide() {
    if (!m_window)
        return;
    if (m_subWindow)
        m_subWindow->hide();
    else
        m_window->hide();
}

bool Form::Unload() {
    if (!m_window || m_unloading)
        return true;
    bool allowed = true;
    guard([&] { allowed = Form_QueryUnload(); });
    if (!allowed)
        return false;
    m_unloading = true;
    guard([&] { Form_Unload(); });
    FormWindow* w = m_window;
    QWidget* top = m_subWindow ? static_cast<QWidget*>(m_subWindow.data()) : w;
    m_window = nullptr;
    m_subWindow = nullptr;
    w->detach();
    // Hiding ends a modal exec(); the widgets go once control is back in the event loop, since
    // the handler that asked for the unload may still be running inside one of them.
    top->hide();
    top->deleteLater();
    m_unloading = false;
    emit unloaded();
    if (m_deleteOnUnload)
        deleteLater();
    return true;
}

void Form::setEscapeButton(QAbstractButton* button) {
    Load();
    m_window->setEscapeButton(button);
}

void Form::setEscapeCloses() {
    Load();
    m_window->setEscapeCloses();
}

void setMainWindow(QWidget* window) {
    g_mainWindow = window;
}

QWidget* mainWindow() {
    return g_mainWindow;
}

void setMdiArea(QMdiArea* area) {
    g_mdiArea = area;
}

QMdiArea* mdiArea() {
    return g_mdiArea;
}

Form& detail::instance(std::type_index type, const std::function<Form*()>& create) {
    Instances& all = instances();
    auto it = all.byType.find(type);
    if (it != all.byType.end())
        return *it->second;
    if (!all.postRoutineAdded) {
        // The screens must go while the application object still exists.
        qAddPostRoutine(resetInstances);
        all.postRoutineAdded = true;
    }
    Form* form = create();
    all.byType.emplace(type, form);
    all.order.push_back(type);
    return *form;
}

void resetInstances() {
    Instances& all = instances();
    while (!all.order.empty()) {
        const std::type_index type = all.order.back();
        all.order.pop_back();
        auto it = all.byType.find(type);
        if (it == all.byType.end())
            continue;
        Form* form = it->second;
        all.byType.erase(it);
        delete form;
    }
}

} // namespace forms
