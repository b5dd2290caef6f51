#include "rooms/frmUpdateRoomStatus.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/StepReporter.h"
#include "platform/forms/Twips.h"
#include "platform/patientsearch/clsPatientSearch.h"
#include "rooms/RoomLog.h"
#include "rooms/RoomSession.h"
#include "rooms/RoomStateActions.h"
#include "rooms/RoomTree.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace rooms {

namespace {

constexpr int TreeTop = 420;
constexpr int ListHeight = 4200;
constexpr int BoxesTop = TreeTop + ListHeight + 180;

const char* const StationLookup =
    "Select StationID AS Code, Station AS ItemDesc FROM Build_File..tbCoStation ORDER BY Station";
const char* const AccomodationLookup = "Select AccomodationID AS Code, Accomodation AS ItemDesc "
                                       "FROM Build_File..tbCoAccomodation ORDER BY Accomodation";
const char* const ServiceLookup =
    "Select ServiceID AS Code, Service AS ItemDesc FROM Build_File..tbCoService ORDER BY Service";

enum Option { Active = 0, Defective = 1, Inactive = 2, OnHold = 3 };
enum Picker { Until = 0, From = 1, To = 2 };

// What each option puts into the remarks box when chosen.
const char* const StatusWords[] = {"Active", "Out Of Order", "In-Active", "On-Hold"};

} // namespace

frmUpdateRoomStatus::frmUpdateRoomStatus() {
    setObjectName(QStringLiteral("frmUpdateRoomStatus"));
}

