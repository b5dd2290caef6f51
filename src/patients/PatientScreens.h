#pragma once

// How the main window opens the screens of patient charging. The application registers these
// with the main window's menu actions; this library knows nothing of the main window itself.
namespace patients {

// Charge Linen (menu, Ctrl+C, the "Post Charges" toolbar button): the charge entry screen as a
// child window of the main window; an open one is brought to the front.
void openLinenCharge();

// The charge entry screen's list buttons: the charged-items pop-up over it, in the list mode the
// button set. An open one is brought forward with its list as it was.
void openChargedItems();

// "Stop TV/Bed Charging": the stop screen, modeless.
void openStop();

// The main window's request button: the nurses' pending requests, modeless.
void openCommunication();

// Viewing, "Recent Admission" (Ctrl+D): the recent admissions, modal.
void openRecentAdmission();

} // namespace patients
