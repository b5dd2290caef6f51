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

// File "Patients with Discharge Notice": the notice list, modal. Select in it opens the
// clearing screen for the chosen notice; Save or Ignore there opens the list again, loaded
// afresh, so the user works through the notices one after another and leaves with Close (or a
// window's close box). The two take turns: however many notices are handled, only one of them
// is open at a time.
void openDischargeNotice();

// File Maintenance "Cancellation": the cancellation requests screen, modal.
void openCancellation();

// The main window's request button: the nurses' pending requests, modeless.
void openCommunication();

// Viewing, "Recent Admission" (Ctrl+D): the recent admissions, modal.
void openRecentAdmission();

} // namespace patients
