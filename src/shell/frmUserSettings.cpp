#include "shell/frmUserSettings.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/StepReporter.h"
#include "platform/forms/Twips.h"
#include "shell/Module1.h"
#include "shell/PollLogic.h"
#include "shell/UserSettingsSwitches.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace shell {

namespace {

// The user list: the section's and the administration's users, first and middle name joined
// without a blank, in the order the table holds them.
const QString UserListSelect = QStringLiteral(
    "SELECT EmployeeID, COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || "
    "COALESCE(MiddleName, '') AS Name");
const QString UserListFrom = QStringLiteral(" FROM PASSWORD..tbPasswordMain");
const QString UserListWhere = QStringLiteral(" WHERE DepartmentID IN ('00', 'QX')");
const QString UserListSearch = QStringLiteral(" AND ") + db::foldedLike(QStringLiteral("LastName"));
const QString UserListOrder = QStringLiteral(" ORDER BY rowid");

// Where each frame of check boxes sits, in twips.
struct FrameGeometry {
    // The caption is also the key by which createControls finds a switch's frame, so it must equal
    // the switch table's frame text letter for letter.
    const char* caption;
    int left, top, width, height;
};
constexpr FrameGeometry FrameGeometries[] = {
    {"File", 120, 4680, 3300, 1860},           {"Viewing", 3480, 4680, 3300, 1860},
    {"Reprot", 6840, 4680, 3435, 1860},        {"File Maintenance", 120, 6600, 3300, 1260},
    {"Communication", 3480, 6600, 3300, 1260}, {"Others", 6840, 6600, 1680, 1260},
};

QString boxName(const UserSettingsSwitch& sw) {
    QString name = QLatin1String(sw.checkBoxArray);
    if (sw.checkBoxIndex >= 0)
        name += QLatin1Char('_') + QString::number(sw.checkBoxIndex);
    return name;
}

} // namespace

frmUserSettings::frmUserSettings() {
    setObjectName(QStringLiteral("frmUserSettings"));
}