void frmUpdateRoomStatus::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmUpdateRoomStatus"), QStringLiteral("Corvale"),
                       FormWidth, FormHeight);

    const int treeWidth = 3000;
    const int gridLeft = 120 + treeWidth + 120;
    const int gridWidth = FormWidth - gridLeft - 180;
    for (int i = 0; i < 2; ++i) {
        lblTitle[size_t(i)] =
            forms::label(window, QStringLiteral("All Patients"), i == 0 ? 120 : gridLeft, 120,
                         i == 0 ? treeWidth : gridWidth, 300);
        lblTitle[size_t(i)]->setObjectName(QStringLiteral("lblTitle(%1)").arg(i));
        lblTitle[size_t(i)]->setFrameShape(QFrame::Panel);
    }
    tvTreeView = new RoomTree(window);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    forms::setGeometryTwips(tvTreeView, 120, TreeTop, treeWidth, ListHeight);
    grdRooms = new forms::FlexGrid(window);
    grdRooms->setObjectName(QStringLiteral("grdRooms"));
    grdRooms->setFixedRows(1);
    grdRooms->setFixedCols(1);
    forms::setGeometryTwips(grdRooms, gridLeft, TreeTop, gridWidth, ListHeight);

    struct Field {
        const char* caption;
        QPointer<QLineEdit>* box;
        const char* name;
    };
    const Field fields[] = {{"Room #", &txtRoom, "txtRoom"},
                            {"Station", &txtStation, "txtStation"},
                            {"Accomodation", &txtAccomodation, "txtAccomodation"}};
    int top = BoxesTop;
    for (const Field& field : fields) {
        forms::label(window, QLatin1String(field.caption), 120, top + 30, 1300, 300);
        *field.box = forms::textBox(window, field.name, 1440, top, 3120, 315);
        top += 390;
    }
    forms::label(window, QStringLiteral("Remarks"), 120, top + 30, 1300, 300);
    txtRemarks = new QPlainTextEdit(window);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setTabChangesFocus(true);
    forms::setGeometryTwips(txtRemarks, 1440, top, 3120, 1020);

    auto* status = new QGroupBox(QStringLiteral("Room Status: "), window);
    status->setObjectName(QStringLiteral("fraRoomStatus"));
    forms::setGeometryTwips(status, 4740, BoxesTop - 60, 2280, 1260);
    auto* category = new QGroupBox(QStringLiteral("Room Category:"), window);
    category->setObjectName(QStringLiteral("fraRoomCategory"));
    forms::setGeometryTwips(category, 7140, BoxesTop - 60, FormWidth - 7320, 2220);

    const struct {
        Option index;
        const char* caption;
        QWidget* frame;
        int left, top, width;
    } options[] = {
        {Active, "Active ", status, 180, 330, 1900},
        {Inactive, "Inactive ", status, 180, 750, 1900},
        {Defective, "Out of Order / Defective", category, 180, 330, 3600},
        {OnHold, "On Hold:", category, 180, 1230, 3600},
    };
    auto* optionGroup = new QButtonGroup(window);
    optionGroup->setExclusive(true);
    m_options = optionGroup;
    for (const auto& option : options) {
        auto* button = new QRadioButton(QLatin1String(option.caption), option.frame);
        button->setObjectName(QStringLiteral("optRoomStatus(%1)").arg(option.index));
        // The options sit in two frames; one group keeps at most one of the four chosen.
        button->setAutoExclusive(false);
        optionGroup->addButton(button, option.index);
        forms::setGeometryTwips(button, option.left, option.top, option.width, 315);
        optRoomStatus[size_t(option.index)] = button;
        forms::onChosen(button, [this, index = option.index] { optRoomStatus_Click(index); });
    }
    const struct {
        Picker index;
        const char* caption;
        int captionLeft, captionWidth, left, top;
    } pickers[] = {
        {From, "From: ", 420, 600, 1020, 690},
        {To, "To: ", 2580, 420, 3000, 690},
        {Until, "Effective only until:", 420, 1800, 2280, 1590},
    };
    for (const auto& picker : pickers) {
        forms::label(category, QLatin1String(picker.caption), picker.captionLeft, picker.top + 30,
                     picker.captionWidth, 300);
        auto* date = new QDateEdit(category);
        date->setObjectName(QStringLiteral("DTPicker1(%1)").arg(picker.index));
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        forms::setGeometryTwips(date, picker.left, picker.top, 1500, 315);
        DTPicker1[size_t(picker.index)] = date;
    }

    const int buttonsTop = FormHeight - forms::TitleAndBorders - 495;
    cmdOptions[0] = forms::button(window, "cmdOptions(0)", QStringLiteral("&Save"),
                                  FormWidth - 2700, buttonsTop, 1140, 375);
    cmdOptions[1] = forms::button(window, "cmdOptions(1)", QStringLiteral("E&xit"),
                                  FormWidth - 1440, buttonsTop, 1140, 375);
    cmdClear = forms::button(window, "cmdClear", QStringLiteral("&Clear"));
    cmdClear->hide();

    txtRoom->installEventFilter(this);
    forms::on(tvTreeView.data(), &RoomTree::NodeClick,
              [this](const QString& key) { tvTreeView_NodeClick(key); });
    forms::on(grdRooms.data(), &forms::FlexGrid::Click, [this] { grdRooms_Click(); });
    forms::on(cmdOptions[0].data(), &QPushButton::clicked, [this] { cmdSave_Click(); });
    forms::on(cmdOptions[1].data(), &QPushButton::clicked, [this] { Hide(); });
    // Esc is Exit: the window hides and the screen stays as it was for the next opening.
    setEscapeButton(cmdOptions[1]);
    forms::on(cmdClear.data(), &QPushButton::clicked, [this] { cmdClear_Click(); });
}

void frmUpdateRoomStatus::Form_Load() {
    m_station.clear();
    m_accomodation.clear();
    m_loadedRoom.clear();
    for (QDateEdit* picker : DTPicker1)
        picker->setDate(QDate::currentDate());
    cmdOptions[0]->setEnabled(false);
    // Empty until a tree node is clicked, but already with its columns' widths.
    FormatRoomGrid();
    buildTree();
}

void frmUpdateRoomStatus::buildTree() {
    db::Connection& c = forms::sessionConnection();
    const QString closed = QStringLiteral("CloseFolder");
    const QString open = QStringLiteral("OpenFolder");
    const QString patient = QStringLiteral("Patient");
    tvTreeView->clearNodes();
    tvTreeView->addNode({}, QStringLiteral("A"), QStringLiteral("Patient List"), closed, patient,
                        open);
    const struct {
        const char* root;
        const char* key;
        const char* text;
        const char* lookup;
    } folders[] = {
        {"A", "B", "Station", StationLookup},
        {"A", "C", "Accomodation", AccomodationLookup},
        {"A", "D", "Service", ServiceLookup},
        {"R", "E", "Station", StationLookup},
        {"R", "F", "Accomodation", AccomodationLookup},
    };
    for (const auto& folder : folders) {
        if (QLatin1String(folder.root) == QLatin1String("R") && !tvTreeView->node("R"))
            tvTreeView->addNode({}, QStringLiteral("R"), QStringLiteral("Room Availability"),
                                closed, open, open);
        tvTreeView->addNode(QLatin1String(folder.root), QLatin1String(folder.key),
                            QLatin1String(folder.text), closed, {}, open);
        tvTreeView->fillBranch(c, QLatin1String(folder.key), QLatin1String(folder.lookup),
                               QStringLiteral("ItemDesc"), closed, patient);
    }
}

