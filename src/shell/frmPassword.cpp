/*
 * Prompts for a password and opens the user-settings screen when it matches. An event filter on
 * the text box catches Enter and passes control to the check, which takes its password data from
 * the main window if there is one and from the settings otherwise.
 */
#include "shell/frmPassword.h"

#include "platform/forms/Guard.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"
#include "platform/settings/Settings.h"
#include "shell/MDICorvale.h"
#include "shell/frmUserSettings.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

namespace shell {

frmPassword::frmPassword() {
    setObjectName(QStringLiteral("frmPassword"));
}

void frmPassword::createControls(QDialog* window) {
    window->setObjectName(QStringLiteral("frmPassword"));
    window->setWindowTitle(QStringLiteral("Password"));
    // With CustomizeWindowHint the title bar gets just the parts named here: a title and a close
    // box.
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    window->setFixedSize(forms::twipsToPixels(4680), forms::twipsToPixels(1020));

    Text1 = new QLineEdit(window);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(forms::font(QStringLiteral("Verdana"), 14.25, true));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    Text1->setMaxLength(6);
    forms::setGeometryTwips(Text1, 120, 120, 4440, 525);
    Text1->installEventFilter(this);
}

void frmPassword::Form_Load() {
    forms::centreOnScreen(windowIfLoaded());
}

bool frmPassword::eventFilter(QObject* watched, QEvent* event) {
    // The type first: while the window goes, its half-destroyed children still send events here,
    // and comparing one with the box's QPointer would downcast it.
    if (event->type() == QEvent::KeyPress && watched == Text1) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main Enter key and Key_Enter the one on the keypad. Returning true
        // stops the key here, so the dialog does not also treat it as a press of a default button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            forms::guard([this] { Text1_Enter(); });
            return true;
        }
    }
    return forms::Form::eventFilter(watched, event);
}

// A wrong password leaves the prompt open with an empty box, ready for another try.
void frmPassword::Text1_Enter() {
    const QString typed = Text1->text();
    // The box empties before anything else happens, so the typed text does not linger.
    Text1->clear();
    const MDICorvale* main = MDICorvale::instance();
    PromptPassword fromSettings;
    // Loaded just when there is no main window; the choice below reads fromSettings in that same
    // case, so the unloaded object is not consulted.
    if (!main)
        fromSettings.load(settings::Settings::current());
    const bool matches = main ? main->strPassword.matches(typed) : fromSettings.matches(typed);
    if (!matches) {
        strActivated = QStringLiteral("False");
        return;
    }
    strActivated = QStringLiteral("True");
    forms::instance<frmUserSettings>().showModal();
    // Reached once showModal has returned. The prompt is hidden here and not unloaded.
    Hide();
}

} // namespace shell
