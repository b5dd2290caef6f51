#include "rooms/frmUpdateRoom.h"

#include "platform/db/Connection.h"
#include "platform/forms/CellEditor.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/KeyFilter.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WindowRules.h"
#include "rooms/RoomStateActions.h"
#include "rooms/frmLoad_Corvalers.h"
#include "rooms/frmRoomsforCleaning.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace rooms {

namespace {

constexpr int HeadingHeight = 480;
// The room frame covers 480 to 2820 twips of the window, directly below the heading.
constexpr int RoomFrameTop = HeadingHeight;
constexpr int RoomFrameHeight = 2340;
// The cleaning frame reaches this far above the client area, so that the room frame in front
// of it covers everything but its lower strip (the remarks and the two buttons).
constexpr int CleaningFrameTop = -1050;
// Equals the bottom edge of the cleaning frame: buildCleaningFrame makes that frame 4890 high from
// -1050, which ends at 3840. Changing the heights above shifts that edge but not this constant.
constexpr int ClosingFrameTop = 3840;

QLineEdit* readOnlyBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

QPlainTextEdit* remarksBox(QWidget* parent, const char* name) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    return box;
}

// What VB's IsNumeric accepted for a staff number typed by hand: a number, blanks around allowed.
bool isNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

frmUpdateRoom::frmUpdateRoom() {
    setObjectName(QStringLiteral("frmUpdateRoom"));
}

void frmUpdateRoom::Open() {
    auto& form = forms::instance<frmUpdateRoom>();
    try {
        form.Load();
    } catch (...) {
        form.Unload();
        throw;
    }
    if (!form.hasWaitingEntry()) {
        form.Unload();
        return;
    }
    form.showModal();
}

void frmUpdateRoom::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmUpdateRoom"), QStringLiteral("Corvale"), m_width,
                       m_height);

    // Back to front: the cleaning frame lies behind the room frame, which hides its upper part
    // with the checklist grid.
    buildCleaningFrame(window);
    buildRoomFrame(window);
    buildClosingFrame(window);
    // Both Close buttons and the close box only close, and so does Esc.
    setEscapeCloses();
    forms::headingBand(window, "lblHeading", QStringLiteral("Update Room Status"),
                       {forms::scaledFont(window->font(), 1.4, true), 120, true}, 0, 0, 12570,
                       HeadingHeight);
}

