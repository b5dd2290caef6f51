#include "rooms/frmRoomStatus.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Formats.h"
#include "platform/forms/Guard.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "rooms/RoomSession.h"
#include "rooms/frmCleanItems.h"
#include "rooms/frmCloseRoom.h"
#include "rooms/frmDefectiveRoom.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace rooms {

namespace {

constexpr int HeadingHeight = 600;

struct TabList {
    const char* caption;
    const char* grid;
    const char* format;
    const char* procedure;
    QVariantList args;
};

const std::array<TabList, 4>& tabLists() {
    static const std::array<TabList, 4> lists{{
        {"Rooms Cleaned",
         "flgRoomsCleaned",
         " | Room # | Room Description | Station | Updated By | Date Updated | Remarks ",
         "CORVALE..sp_Tamb_RoomsCleaned",
         {QStringLiteral("1"), QString(""), QString("")}},
        {"Rooms For Cleaning",
         "flgRoomsForCleaning",
         " | Room # | IDnum | Room Description | Station | Patient Status | Discharge/Transfer "
         "Date "
         "| Old Room # | Remarks | Cleaned By            ",
         "CORVALE..sp_Tamb_RoomsClosed",
         {QStringLiteral("2")}},
        {"Defective Rooms",
         "flgDefectiveRooms",
         " | Room # | Room Description | Station | Updated By | Date Updated | On Hold Until | "
         "Remarks | Close Date Start | Close Date End     ",
         "CORVALE..sp_Tamb_DefectiveRooms",
         {QStringLiteral("1"), QString(""), QString("")}},
        {"On Hold Rooms",
         "flgRoomsOnHold",
         " | Room # | Room Description | Station | Updated By | Date Updated | On Hold Until | "
         "Remarks | Hold Date Start | Hold Date End     ",
         "CORVALE..sp_Tamb_OnHoldRoom",
         {QStringLiteral("1"), QString(""), QString("")}},
    }};
    return lists;
}

// The same for all four grids, for ten columns whatever the number of captions.
constexpr int ColumnWidths[] = {1000, 3000, 1000, 3000, 3000, 2500, 2500, 2500, 2500, 2500};

// The closed-room dialog takes the date as "MM / DD / YYYY"; a cell that holds no date goes as it
// stands.
QString spacedDate(const QString& cell) {
    const QDateTime when = forms::parseDbDate(cell);
    return when.isValid() ? when.date().toString(QStringLiteral("MM / dd / yyyy")) : cell;
}

} // namespace

frmRoomStatus::frmRoomStatus() {
    setObjectName(QStringLiteral("frmRoomStatus"));
}

void frmRoomStatus::Open(bool modal, int tab) {
    auto& board = forms::instance<frmRoomStatus>();
    if (board.isVisible()) {
        board.showModeless(); // to the front
        board.SelectTab(tab);
        return;
    }
    board.Load();
    if (tab != RoomsCleaned)
        board.SelectTab(tab);
    if (modal)
        board.showModal();
    else
        board.showModeless();
}

