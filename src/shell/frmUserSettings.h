#pragma once

#include "platform/forms/Form.h"

#include <QList>
#include <QPointer>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace forms {
class FlexGrid;
}

namespace shell {

// The per-user menu switches: lists the section's users, shows the chosen user's 21 switches
// as check boxes and saves them. Past the main window's administration gate any user's row can
// be changed, the signed-in user's too; the main window picks a change up when it next applies
// the switches.
class frmUserSettings : public forms::Form {
    Q_OBJECT
public:
    frmUserSettings();

    // Sets up the users grid and binds the whole user list to it.
    void Users();

    // The chosen user's employee ID, exactly as grid column 1 shows it; empty until a row is
    // clicked or selected.
    QString strEmployeeID;

    QPointer<QLabel> lblTitle;
    QPointer<QLineEdit> txtSearch;
    QPointer<QToolButton> cmdSearch;
    QPointer<forms::FlexGrid> grdUsers;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdExit;
    // The 21 check boxes in the order of the switch columns.
    QList<QPointer<QCheckBox>> switchBoxes;

    void cmdSearch_Click();
    void cmdSave_Click();

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void InitUsersGrid();
    void bindUsers(const QString& sql, const QVariantList& params);
    void grdUsers_Select();
    void showSwitchesOf(const QString& employeeID);

    bool m_binding = false;
};

} // namespace shell