void frmUpdateRoom::buildRoomFrame(QDialog* window) {
    fraRoom = new QFrame(window);
    fraRoom->setObjectName(QStringLiteral("fraRoom"));
    fraRoom->setFrameShape(QFrame::StyledPanel);
    fraRoom->setAutoFillBackground(true);
    forms::setGeometryTwips(fraRoom, 60, RoomFrameTop, 12300, RoomFrameHeight);

    struct Field {
        const char* caption;
        QPointer<QLineEdit>* box;
        const char* name;
    };
    const Field fields[] = {
        {"Admission No. :", &txtIdNum, "txtIdNum"},
        {"Patients Name :", &txtPatientName, "txtPatientName"},
        {"Room Number :", &txtRmNo, "txtRmNo"},
        {"New Room Number :", &txtRmNo2, "txtRmNo2"},
        {"Station:", &txtStation, "txtStation"},
        {"Discharged/ Transfer Date:", &txtDcrDate, "txtDcrDate"},
    };
    int top = 120;
    for (const Field& field : fields) {
        auto* caption = new QLabel(QString::fromLatin1(field.caption), fraRoom);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        forms::setGeometryTwips(caption, 60, top, 2520, 315);
        *field.box = readOnlyBox(fraRoom, field.name);
        forms::setGeometryTwips(*field.box, 2640, top, 3360, 315);
        top += 360;
    }

    auto* statusFrame = new QGroupBox(QStringLiteral("Status :"), fraRoom);
    statusFrame->setObjectName(QStringLiteral("fraStatus"));
    forms::setGeometryTwips(statusFrame, 6120, 60, 2760, 1320);
    optCleaned = new QRadioButton(QStringLiteral("Cleaned"), statusFrame);
    optCleaned->setObjectName(QStringLiteral("optCleaned"));
    forms::setGeometryTwips(optCleaned, 120, 300, 2520, 300);
    optClosed = new QRadioButton(QStringLiteral("Clo&sed / For Cleaning"), statusFrame);
    optClosed->setObjectName(QStringLiteral("optClosed"));
    forms::setGeometryTwips(optClosed, 120, 630, 2520, 300);
    optDefective = new QRadioButton(QStringLiteral("&Defective"), statusFrame);
    optDefective->setObjectName(QStringLiteral("optDefective"));
    forms::setGeometryTwips(optDefective, 120, 960, 2520, 300);

    auto* cleanedBy = new QGroupBox(QStringLiteral("Cleaned by :"), fraRoom);
    cleanedBy->setObjectName(QStringLiteral("fraCleanedBy"));
    forms::setGeometryTwips(cleanedBy, 9000, 60, 3180, 1020);
    txtSearch = new QLineEdit(cleanedBy);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    forms::setGeometryTwips(txtSearch, 120, 270, 2340, 315);
    cmdSearch = forms::button(cleanedBy, "cmdSearch", QStringLiteral(" ... "));
    forms::setGeometryTwips(cmdSearch, 2520, 255, 540, 345);
    txtCleanedby = readOnlyBox(cleanedBy, "txtCleanedby");
    forms::setGeometryTwips(txtCleanedby, 120, 630, 2940, 315);

    auto* disposition = new QGroupBox(QStringLiteral("Disposition :"), fraRoom);
    disposition->setObjectName(QStringLiteral("fraDisposition"));
    forms::setGeometryTwips(disposition, 9000, 1140, 3180, 660);
    txtDisposition = readOnlyBox(disposition, "txtDisposition");
    forms::setGeometryTwips(txtDisposition, 120, 270, 2940, 315);

    auto* shift = new QGroupBox(QStringLiteral("SHIFT"), fraRoom);
    shift->setObjectName(QStringLiteral("fraShift"));
    forms::setGeometryTwips(shift, 6120, 1440, 2760, 660);
    DataComboShift = new QComboBox(shift);
    DataComboShift->setObjectName(QStringLiteral("DataComboShift"));
    forms::setGeometryTwips(DataComboShift, 120, 270, 2520, 315);

    forms::attachKeyFilter(txtSearch,
                           forms::KeyRule::SwallowApostrophe | forms::KeyRule::UpperCase);
    forms::onChosen(optCleaned.data(), [this] { chooseOption(QStringLiteral("1")); });
    forms::onChosen(optClosed.data(), [this] { chooseOption(QStringLiteral("0")); });
    forms::onChosen(optDefective.data(), [this] { chooseOption(QStringLiteral("2")); });
    forms::on(cmdSearch.data(), &QPushButton::clicked, [this] { cmdSearch_Click(); });
    forms::on(txtSearch.data(), &QLineEdit::returnPressed, [this] { txtSearch_Enter(); });
}

