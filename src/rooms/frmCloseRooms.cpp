/*
 * Builds a window with a tree and room listing above and the closed rooms below, and opens a
 * dialog for the row double-clicked in either grid. A click in the tree becomes a procedure call
 * whose rows refill the listing; the lower grid is filled on load and by the refresh button. The
 * layout is kept in twips, and SizeControls places all that depends on the splitter, both after a
 * resize and at the end of a drag. A drag moves only a grey bar, with m_moving set from press to
 * release, so the tree and listing are laid out once, on release.
 */
#include "rooms/frmCloseRooms.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "rooms/RoomTree.h"
#include "rooms/frmCloseRoom.h"
#include "rooms/frmTagRoomClosed.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace rooms {

namespace {

constexpr int HeadingHeight = 600;
constexpr int RoomsFrameTop = 660;
constexpr int RoomsFrameHeight = 4560;
constexpr int TitleTop = 270;
constexpr int TreeTop = 600;
constexpr int TreeHeight = 3840;
constexpr int HandleWidth = 90;
// The vertical layout is a chain: this frame starts at 660 + 4560 + 60 = 5280 and the buttons at
// 5280 + 3180 + 90 = 8550. A change to the upper frame's height moves both, and FormHeight must
// still have room for them.
constexpr int ClosedFrameTop = RoomsFrameTop + RoomsFrameHeight + 60;
constexpr int ClosedFrameHeight = 3180;
constexpr int ButtonsTop = ClosedFrameTop + ClosedFrameHeight + 90;
// At 3000 the two splitter limits in SizeControls meet, 1500 from the left and 3000 - 1500 = 1500
// from the right. On a narrower form they would contradict each other.
constexpr int MinimumFormWidth = 3000;

// Both lookups name their columns Code and ItemDescription, so that LoadTreeBranch can fill either
// folder with the same call.
const char* const StationLookup = "Select StationID AS Code, Station AS ItemDescription FROM "
                                  "Build_File..tbCoStation ORDER BY Station";
const char* const AccomodationLookup =
    "Select AccomodationID AS Code, Accomodation AS ItemDescription FROM "
    "Build_File..tbCoAccomodation ORDER BY Accomodation";

// The widths go to columns 0, 1, 2 and so on, so a list must keep the order of the headings in the
// grid's format string.
void setWidths(forms::FlexGrid* grid, std::initializer_list<int> widths) {
    int col = 0;
    for (int width : widths)
        grid->setColWidth(col++, width);
}

} // namespace

frmCloseRooms::frmCloseRooms() {
    setObjectName(QStringLiteral("frmCloseRooms"));
}

