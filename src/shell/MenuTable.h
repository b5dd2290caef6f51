#pragma once

#include <QList>

namespace shell {

// The main window's menus, toolbar and the toolbar's report drop-down, as data: the window
// builds itself from these tables, and MenuActions says what each entry does.

struct MainMenu {
    const char* name;    // objectName, e.g. "mnuFile"
    const char* caption; // "&" marks the access key
};

struct MainMenuItem {
    const char* menu; // objectName of its menu
    const char* name; // objectName of the item (a separator has the caption "-")
    const char* caption;
    const char* shortcut; // QKeySequence text, or nullptr
    bool visible;         // state when the window opens
    bool enabled;
};

struct ToolbarButton {
    const char* key;     // objectName; nullptr for the placeholder
    const char* caption; // nullptr: none
    const char* tooltip; // nullptr: none
    bool available;      // stored as available; one that is not stays greyed for the whole run
    bool dropDown;       // carries the report drop-down
};

struct DropDownEntry {
    const char* key;
    const char* text;
    bool available;
};

const QList<MainMenu>& mainMenus();
const QList<MainMenuItem>& mainMenuItems();
const QList<ToolbarButton>& toolbarButtons();
const QList<DropDownEntry>& reportsDropDown();

} // namespace shell