void frmUpdateRoom::buildCleaningFrame(QDialog* window) {
    FmeCleanItems = new QGroupBox(window);
    FmeCleanItems->setObjectName(QStringLiteral("FmeCleanItems"));
    const int visibleTop = RoomFrameTop + RoomFrameHeight - CleaningFrameTop; // within the frame
    forms::setGeometryTwips(FmeCleanItems, 60, CleaningFrameTop, 12300, visibleTop + 1020);

    // Behind the room frame: never seen, and nothing reads it back.
    grdRoom = new forms::FlexGrid(FmeCleanItems);
    grdRoom->setObjectName(QStringLiteral("grdRoom"));
    // Wholly behind the room frame.
    forms::setGeometryTwips(grdRoom, 120, RoomFrameTop - CleaningFrameTop + 120, 9000,
                            RoomFrameHeight - 240);
    txtEnter = new forms::CellEditor(grdRoom);
    txtEnter->hide();
    txtEnter->setColumnRule(5, {[this](const QString& text) {
                                    forms::ignoringErrors([&] {
                                        grdRoom->setTextMatrix(grdRoom->row(), 5, text);
                                        txtEnter->hide();
                                    });
                                },
                                {},
                                0});

    Text1 = remarksBox(FmeCleanItems, "Text1");
    forms::setGeometryTwips(Text1, 120, visibleTop + 60, 9840, 840);
    cmdSave = forms::button(FmeCleanItems, "cmdSave", QStringLiteral("&Save"));
    forms::setGeometryTwips(cmdSave, 10080, visibleTop + 60, 1080, 375);
    cmdClose = forms::button(FmeCleanItems, "cmdClose", QStringLiteral("&Close"));
    forms::setGeometryTwips(cmdClose, 11220, visibleTop + 60, 1000, 375);

    forms::on(cmdSave.data(), &QPushButton::clicked, [this] { cmdSave_Click(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, [this] { Unload(); });
    forms::on(grdRoom.data(), &forms::FlexGrid::DblClick, [this] { grdRoom_DblClick(); });
    forms::on(grdRoom.data(), &forms::FlexGrid::Click, [this] { grdRoom_Click(); });
}

void frmUpdateRoom::buildClosingFrame(QDialog* window) {
    fmeClosedRooms = new QGroupBox(window);
    fmeClosedRooms->setObjectName(QStringLiteral("fmeClosedRooms"));
    forms::setGeometryTwips(fmeClosedRooms, 60, ClosingFrameTop, 12300, 1980);
    auto* caption = new QLabel(QStringLiteral("Remarks"), fmeClosedRooms);
    forms::setGeometryTwips(caption, 120, 120, 2000, 255);
    txtRemarks2 = remarksBox(fmeClosedRooms, "txtRemarks2");
    forms::setGeometryTwips(txtRemarks2, 120, 420, 9840, 1380);
    cmdSave2 = forms::button(fmeClosedRooms, "cmdSave2", QStringLiteral("&Save"));
    forms::setGeometryTwips(cmdSave2, 10080, 420, 1080, 375);
    cmdClose2 = forms::button(fmeClosedRooms, "cmdClose2", QStringLiteral("&Close"));
    forms::setGeometryTwips(cmdClose2, 11220, 420, 1000, 375);

    forms::on(cmdSave2.data(), &QPushButton::clicked, [this] { cmdSave2_Click(); });
    forms::on(cmdClose2.data(), &QPushButton::clicked, [this] { Unload(); });
}

void frmUpdateRoom::applyWindowPlace(bool left, bool top) {
    QDialog* w = windowIfLoaded();
    if (!w)
        return;
    forms::sizeWindow(w, m_width, m_height);
    // Only what the layout names moves: a window the user has moved stays where it was put.
    if (left || top)
        w->move(left ? forms::twipsToPixels(Left) : w->x(),
                top ? forms::twipsToPixels(m_top) : w->y());
    forms::fitOnScreen(w);
}

void frmUpdateRoom::Form_Load() {
    m_top = 2000;
    m_height = 4395;
    m_width = 12540;
    m_status.clear();
    m_hasEntry = false;
    m_entry = {};
    applyWindowPlace(true, true);
    FmeCleanItems->hide();
    fmeClosedRooms->hide();

    m_room = forms::instance<frmRoomsforCleaning>().RoomtoClean().trimmed();
    LoadShifts();

    db::Connection& c = forms::sessionConnection();
    const db::Recordset entry =
        c.call(QStringLiteral("CORVALE..sp_Tamb_RoomForCleaning"), {QStringLiteral("2"), m_room});
    if (entry.isEmpty()) {
        // The room no longer waits (its cleaning was recorded meanwhile): nothing to record.
        forms::MsgBox(QStringLiteral("No data found."), forms::Icon::Information,
                      QStringLiteral("Message"));
        return;
    }
    m_hasEntry = true;
    m_entry = {entry.text(QStringLiteral("IDNum")),      entry.text(QStringLiteral("PatientName")),
               entry.text(QStringLiteral("NewRoomID")),  entry.text(QStringLiteral("OldRoomID")),
               entry.text(QStringLiteral("Station")),    entry.text(QStringLiteral("Dcrdate")),
               entry.text(QStringLiteral("Disposition"))};
    txtIdNum->setText(m_entry.IDNum);
    txtPatientName->setText(m_entry.PatientName);
    txtRmNo->setText(m_entry.NewRoomID);
    txtRmNo2->setText(m_entry.OldRoomID);
    txtStation->setText(m_entry.Station);
    txtDcrDate->setText(m_entry.Dcrdate);
    txtDisposition->setText(m_entry.Disposition);
    // A value longer than its box shows its start (a name's last name), not its end.
    for (QLineEdit* box : {txtIdNum.data(), txtPatientName.data(), txtRmNo.data(), txtRmNo2.data(),
                           txtStation.data(), txtDcrDate.data(), txtDisposition.data()})
        box->setCursorPosition(0);

    const db::Recordset checklist = c.call(QStringLiteral("CORVALE..spCorvale_CheckList"));
    const int widths[] = {1, 1000, 2500, 500, 500, 2500};
    grdRoom->bind(checklist);
    for (int col = 0; col < int(std::size(widths)); ++col)
        grdRoom->setColWidth(col, widths[col]);
}

void frmUpdateRoom::LoadShifts() {
    const db::Recordset shifts = forms::sessionConnection().open(
        QStringLiteral("SELECT Shift FROM CORVALE..tbTamb_shift ORDER BY ShiftID"));
    if (shifts.isEmpty())
        return;
    DataComboShift->clear();
    for (int row = 0; row < shifts.recordCount(); ++row)
        DataComboShift->addItem(shifts.text(QStringLiteral("Shift"), row));
    DataComboShift->setCurrentIndex(-1);
}

void frmUpdateRoom::chooseOption(const QString& status) {
    m_status = status;
    if (status == QLatin1String("1")) {
        m_height = 4350;
        FmeCleanItems->show();
        Text1->show();
        fmeClosedRooms->hide();
        applyWindowPlace(false, false);
    } else {
        m_top = 2500;
        m_height = 6540;
        m_width = 12570;
        FmeCleanItems->hide();
        fmeClosedRooms->show();
        applyWindowPlace(false, true);
    }
}

void frmUpdateRoom::cmdSearch_Click() {
    auto& picker = forms::instance<frmLoad_Corvalers>();
    picker.showModal();
    // Taken whichever way the picker went away: the row clicked, else its list's first row,
    // else what it held from the last time.
    txtCleanedby->setText(picker.strName);
    txtSearch->setText(QString::number(picker.intID));
}

void frmUpdateRoom::txtSearch_Enter() {
    if (!isNumeric(txtSearch->text()))
        return;
    strSearchLastName = txtSearch->text();
    cmdSearch_Click();
}

void frmUpdateRoom::cmdSave_Click() {
    if (forms::confirmPosting(windowIfLoaded())) {
        if (SaveRoomCleaned() == actions::Outcome::Saved)
            forms::MsgBox(QStringLiteral("Room Number ") + m_room + QStringLiteral(" is updated"),
                          forms::Icon::Information, QStringLiteral("MESSAGE"));
        else
            // Recorded at another workstation while this record was open: what the load says
            // of a room that no longer waits.
            forms::MsgBox(QStringLiteral("No data found."), forms::Icon::Information,
                          QStringLiteral("Message"));
    }
    // Also after a refused confirmation: the list of waiting rooms may have changed meanwhile.
    Unload();
    emit dischargesRefreshRequested();
}

actions::Outcome frmUpdateRoom::SaveRoomCleaned() {
    return actions::roomCleaned(forms::sessionConnection(),
                                {m_room, txtSearch->text(), DataComboShift->currentText(),
                                 Text1->toPlainText(), txtRmNo2->text()});
}

void frmUpdateRoom::cmdSave2_Click() {
    if (m_status == QLatin1String("0"))
        SaveRoomClosed();
    else if (m_status == QLatin1String("2"))
        SaveRoomDefective();
    forms::MsgBox(QStringLiteral("Room Number ") + m_room + QStringLiteral(" is updated"),
                  forms::Icon::Information);
    Unload();
}

void frmUpdateRoom::SaveRoomClosed() {
    actions::roomClosedFromCleaningRecord(
        forms::sessionConnection(), {m_room, txtRemarks2->toPlainText(), forms::strEmployeeCode()});
}

void frmUpdateRoom::SaveRoomDefective() {
    actions::roomDefectiveFromCleaningRecord(
        forms::sessionConnection(), {m_room, txtRemarks2->toPlainText(), forms::strEmployeeCode()});
}

void frmUpdateRoom::grdRoom_DblClick() {
    const int col = grdRoom->col();
    const int row = grdRoom->row();
    if (col == 3 || col == 4) {
        grdRoom->setTextMatrix(row, col, QStringLiteral("X"));
        grdRoom->setTextMatrix(row, col == 3 ? 4 : 3, QString());
    } else if (col == 5) {
        txtEnter->showOverCurrentCell();
    }
}

void frmUpdateRoom::grdRoom_Click() {
    if (grdRoom->col() == 5)
        txtEnter->showOverCurrentCell();
}

} // namespace rooms
