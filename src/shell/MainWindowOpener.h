#pragma once

namespace shell {

// Opens the program's main window, modeless, once the user has signed in. Start-up calls it and
// nothing else does.
void openMainWindow();

} // namespace shell
