/*
 * Turns the CORVALE_PROGRAM_VERSION macro, which must be a string literal, into a QString.
 */
#include "shell/ProgramVersion.h"

namespace shell {

QString programVersion() {
    return QStringLiteral(CORVALE_PROGRAM_VERSION);
}

} // namespace shell
