#include "app/PatientsWiring.h"
#include "app/RoomsWiring.h"
#include "app/SessionWiring.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowRules.h"
#include "platform/settings/Settings.h"
#include "server/Server.h"
#include "shell/Module1.h"
#include "shell/frmTransaction_UserValidation.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvale");
    // Every error a screen reports leaves a line on the standard error (time, layer, level, the
    // error and where it came from), so a dismissed message box still leaves its trace.
    // QT_MESSAGE_PATTERN replaces the pattern; QT_LOGGING_RULES="corvale.*.debug=true" adds the
    // failing statements and the errors passed over.
    qSetMessagePattern(
        QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} %{category} %{type}: %{message}"));
    // Closing the main window ends the program; the sign-in window closing must not.
    QApplication::setQuitOnLastWindowClosed(false);
    // Before the sign-in window: it follows the program's window and key rules too.
    forms::installWindowRules();

    int exitCode = 0;
    try {
        settings::Settings::install(settings::Settings::load());
        server::registerAll();
        shell::installPostingConfirmation();
        app::wireSession();
        app::wirePatients();
        app::wireRooms();
        if (!Module1::Main()) {
            Module1::releaseComponents();
            return 1;
        }
    } catch (...) {
        // Before the main window is open nothing can go on: say what went wrong and end.
        forms::MsgBox(forms::describeCurrentException(), forms::Icon::Critical);
        Module1::releaseComponents();
        return 1;
    }
    QApplication::setQuitOnLastWindowClosed(true);
    exitCode = QApplication::exec();
    Module1::releaseComponents();
    return exitCode;
}