void frmUpdateRoomStatus::tvTreeView_NodeClick(const QString& key) {
    if (key.isEmpty())
        return;
    // An accommodation sets the accommodation filter; any other node the station filter (a
    // service's code too, which names no station, so the grid then keeps its rows).
    const QChar letter = key.at(0);
    if (letter == QLatin1Char('C') || letter == QLatin1Char('F'))
        m_accomodation = key.mid(1);
    else
        m_station = key.mid(1);
    readRoomList();
}

void frmUpdateRoomStatus::readRoomList() {
    const db::Recordset rooms = forms::sessionConnection().call(
        QStringLiteral("PATIENT_DATA..sp_Adm_LoadRooms"),
        {m_station.trimmed(), m_accomodation, QString(""), QStringLiteral("Y")});
    if (rooms.isEmpty())
        return;
    FormatRoomGrid();
    grdRooms->bind(rooms);
}

void frmUpdateRoomStatus::FormatRoomGrid() {
    grdRooms->clear();
    const int widths[] = {100, 150, 1000, 2000, 1000, 1000, 1000, 1500, 2500};
    // The grid has no captions of its own; it needs its columns before they can take widths.
    grdRooms->setCols(qMax(grdRooms->cols(), int(std::size(widths))));
    for (int col = 0; col < int(std::size(widths)); ++col)
        grdRooms->setColWidth(col, widths[col]);
}

void frmUpdateRoomStatus::grdRooms_Click() {
    const int row = grdRooms->row();
    if (row < grdRooms->fixedRows() || grdRooms->cols() <= 2)
        return;
    loadRoom(grdRooms->textMatrix(row, 2).trimmed(), false);
}

bool frmUpdateRoomStatus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == txtRoom.data()) {
        // Every typed character loads the room named by the text before it, so a number typed
        // and then Enter loads that number.
        if (!static_cast<QKeyEvent*>(event)->text().isEmpty()) {
            const QString before = txtRoom->text().trimmed();
            forms::guard([&] { loadRoom(before, true); });
        }
    }
    return Form::eventFilter(watched, event);
}

void frmUpdateRoomStatus::loadRoom(const QString& number, bool typed) {
    patientsearch::clsRoom& room = roomObject();
    QString roomId = number;
    if (!room.loadroom(roomId))
        return;
    m_loadedRoom = room.RoomID;
    txtRoom->setText(room.RoomID);
    txtStation->setText(room.Station.Description);
    txtAccomodation->setText(room.Accomodation.Description);
    txtRemarks->setPlainText(room.Remarks);
    if (typed) {
        txtStation->setReadOnly(true);
        txtAccomodation->setReadOnly(true);
    }
    const QString letter = room.RoomStatus;
    if (letter == QLatin1String("A"))
        optRoomStatus_Click(Active);
    else if (letter == QLatin1String("D"))
        optRoomStatus_Click(Defective);
    else if (letter == QLatin1String("I"))
        optRoomStatus_Click(Inactive);
    else
        clearOptions({Active, Defective, Inactive});
}

void frmUpdateRoomStatus::clearOptions(std::initializer_list<int> which) {
    // The group refuses to leave none chosen, so it lets go while the options are cleared.
    m_options->setExclusive(false);
    for (int option : which)
        optRoomStatus[size_t(option)]->setChecked(false);
    m_options->setExclusive(true);
}

