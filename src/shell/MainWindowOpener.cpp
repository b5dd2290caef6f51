#include "MainWindowOpener.h"

#include <QMainWindow>
#include <QPointer>

namespace shell {

// A plain window with the main window's caption, until the main window itself is built here.
void openMainWindow() {
    static QPointer<QMainWindow> window;
    if (window) {
        window->raise();
        return;
    }
    window = new QMainWindow;
    window->setObjectName("MDICorvale");
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle("Corvale Section");
    window->showMaximized();
}

} // namespace shell