void frmUserSettings::createControls(QDialog* window) {
    window->setObjectName(QStringLiteral("frmUserSettings"));
    window->setWindowTitle(QStringLiteral(" Corvale"));
    // A small fixed tool window with a close box only.
    window->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint);
    window->setFixedSize(forms::twipsToPixels(10395), forms::twipsToPixels(7980));
    QPalette windowColour = window->palette();
    windowColour.setColor(QPalette::Window, window->palette().color(QPalette::Base));
    window->setPalette(windowColour);
    window->setAutoFillBackground(true);

    lblTitle = forms::headingBand(window, "lblTitle", QStringLiteral("User Settings"),
                                  {forms::font(QStringLiteral("Tahoma"), 9.75, true), 120}, 0, 0,
                                  10395, 495);

    txtSearch = new QLineEdit(window);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    forms::setGeometryTwips(txtSearch, 120, 600, 9600, 375);
    cmdSearch = new QToolButton(window);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(window->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    forms::setGeometryTwips(cmdSearch, 9780, 600, 495, 375);

    auto* fraUsers = new QGroupBox(window);
    fraUsers->setObjectName(QStringLiteral("fraUsers"));
    forms::setGeometryTwips(fraUsers, 120, 1080, 10155, 3480);
    grdUsers = new forms::FlexGrid(fraUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    forms::setGeometryTwips(grdUsers, 60, 120, 10035, 3300);

    QHash<QString, QGroupBox*> frames;
    for (const FrameGeometry& f : FrameGeometries) {
        auto* frame = new QGroupBox(QString::fromLatin1(f.caption), window);
        frame->setObjectName(QStringLiteral("fra") +
                             QString::fromLatin1(f.caption).remove(QLatin1Char(' ')));
        forms::setGeometryTwips(frame, f.left, f.top, f.width, f.height);
        frames.insert(QLatin1String(f.caption), frame);
    }
    QHash<QString, int> filled;
    switchBoxes.clear();
    for (const UserSettingsSwitch& sw : userSettingsSwitches()) {
        QGroupBox* frame = frames.value(QLatin1String(sw.frame));
        const int slot = filled[QLatin1String(sw.frame)]++;
        auto* box = new QCheckBox(QString::fromLatin1(sw.caption), frame);
        box->setObjectName(boxName(sw));
        forms::setGeometryTwips(box, 180, 300 + slot * 300, 3000, 285);
        switchBoxes.append(box);
    }

    auto* fraButtons = new QGroupBox(window);
    fraButtons->setObjectName(QStringLiteral("fraButtons"));
    forms::setGeometryTwips(fraButtons, 8580, 6600, 1695, 1260);
    const QFont buttons = forms::font(QStringLiteral("Tahoma"), 11.25);
    cmdSave =
        forms::button(fraButtons, "cmdSave", QStringLiteral("Save"), 120, 180, 1455, 435, buttons);
    cmdExit =
        forms::button(fraButtons, "cmdExit", QStringLiteral("Exit"), 120, 690, 1455, 435, buttons);

    forms::on(txtSearch.data(), &QLineEdit::textChanged, this, [this] { cmdSearch_Click(); });
    forms::on(cmdSearch.data(), &QToolButton::clicked, this, [this] { cmdSearch_Click(); });
    forms::on(grdUsers.data(), &forms::FlexGrid::Click, this, [this] { grdUsers_Select(); });
    forms::on(grdUsers.data(), &forms::FlexGrid::RowColChange, this, [this] { grdUsers_Select(); });
    forms::on(cmdSave.data(), &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    forms::on(cmdExit.data(), &QPushButton::clicked, this, [this] { Unload(); });
    setEscapeButton(cmdExit);
}

void frmUserSettings::Form_Load() {
    forms::centreOnScreen(windowIfLoaded());
    Users();
}

void frmUserSettings::InitUsersGrid() {
    grdUsers->setFixedRows(1);
    grdUsers->setFixedCols(1);
    grdUsers->setFormatString(QStringLiteral(" | Employee Code | Employee Name "));
    grdUsers->setColWidth(0, 0);
    grdUsers->setColWidth(1, 2000);
    grdUsers->setColWidth(2, 10000);
}

void frmUserSettings::Users() {
    InitUsersGrid();
    bindUsers(UserListSelect + UserListFrom + UserListWhere + UserListOrder, {});
}

void frmUserSettings::bindUsers(const QString& sql, const QVariantList& params) {
    const db::Recordset users = Module1::connection().open(sql, params);
    // Binding moves the grid's current cell; that is not the user choosing a row.
    m_binding = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_binding};
    grdUsers->bind(users);
    // No user is highlighted until one is picked: a highlighted row beside boxes that are not
    // its switches would read as a user without rights.
    grdUsers->setRow(0);
}

void frmUserSettings::cmdSearch_Click() {
    // The typed text is a bound value, matched literally anywhere in the last name: a "%", "_"
    // or quote in it is just that character.
    forms::StepReporter steps(QStringLiteral("frmUserSettings"), QStringLiteral("cmdSearch_Click"));
    QString sql;
    steps.step(100, [&] { sql.clear(); });
    steps.step(102, [&] { sql = UserListSelect; });
    steps.step(104, [&] { sql += UserListFrom; });
    steps.step(106, [&] { sql += UserListWhere; });
    steps.step(108, [&] { sql += UserListSearch; });
    steps.step(110, [&] { bindUsers(sql + UserListOrder, {db::likeContains(txtSearch->text())}); });
}

void frmUserSettings::grdUsers_Select() {
    if (m_binding || grdUsers->row() < grdUsers->fixedRows() || grdUsers->cols() < 2)
        return;
    strEmployeeID = grdUsers->textMatrix(grdUsers->row(), 1);
    showSwitchesOf(strEmployeeID);
}

void frmUserSettings::showSwitchesOf(const QString& employeeID) {
    const db::Recordset row = polls::readSwitchRow(Module1::connection(), employeeID.trimmed());
    const QList<UserSettingsSwitch>& switches = userSettingsSwitches();
    for (int i = 0; i < switches.size(); ++i) {
        bool checked = false;
        if (!row.isEmpty()) {
            // Unlike the main window, the screen shows a switch never set (null) as on.
            const QVariant value = row.field(QLatin1String(switches[i].column));
            checked = value.isNull() ||
                      polls::switchOf(row, QLatin1String(switches[i].column)).value_or(false);
        }
        switchBoxes[i]->setChecked(checked);
    }
}

void frmUserSettings::cmdSave_Click() {
    QVariantList args{strEmployeeID};
    const QList<UserSettingsSwitch>& switches = userSettingsSwitches();
    for (int i = 0; i < switches.size(); ++i) {
        const bool on = switchBoxes[i]->isChecked();
        // The last two switches travel as words, the others as digits.
        if (i >= switches.size() - 2)
            args << (on ? QStringLiteral("True") : QStringLiteral("False"));
        else
            args << (on ? QStringLiteral("1") : QStringLiteral("0"));
    }
    Module1::connection().call(QStringLiteral("CORVALE..spSave_UserSettings"), args);
    forms::MsgBox(QStringLiteral("User Settings Has Been Saved."), forms::Icon::Information,
                  QStringLiteral("Message"));
    Unload();
}

} // namespace shell
