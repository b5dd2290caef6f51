#pragma once

#include <QString>

namespace shell {

// The program's version as "major.minor.revision" (1.0.0), as the version box and the room
// log show it.
QString programVersion();

} // namespace shell