void frmRoomStatus::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmRoomStatus"), QStringLiteral("Corvale"),
                       FormWidth, FormHeight);
    forms::headingBand(window, "lblHeading", QStringLiteral("Room Status"),
                       {forms::scaledFont(window->font(), 1.4, true), 120, true}, 0, 0, FormWidth,
                       HeadingHeight);

    const int tabHeight = FormHeight - forms::TitleAndBorders - HeadingHeight - 700;
    SSTab1 = new QTabWidget(window);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    forms::setGeometryTwips(SSTab1, 60, HeadingHeight + 60, FormWidth - 120, tabHeight);
    QPointer<forms::FlexGrid>* grids[] = {&flgRoomsCleaned, &flgRoomsForCleaning,
                                          &flgDefectiveRooms, &flgRoomsOnHold};
    for (int tab = 0; tab < 4; ++tab) {
        auto* page = new QWidget;
        auto* g = new forms::FlexGrid(page);
        g->setObjectName(QLatin1String(tabLists()[size_t(tab)].grid));
        g->setFixedCols(0);
        forms::setGeometryTwips(g, 60, 60, FormWidth - 300, tabHeight - 540);
        *grids[tab] = g;
        SSTab1->addTab(page, QLatin1String(tabLists()[size_t(tab)].caption));
    }

    const int below = HeadingHeight + 60 + tabHeight + 60;
    // "&Edit" in the text marks the button's access key, shown underlined as on the button.
    lblInstruction = forms::label(
        window,
        QStringLiteral("Click on the Underlined titles to view the items. To Edit the items "
                       "double click on the grid. Or select an item and click on <u>E</u>dit."),
        120, below + 60, FormWidth - 2800, 480);
    lblInstruction->setTextFormat(Qt::RichText);
    lblInstruction->setWordWrap(true);
    cmdEdit = forms::button(window, "cmdEdit", QStringLiteral("&Edit"), FormWidth - 2520, below,
                            1140, 435);
    cmdClose = forms::button(window, "cmdClose", QStringLiteral("&Close"), FormWidth - 1320, below,
                             1140, 435);

    forms::on(SSTab1.data(), &QTabWidget::currentChanged, [this] { LoadList(); });
    forms::on(flgRoomsCleaned.data(), &forms::FlexGrid::Click,
              [this] { gesture("1", false, false); });
    forms::on(flgRoomsCleaned.data(), &forms::FlexGrid::DblClick,
              [this] { gesture("1", false, true); });
    // The waiting rooms' grid has no click of its own: a click there leaves the edit mode as it is.
    forms::on(flgRoomsForCleaning.data(), &forms::FlexGrid::DblClick,
              [this] { gesture("2", false, true); });
    forms::on(flgDefectiveRooms.data(), &forms::FlexGrid::Click,
              [this] { gesture("3", true, false); });
    forms::on(flgDefectiveRooms.data(), &forms::FlexGrid::DblClick,
              [this] { gesture("3", true, true); });
    forms::on(flgRoomsOnHold.data(), &forms::FlexGrid::Click,
              [this] { gesture("4", true, false); });
    forms::on(flgRoomsOnHold.data(), &forms::FlexGrid::DblClick,
              [this] { gesture("4", true, true); });
    forms::on(cmdEdit.data(), &QPushButton::clicked, [this] { Edit(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, [this] { Unload(); });
    setEscapeCloses();
}

void frmRoomStatus::Form_Load() {
    for (int tab = 0; tab < 4; ++tab)
        FormatGrid(tab);
    LoadList();
}

forms::FlexGrid* frmRoomStatus::grid(int tab) const {
    forms::FlexGrid* grids[] = {flgRoomsCleaned, flgRoomsForCleaning, flgDefectiveRooms,
                                flgRoomsOnHold};
    return grids[tab];
}

void frmRoomStatus::FormatGrid(int tab) {
    forms::FlexGrid* g = grid(tab);
    // Each caption string starts with a blank caption, as if for a fixed first column, but these
    // grids have none: the room number is column 0. The grid keeps its captions through binding,
    // so the blank one is left out and each caption stands over the column it names ("Room #"
    // over the room number, not over its description). The period lists give the remarks before
    // the end date (Edit reads the remarks from column 5), so their two captions follow suit.
    QStringList captions = QString::fromLatin1(tabLists()[size_t(tab)].format).split(u'|');
    captions.removeFirst();
    if (tab == DefectiveRooms || tab == OnHoldRooms)
        captions.swapItemsAt(5, 6);
    g->setFormatString(captions.join(u'|'));
    for (int col = 0; col < int(std::size(ColumnWidths)); ++col)
        g->setColWidth(col, ColumnWidths[col]);
}

void frmRoomStatus::SelectTab(int tab) {
    if (tab < 0 || tab >= SSTab1->count() || tab == SSTab1->currentIndex())
        LoadList();
    else
        SSTab1->setCurrentIndex(tab); // reads the list
}

void frmRoomStatus::LoadList() {
    // Known by its caption; any other tab shows the rooms on hold.
    const QString caption = SSTab1->tabText(SSTab1->currentIndex());
    int tab = OnHoldRooms;
    for (int t = 0; t < OnHoldRooms; ++t)
        if (caption == QLatin1String(tabLists()[size_t(t)].caption))
            tab = t;
    const TabList& list = tabLists()[size_t(tab)];
    const db::Recordset rows =
        forms::sessionConnection().call(QLatin1String(list.procedure), list.args);
    // Given its captions again first, so that a list grown narrower leaves no old columns; the
    // widths again after, for the columns the list added. An empty list leaves the captions
    // and one empty row, so that no room read earlier stays on show.
    FormatGrid(tab);
    grid(tab)->bind(rows);
    for (int col = 0; col < int(std::size(ColumnWidths)); ++col)
        grid(tab)->setColWidth(col, ColumnWidths[col]);
}

void frmRoomStatus::gesture(const char* mode, bool defective, bool edit) {
    if (defective)
        strDefectiveMode() = QStringLiteral("Active");
    m_editMode = QLatin1String(mode);
    if (edit)
        Edit();
}

void frmRoomStatus::Edit() {
    if (m_editMode == QLatin1String("1"))
        EditCleaned();
    else if (m_editMode == QLatin1String("2"))
        EditForCleaning();
    else if (m_editMode == QLatin1String("3"))
        EditDefective(DefectiveRooms);
    else if (m_editMode == QLatin1String("4"))
        EditDefective(OnHoldRooms);
}

void frmRoomStatus::EditCleaned() {
    // The remarks of an earlier closed or defective row stay: the checklist does not read them.
    m_entry.CleanedRoomID.clear();
    m_entry.CleanedRoomStation.clear();
    m_entry.UpdatedBy.clear();
    m_entry.DateModified.clear();
    forms::FlexGrid* g = flgRoomsCleaned;
    const int row = g->row();
    const QString room = g->textMatrix(row, 0);
    if (room.trimmed().isEmpty())
        return;
    m_entry.CleanedRoomID = room;
    m_entry.CleanedRoomStation = g->textMatrix(row, 2);
    m_entry.UpdatedBy = g->textMatrix(row, 3);
    m_entry.DateModified = g->textMatrix(row, 4);
    Unload();
    forms::instance<frmCleanItems>().showModeless();
}

void frmRoomStatus::EditForCleaning() {
    m_entry = {};
    forms::FlexGrid* g = flgRoomsForCleaning;
    const int row = g->row();
    const QString room = g->textMatrix(row, 0);
    if (room.trimmed().isEmpty())
        return;
    m_entry.CleanedRoomID = room;
    m_entry.CleanedRoomStation = g->textMatrix(row, 3);
    m_entry.DateModified = spacedDate(g->textMatrix(row, 5));
    Unload();
    showCloseRoom();
}

void frmRoomStatus::EditDefective(int tab) {
    m_entry = {};
    forms::FlexGrid* g = grid(tab);
    const int row = g->row();
    const QString room = g->textMatrix(row, 0);
    if (room.trimmed().isEmpty())
        return;
    m_entry = {room, g->textMatrix(row, 2), g->textMatrix(row, 3), g->textMatrix(row, 4),
               g->textMatrix(row, 5)};
    Unload();
    showDefectiveRoom(tab == OnHoldRooms ? QStringLiteral("Edit/ Activate On-Hold Rooms")
                                         : QString());
}

// Shown modeless first and filled after, so that its own load cannot put back what the board
// hands over: the room, its station, an empty Corvaler, the date and empty remarks.
void frmRoomStatus::showCloseRoom() {
    frmCloseRoom& dialog = forms::instance<frmCloseRoom>();
    dialog.showModeless();
    dialog.txtRoomID->setText(m_entry.CleanedRoomID);
    dialog.txtStation->setText(m_entry.CleanedRoomStation);
    dialog.txtCorvaler->clear();
    dialog.txtDateTagged->setText(m_entry.DateModified);
    dialog.txtRemarks->clear();
}

// Filled first (who updated the period goes into the Corvaler box), given the heading when one
// is asked for, then shown modally.
void frmRoomStatus::showDefectiveRoom(const QString& heading) {
    frmDefectiveRoom& dialog = forms::loaded<frmDefectiveRoom>();
    dialog.txtRoomID->setText(m_entry.CleanedRoomID);
    dialog.txtStation->setText(m_entry.CleanedRoomStation);
    dialog.txtCorvaler->setText(m_entry.UpdatedBy);
    dialog.txtDateTagged->setText(m_entry.DateModified);
    dialog.txtRemarks->setPlainText(m_entry.ClosedRoomRemarks);
    if (!heading.isEmpty())
        dialog.setHeading(heading);
    dialog.showModal();
}

} // namespace rooms