void frmUpdateRoomStatus::optRoomStatus_Click(int index) {
    // Chosen by the screen itself (a loaded room's letter) as well as by the user.
    optRoomStatus[size_t(index)]->setChecked(true);
    txtRemarks->setPlainText(QLatin1String(StatusWords[index]));
    if (index == Defective) {
        DTPicker1[From]->setEnabled(true);
        DTPicker1[To]->setEnabled(true);
        DTPicker1[Until]->setEnabled(false);
    } else if (index == OnHold) {
        DTPicker1[Until]->setEnabled(true);
        DTPicker1[From]->setEnabled(false);
        DTPicker1[To]->setEnabled(false);
    }
    cmdOptions[0]->setEnabled(true);
}

QString frmUpdateRoomStatus::CheckOriginalRoomStatus() {
    return rooms::CheckOriginalRoomStatus(forms::sessionConnection(), txtRoom->text());
}

void frmUpdateRoomStatus::SaveQXLogFile(const QString& strRoomID, const QString& strUserID,
                                        const QString& strRemarks) {
    rooms::SaveQXLogFile(forms::sessionConnection(), strRoomID, strUserID, strRemarks);
}

void frmUpdateRoomStatus::cmdSave_Click() {
    // The letter goes through the room object, which holds the room last loaded: a number typed
    // and not loaded, or the empty box after a save, would change another room's letter.
    patientsearch::clsRoom& room = roomObject();
    const QString shown = txtRoom->text().trimmed();
    if (shown.isEmpty() || m_loadedRoom.isEmpty() ||
        shown.compare(m_loadedRoom, Qt::CaseInsensitive) != 0 ||
        room.RoomID.compare(m_loadedRoom, Qt::CaseInsensitive) != 0) {
        forms::MsgBox(QStringLiteral("Please select a room."), forms::Icon::Information,
                      QStringLiteral("MESSAGE"));
        return;
    }

    actions::MasterStatusSave save;
    save.roomAsShown = txtRoom->text();
    save.remarks = txtRemarks->toPlainText();
    if (optRoomStatus[Active]->isChecked())
        save.letter = actions::MasterLetter::Active;
    else if (optRoomStatus[Defective]->isChecked())
        save.letter = actions::MasterLetter::Defective;
    else if (optRoomStatus[OnHold]->isChecked())
        save.letter = actions::MasterLetter::OnHold;
    else if (optRoomStatus[Inactive]->isChecked())
        save.letter = actions::MasterLetter::Inactive;
    else
        save.letter = actions::MasterLetter::Active;
    save.fromDate = DTPicker1[From]->date();
    save.toDate = DTPicker1[To]->date();
    save.untilDate = DTPicker1[Until]->date();
    save.employeeCode = forms::strEmployeeCode();

    if (!forms::confirmPosting(windowIfLoaded()))
        return;

    // The first failing step is reported with its line and the whole save is undone: nothing
    // of it stays and no success follows.
    const auto lineOf = [&](actions::MasterStep step) {
        if (step == actions::MasterStep::UpdateStatus)
            return 180;
        if (step == actions::MasterStep::LogEntry)
            return 178;
        switch (save.letter) {
        case actions::MasterLetter::Defective:
            return 128;
        case actions::MasterLetter::OnHold:
            return 146;
        default:
            return 166;
        }
    };
    const QString remarksAsShown = txtRemarks->toPlainText();
    int line = 178;
    bool stored = false;
    try {
        stored = actions::saveMasterStatus(
            forms::sessionConnection(), save,
            [&](const QString& letter) { return room.UpdateStatus(letter, remarksAsShown); },
            [&](actions::MasterStep step) { line = lineOf(step); });
    } catch (...) {
        forms::StepReporter(QStringLiteral("frmUpdateRoomStatus"),
                            QStringLiteral("cmdOptions_Click"))
            .report(line, forms::describeCurrentException());
        return;
    }
    // The room object's answer: false ends the save without a word, keeping what was written.
    if (!stored)
        return;
    forms::MsgBox(QStringLiteral("Room record successfully updated."), forms::Icon::Information,
                  QStringLiteral("MESSAGE"));
    cmdClear_Click();
    readRoomList();
}

void frmUpdateRoomStatus::cmdClear_Click() {
    for (QLineEdit* box : {txtAccomodation.data(), txtRoom.data(), txtStation.data()})
        box->clear();
    txtRemarks->clear();
    clearOptions({Active, Defective, Inactive, OnHold});
    for (QDateEdit* picker : DTPicker1)
        picker->setEnabled(false);
}

} // namespace rooms
