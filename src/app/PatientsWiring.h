#pragma once

namespace app {

// Hands the patient-charging screens what they read of the run beyond the shared session that
// wireSession sets (the other sign-in values, report output) and registers how the main window
// opens them. Called once, before
// Module1::Main; the values are read at the moment a screen asks, so they follow the sign-in.
void wirePatients();

} // namespace app
