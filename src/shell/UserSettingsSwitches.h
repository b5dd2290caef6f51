#pragma once

#include <QList>

namespace shell {

// What a switch of a user's row does to its main-window item.
enum class SwitchEffect {
    Enabled, // the item (and its toolbar twin) can be used exactly when the switch is on
    Visible, // the item is shown exactly when the switch is on
    None     // governs nothing
};

// One of the 21 per-user switches: its column in CORVALE..tbUserSettings, its check box on the
// user-settings screen, and the main-window item it governs.
struct UserSettingsSwitch {
    const char* column;
    const char* checkBoxArray; // control array name on frmUserSettings (chkFile, ..., chkCheckList)
    int checkBoxIndex;         // index in the array; -1 for a single check box
    const char* caption;       // check box caption, as stored
    const char* frame;         // caption of the frame holding the check box, as stored
    const char* menuItem;      // objectName of the main-window menu item, or nullptr
    const char* toolbarButton; // objectName of the toolbar twin, or nullptr
    SwitchEffect effect;
};

// The 21 switches in stored order, which is also the save procedure's argument order.
const QList<UserSettingsSwitch>& userSettingsSwitches();

// The check box frames of frmUserSettings, in the order the screen lays them out.
const QList<const char*>& userSettingsFrames();

} // namespace shell
