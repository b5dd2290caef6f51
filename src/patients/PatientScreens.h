#pragma once

// How the main window opens the screens of patient charging. The application registers these
// with the main window's menu actions; this library knows nothing of the main window itself.
namespace patients {

// Charge Linen (menu, Ctrl+C, the "Post Charges" toolbar button): the charge entry screen as a
// child window of the main window; an open one is brought to the front.
void openLinenCharge();

} // namespace patients
