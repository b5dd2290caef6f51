#include "MainWindowOpener.h"

#include "platform/forms/Form.h"
#include "platform/forms/Guard.h"
#include "shell/MDICorvale.h"
#include "shell/MenuActions.h"
#include "shell/frmUserSettings.h"
#include "shell/frmUserUpdate.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace shell {

namespace {

// The screens of the shell itself; the other subsystems register theirs from their own library.
void registerShellScreens() {
    registerScreen(Screen::frmUserSettings,
                   [](const ScreenRequest&) { forms::instance<frmUserSettings>().showModal(); });
    registerScreen(Screen::frmUserUpdate,
                   [](const ScreenRequest&) { forms::instance<frmUserUpdate>().showModal(); });
}

} // namespace

void openMainWindow() {
    if (MDICorvale* open = MDICorvale::instance()) {
        open->raise();
        return;
    }
    registerShellScreens();
    auto* window = new MDICorvale;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The window goes with the event loop, before the components it reads are released.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    // A failing step of the load is reported and the window opens all the same; its polls and
    // the next toolbar click try again.
    forms::guard([window] { window->MDIForm_Load(); });
    // The whole screen also where no window manager maximises windows.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
    // The sign-in window has just gone: take the keyboard, so the menu shortcuts (Ctrl+C) work
    // at once, also where no window manager hands the focus on.
    window->raise();
    window->activateWindow();
}

} // namespace shell