void frmCloseRooms::createControls(QDialog* window) {
    window->setObjectName(QStringLiteral("frmCloseRooms"));
    window->setWindowTitle(QStringLiteral("Corvale"));
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // FormHeight counts the title bar and borders, while QWidget::resize sets the size without the
    // window frame, hence the subtraction.
    window->resize(forms::twipsToPixels(FormWidth),
                   forms::twipsToPixels(FormHeight - forms::TitleAndBorders));

    forms::headingBand(window, "lblHeading", QStringLiteral("Close Room"),
                       {forms::scaledFont(window->font(), 1.4, true), 120, true}, 0, 0, FormWidth,
                       HeadingHeight);

    fraRooms = new QGroupBox(QStringLiteral("ALL ACTIVE ROOMS: "), window);
    fraRooms->setObjectName(QStringLiteral("fraRooms"));
    forms::setGeometryTwips(fraRooms, 60, RoomsFrameTop, FormWidth - 120, RoomsFrameHeight);

    lblTitle0 = forms::label(fraRooms, QString(), 60, TitleTop, SplitterStart, 300);
    lblTitle0->setObjectName(QStringLiteral("lblTitle(0)"));
    lblTitle0->setFrameShape(QFrame::Panel);
    // From here to the find button the left edge is 0 only until SizeControls runs at the end of
    // Form_Load; it works out the real positions from the splitter. The widths given here do
    // count, because SizeControls reads back those of the caption, the combo box and the button.
    lblTitle1 = forms::label(fraRooms, QStringLiteral("Search Rooms :"), 0, TitleTop, 1400, 300);
    lblTitle1->setObjectName(QStringLiteral("lblTitle(1)"));
    cboSearch = new QComboBox(fraRooms);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->addItems({QStringLiteral("Lastname"), QStringLiteral("Hospital #"),
                         QStringLiteral("Admission #"), QStringLiteral("Room #")});
    forms::setGeometryTwips(cboSearch, 0, TitleTop, 1700, 300);
    txtSearch = forms::textBox(fraRooms, "txtSearch", 0, TitleTop, 3000, 300);
    // The search bar has no action of its own.
    cmdFind = forms::button(fraRooms, "cmdFind", QString(), 0, TitleTop, 400, 300);
    cmdFind->setIcon(window->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdFind->setEnabled(false);

    tvTreeView = new RoomTree(fraRooms);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    forms::setGeometryTwips(tvTreeView, 60, TreeTop, SplitterStart, TreeHeight);

    GridListing = new forms::FlexGrid(fraRooms);
    GridListing->setObjectName(QStringLiteral("GridListing"));
    forms::setGeometryTwips(GridListing, SplitterStart + 80, TreeTop, 9000, TreeHeight);

    imgSplitter = new QLabel(fraRooms);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setCursor(Qt::SizeHorCursor);
    forms::setGeometryTwips(imgSplitter, SplitterStart, TreeTop, HandleWidth, TreeHeight);
    // A QLabel has no signals for press, move and release, so the drag is read in eventFilter. Qt
    // keeps sending moves to the widget that was pressed until the button is released, so the drag
    // goes on after the pointer has left the narrow handle.
    imgSplitter->installEventFilter(this);

    // The bar that stands for the splitter during a drag, hidden at other times. Without the
    // automatic background fill the grey of its palette would not be painted.
    picSplitter = new QFrame(fraRooms);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    picSplitter->setPalette(grey);
    picSplitter->hide();

    fraClosed = new QGroupBox(QStringLiteral("Rooms Closed"), window);
    fraClosed->setObjectName(QStringLiteral("fraClosed"));
    forms::setGeometryTwips(fraClosed, 60, ClosedFrameTop, FormWidth - 120, ClosedFrameHeight);
    GridRooms = new forms::FlexGrid(fraClosed);
    GridRooms->setObjectName(QStringLiteral("GridRooms"));
    forms::setGeometryTwips(GridRooms, 120, 300, FormWidth - 360, ClosedFrameHeight - 420);

    cmdRefresh = forms::button(window, "cmdRefresh", QStringLiteral("&Refresh"), FormWidth - 2640,
                               ButtonsTop, 1200, 375);
    cmdClose = forms::button(window, "cmdClose", QStringLiteral("&Close"), FormWidth - 1380,
                             ButtonsTop, 1200, 375);

    forms::on(tvTreeView.data(), &RoomTree::NodeClick,
              [this](const QString& key) { tvTreeView_NodeClick(key); });
    forms::on(GridListing.data(), &forms::FlexGrid::DblClick, [this] { GridListing_DblClick(); });
    forms::on(GridRooms.data(), &forms::FlexGrid::DblClick, [this] { GridRooms_DblClick(); });
    forms::on(cmdRefresh.data(), &QPushButton::clicked, [this] { cmdRefresh_Click(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, [this] { Unload(); });
    setEscapeCloses();
}

// The column order is relied on elsewhere: GridListing_DblClick takes the room number from column
// 1 and looks for "Occupied" in column 8, the status.
void frmCloseRooms::InitListingGrid() {
    GridListing->clear();
    GridListing->setFixedRows(1);
    GridListing->setFixedCols(1);
    GridListing->setFormatString(QStringLiteral(
        " | Room No. | Room Description | Station | Accomodation | Total Beds | Additional Beds | "
        "Beds Left | Status | Discharge Date | Remarks "));
    setWidths(GridListing, {10, 1200, 3000, 3000, 3000, 500, 500, 500, 1000, 2300, 1200});
}

// GridRooms_DblClick hands columns 1 and 3 to 6 to the dialog by number, so a heading that is
// moved or added here must be followed there.
void frmCloseRooms::InitClosedRoomsGrid() {
    GridRooms->clear();
    GridRooms->setFixedRows(1);
    GridRooms->setFixedCols(1);
    GridRooms->setFormatString(ClosedRoomsFormat);
    setWidths(GridRooms, {10, 1200, 3000, 3000, 3000, 2200, 1500});
}

void frmCloseRooms::Form_Load() {
    m_moving = false;
    InitListingGrid();
    InitClosedRoomsGrid();
    // The grids get their headings first because the refresh returns without touching the grid
    // when no room is closed.
    cmdRefresh_Click();

    // The nodes are cleared before they are added again, so that loading the window a second time
    // does not double the tree. Root "A" must exist before the branches, which are added under it.
    tvTreeView->clearNodes();
    QTreeWidgetItem* root =
        tvTreeView->addNode({}, QStringLiteral("A"), QStringLiteral("All Rooms"),
                            QStringLiteral("CloseFolder"), {}, QStringLiteral("OpenFolder"));
    LoadTreeBranch(QStringLiteral("B"), QString::fromLatin1(StationLookup));
    LoadTreeBranch(QStringLiteral("C"), QString::fromLatin1(AccomodationLookup));
    root->setExpanded(true);
    lblTitle0->setText(QStringLiteral("All Rooms"));
    // Comes last because it reads the geometry of controls that must already exist, and gives the
    // search bar its first real position.
    SizeControls(SplitterStart);
}

// The folder key does two jobs: "B" selects the caption "Station" and any other key
// "Accomodation", and its letter is the one tvTreeView_NodeClick switches on.
void frmCloseRooms::LoadTreeBranch(const QString& folderKey, const QString& lookup) {
    // A folder that cannot be filled keeps what it got; the other folder still loads.
    try {
        tvTreeView->addNode(QStringLiteral("A"), folderKey,
                            folderKey == QLatin1String("B") ? QStringLiteral("Station")
                                                            : QStringLiteral("Accomodation"),
                            QStringLiteral("CloseFolder"), {}, QStringLiteral("OpenFolder"));
        tvTreeView->fillBranch(forms::sessionConnection(), folderKey, lookup,
                               QStringLiteral("ItemDescription"), QStringLiteral("CloseFolder"),
                               QStringLiteral("Door"));
    } catch (...) {
        forms::MsgBox(forms::describeCurrentException());
    }
}

void frmCloseRooms::tvTreeView_NodeClick(const QString& key) {
    // The first letter of a key tells the kind of node and the rest is the value to search for: "B
    // 12" becomes 'B' and "12". For a bare folder key such as "B" the rest is empty.
    const QString rest = key.mid(1).trimmed();
    QVariantList args;
    // An empty key is turned into 0, as at(0) must not be called on an empty string; 0 then falls
    // to the default and no search is made.
    switch (key.isEmpty() ? 0 : key.at(0).unicode()) {
    case 'A':
        args = {QStringLiteral("5"), QString("")};
        break;
    case 'B':
        args = {QStringLiteral("5"), rest};
        break;
    case 'C':
        args = {QStringLiteral("1"), rest};
        break;
    default:
        return;
    }
    const db::Recordset rooms =
        forms::sessionConnection().call(QStringLiteral("CORVALE..sp_Tamb_SearchRoom"), args);
    // A search without rows leaves the listing as it was; it is reset only once there are rows to
    // put in it.
    if (rooms.isEmpty())
        return;
    InitListingGrid();
    GridListing->bind(rooms);
}

void frmCloseRooms::GridListing_DblClick() {
    const int row = GridListing->row();
    // Stored before the occupancy test, so RoomID() also reports a room that is then refused.
    m_roomId = GridListing->textMatrix(row, 1);
    // The listing says which rooms have a patient in them; such a room is not closed here.
    if (GridListing->cols() > 8 && GridListing->textMatrix(row, 8) == QLatin1String("Occupied")) {
        forms::MsgBox(QStringLiteral("You cannot close a room which is occupied."),
                      forms::Icon::Information, QStringLiteral("Messgae"));
        return;
    }
    // The window is loaded before its box is filled, and filled before it is shown, because
    // showModal holds this method until the user is done.
    frmTagRoomClosed& tag = forms::loaded<frmTagRoomClosed>();
    tag.txtRoomNo->setText(m_roomId);
    tag.showModal();
}

void frmCloseRooms::GridRooms_DblClick() {
    const int row = GridRooms->row();
    // A column the grid does not have gives an empty text, so the dialog can still be filled when
    // the grid has fewer columns than expected.
    auto cell = [&](int col) {
        return col < GridRooms->cols() ? GridRooms->textMatrix(row, col) : QString();
    };
    // Loading has to come before the boxes are filled: the dialog's own Form_Load writes "Vacant
    // Cleaned" into the remarks, and the text of column 6 must replace it, not the other way
    // round.
    frmCloseRoom& dialog = forms::loaded<frmCloseRoom>();
    dialog.txtRoomID->setText(cell(1));
    dialog.txtStation->setText(cell(3));
    dialog.txtCorvaler->setText(cell(4));
    dialog.txtDateTagged->setText(cell(5));
    dialog.txtRemarks->setPlainText(cell(6));
    dialog.MotherForm = QStringLiteral("A");
    dialog.showModal();
}

void frmCloseRooms::cmdRefresh_Click() {
    const db::Recordset closed = forms::sessionConnection().call(
        QStringLiteral("CORVALE..sp_Tamb_RoomsClosed"), {QStringLiteral("1")});
    if (closed.isEmpty())
        return;
    InitClosedRoomsGrid();
    GridRooms->bind(closed);
}

// While no window is loaded the design width stands in, so the layout code has a width to work
// with.
int frmCloseRooms::formWidthTwips() const {
    QDialog* w = windowIfLoaded();
    return w ? forms::pixelsToTwips(w->width()) : FormWidth;
}

// At x = 2040 on a form 15360 wide, the listing starts at 2120 and is 15360 - 2280 = 13080 wide.
// It ends at 15200, just inside the frame, whose width is 15240. The splitter is first held at
// least 1500 from either side, so a caller may pass any x.
void frmCloseRooms::SizeControls(int x) {
    const int formWidth = formWidthTwips();
    if (x < 1500)
        x = 1500;
    if (x > formWidth - 1500)
        x = formWidth - 1500;
    const QRect tree = forms::geometryTwips(tvTreeView);
    forms::setGeometryTwips(tvTreeView, tree.x(), tree.y(), x, tree.height());
    const int listingLeft = x + 80;
    const int listingWidth = formWidth - (x + 240);
    forms::setGeometryTwips(GridListing, listingLeft, tree.y(), listingWidth, tree.height());
    forms::setGeometryTwips(imgSplitter, x, tree.y(), HandleWidth, tree.height());
    // The handle spans 2040 to 2130 in that example and overlaps both the tree, which ends at
    // 2100, and the listing, which starts at 2120. It must lie on top to receive the mouse.
    imgSplitter->raise();

    const QRect title0 = forms::geometryTwips(lblTitle0);
    forms::setGeometryTwips(lblTitle0, title0.x(), title0.y(), x, title0.height());
    const QRect title1 = forms::geometryTwips(lblTitle1);
    forms::moveTwips(lblTitle1, listingLeft, title1.y());
    const QRect combo = forms::geometryTwips(cboSearch);
    const int comboLeft = listingLeft + title1.width();
    forms::moveTwips(cboSearch, comboLeft, combo.y());
    const QRect find = forms::geometryTwips(cmdFind);
    const int searchLeft = comboLeft + combo.width();
    // The search box gets what the caption, the combo box and the button leave over: 13080 - (1400
    // + 1700 + 400 + 40) = 9540 in the example. On a narrow form this goes below zero, so qMax
    // turns it into 0 for both the box and the button's position.
    const int searchWidth = listingWidth - (title1.width() + combo.width() + find.width() + 40);
    const QRect search = forms::geometryTwips(txtSearch);
    forms::setGeometryTwips(txtSearch, searchLeft, search.y(), qMax(0, searchWidth),
                            search.height());
    forms::moveTwips(cmdFind, searchLeft + qMax(0, searchWidth), find.y());
}

void frmCloseRooms::Form_Resize() {
    QDialog* w = windowIfLoaded();
    // A resize can arrive while createControls is still building the window, before there is
    // anything to lay out; the handle's pointer is null until then.
    if (!w || !imgSplitter)
        return;
    if (forms::pixelsToTwips(w->width()) < MinimumFormWidth) {
        w->resize(forms::twipsToPixels(MinimumFormWidth), w->height());
        return; // the resize comes back here with the new width
    }
    // The frames and the closed-rooms grid follow the form's width; the splitter stays put.
    const int width = formWidthTwips();
    for (QWidget* frame : {static_cast<QWidget*>(fraRooms), static_cast<QWidget*>(fraClosed)}) {
        const QRect place = forms::geometryTwips(frame);
        forms::setGeometryTwips(frame, place.x(), place.y(), width - 120, place.height());
    }
    const QRect grid = forms::geometryTwips(GridRooms);
    // The 360 is made up of the 120 by which the frame is narrower than the form and a margin of
    // 120 on either side of the grid.
    forms::setGeometryTwips(GridRooms, grid.x(), grid.y(), width - 360, grid.height());
    forms::moveTwips(cmdRefresh, width - 2640, ButtonsTop);
    forms::moveTwips(cmdClose, width - 1380, ButtonsTop);
    // The handle's current place is the only record of the split. With the splitter at 6000,
    // shrinking the form to 5000 moves it to 3500, and it stays at 3500 when the form grows again.
    SizeControls(forms::geometryTwips(imgSplitter).x());
}

// The bar starts at the handle's place, half as wide (90 / 2 = 45) and slightly shorter. A press
// and release without a move therefore gives SizeControls the position it already had.
void frmCloseRooms::imgSplitter_MouseDown() {
    const QRect handle = forms::geometryTwips(imgSplitter);
    forms::setGeometryTwips(picSplitter, handle.x(), handle.y(), handle.width() / 2,
                            handle.height() - 20);
    picSplitter->show();
    picSplitter->raise();
    m_moving = true;
}

void frmCloseRooms::imgSplitter_MouseMove(int xTwips) {
    if (!m_moving)
        return;
    const int formWidth = formWidthTwips();
    // The handle stays where it is during a drag, so its left edge plus the mouse's offset is the
    // pointer's place in the frame: 2040 + 300 = 2340. To the left of the handle the offset is
    // negative.
    int position = forms::geometryTwips(imgSplitter).x() + xTwips;
    // These limits are wider than those of SizeControls: a bar dropped at 600 is shown there, but
    // the splitter then settles at 1500.
    if (position < 500)
        position = 500;
    else if (position > formWidth - 500)
        position = formWidth - 500;
    const QRect bar = forms::geometryTwips(picSplitter);
    forms::moveTwips(picSplitter, position, bar.y());
}

void frmCloseRooms::imgSplitter_MouseUp() {
    if (!m_moving)
        return;
    // The bar's position has to be read into the layout before the drag state is cleared; only now
    // do the tree, listing and search bar move.
    SizeControls(forms::geometryTwips(picSplitter).x());
    picSplitter->hide();
    m_moving = false;
}

bool frmCloseRooms::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return Form::eventFilter(watched, event);
    if (watched != imgSplitter.data())
        return Form::eventFilter(watched, event);
    // Only press, move and release events get this far, and Qt delivers these as QMouseEvent,
    // which the cast depends on.
    auto* mouse = static_cast<QMouseEvent*>(event);
    forms::guard([&] {
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            imgSplitter_MouseDown();
        else if (type == QEvent::MouseMove)
            imgSplitter_MouseMove(forms::pixelsToTwips(int(mouse->position().x())));
        else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            imgSplitter_MouseUp();
    });
    // Mouse events on the handle end here, including those of other buttons, which start and
    // finish nothing.
    return true;
}

} // namespace rooms
