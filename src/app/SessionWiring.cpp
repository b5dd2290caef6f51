/*
 * Gives the forms toolkit two callbacks that fetch the connection and employee code at each call,
 * so wiring can precede sign-in.
 */
#include "app/SessionWiring.h"

#include "platform/forms/ShellHooks.h"
#include "shell/Module1.h"

namespace app {

void wireSession() {
    forms::setSession({[]() -> db::Connection& { return Module1::connection(); },
                       [] { return Module1::SignInValues().strEmployeeCode; }});
}

} // namespace app
