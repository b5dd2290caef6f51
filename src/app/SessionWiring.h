#pragma once

namespace app {

// Hands the subsystems' screens the run's connection and acting user (the shell's sign-in
// values), through the shared session of the forms toolkit.
void wireSession();

} // namespace app
