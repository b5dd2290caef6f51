/*
 * Shows the checklist of a room chosen on the status board, lets the user mark and annotate its
 * lines, and saves them. Form_Load copies the room and the time of its cleaning from the board;
 * these two members, not the text boxes, tie the later save to the cleaning shown. Marks and
 * remarks stay in the grid until SaveCheckList, which runs one transaction: the check that the
 * cleaning is still current, one call per line, then the re-marking. After success the window
 * closes and either the printed checklist or the board follows.
 */
#include "rooms/frmCleanItems.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/CellEditor.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "rooms/RoomSession.h"
#include "rooms/RoomStateActions.h"
#include "rooms/frmRoomStatus.h"

#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rooms {

namespace {

constexpr int HeadingHeight = 600;
const QString SaveRoomChkList = QStringLiteral("CORVALE..spTamb_SaveRoomChkList");
// The save sends the cells' text unchanged, so this letter is also what the stored procedure
// receives for a marked column.
const QString Mark = QStringLiteral("X");

// Enter or Space on a grid does what its double-click does, as in every list of the program.
class ActivateKeys : public QObject {
public:
    // The grid is made the parent, so the filter lives as long as the grid and the caller need not
    // keep the pointer.
    ActivateKeys(forms::FlexGrid* grid, std::function<void()> activate)
        : QObject(grid), m_activate(std::move(activate)) {
        grid->installEventFilter(this);
    }

protected:
    // Returning true consumes the key, so the grid does not act on it a second time; other events
    // take the normal path.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
            return QObject::eventFilter(watched, event);
        forms::guard(m_activate);
        return true;
    }

private:
    std::function<void()> m_activate;
};

// Painting resumes however the save ends.
struct RedrawPaused {
    explicit RedrawPaused(forms::FlexGrid* grid) : grid(grid) { grid->setRedraw(false); }
    ~RedrawPaused() {
        if (grid)
            grid->setRedraw(true);
    }
    // Becomes null by itself if the grid is destroyed during the pause, which is what the
    // destructor tests before it resumes painting.
    QPointer<forms::FlexGrid> grid;
};

} // namespace

frmCleanItems::frmCleanItems() {
    setObjectName(QStringLiteral("frmCleanItems"));
}

void frmCleanItems::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmCleanItems"), QStringLiteral("Cleaning of Rooms"),
                       FormWidth, FormHeight);
    forms::headingBand(window, "lblHeading", QStringLiteral("Edit Cleaned Rooms"),
                       {forms::scaledFont(window->font(), 1.4, true), 120, true}, 0, 0, FormWidth,
                       HeadingHeight);

    // box points at the form's own member, so the loop can store each new text box where the other
    // methods look for it.
    struct Field {
        const char* caption;
        QPointer<QLineEdit>* box;
        const char* name;
        int left, top;
    };
    // At left 120 the caption ends at 1440 and the box runs from 1500 to 4080, which clears the
    // second column at 4200.
    const Field fields[] = {
        {"Room No. :", &txtRoomID, "txtRoomID", 120, 720},
        {"Station :", &txtStation, "txtStation", 4200, 720},
        {"Corvaler :", &txtCorvaler, "txtCorvaler", 120, 1140},
        {"Date Tagged :", &txtDateTagged, "txtDateTagged", 4200, 1140},
    };
    for (const Field& field : fields) {
        QLabel* caption = forms::label(window, QString::fromLatin1(field.caption), field.left,
                                       field.top, 1320, 315);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *field.box = forms::textBox(window, field.name, field.left + 1380, field.top, 2580, 315);
    }

    fraRoom = new QGroupBox(QStringLiteral("Room"), window);
    fraRoom->setObjectName(QStringLiteral("fraRoom"));
    forms::setGeometryTwips(fraRoom, 120, 1560, FormWidth - 330, 3660);
    grdRoom = new forms::FlexGrid(fraRoom);
    grdRoom->setObjectName(QStringLiteral("grdRoom"));
    forms::setGeometryTwips(grdRoom, 120, 300, FormWidth - 570, 3240);
    txtEnter = new forms::CellEditor(grdRoom);
    // The remark is written to the row that is current when the rule runs, not to one remembered
    // from when the editor opened. The editor is hidden after the text is in the cell.
    txtEnter->setColumnRule(Remark, {[this](const QString& text) {
                                forms::ignoringErrors([&] {
                                    grdRoom->setTextMatrix(grdRoom->row(), Remark, text);
                                    txtEnter->hide();
                                });
                            }});

    // Repeats the frame's top and height from above, giving 5310; if the frame is moved or
    // resized, this sum must change with it.
    const int buttonTop = 1560 + 3660 + 90;
    cmdPrin = forms::button(window, "cmdPrin", QStringLiteral("Save/&Print"), FormWidth - 3990,
                            buttonTop, 1320, 435);
    cmdSave = forms::button(window, "cmdSave", QStringLiteral("&Save"), FormWidth - 2580, buttonTop,
                            1140, 435);
    cmdClose = forms::button(window, "cmdClose", QStringLiteral("&Close"), FormWidth - 1350,
                             buttonTop, 1140, 435);

    forms::on(grdRoom.data(), &forms::FlexGrid::Click, [this] { grdRoom_Click(); });
    forms::on(grdRoom.data(), &forms::FlexGrid::DblClick, [this] { grdRoom_DblClick(); });
    new ActivateKeys(grdRoom, [this] { grdRoom_DblClick(); });
    // The flag says whether to print: it decides both how the re-marking call is sent and what
    // opens afterwards.
    forms::on(cmdSave.data(), &QPushButton::clicked, [this] { SaveCheckList(false); });
    forms::on(cmdPrin.data(), &QPushButton::clicked, [this] { SaveCheckList(true); });
    forms::on(cmdClose.data(), &QPushButton::clicked, [this] { Unload(); });
}

void frmCleanItems::Form_Load() {
    forms::centreOnOwner(windowIfLoaded(), forms::mainWindow());
    // The board must already hold the chosen row, since the room, the cleaning time and the header
    // boxes are all taken from it.
    const frmRoomStatus& board = forms::instance<frmRoomStatus>();
    m_room = board.CleanedRoomID().trimmed();
    // Kept as the text the board shows, because requireShownCleaning compares it with the
    // database's date as text.
    m_cleanedAt = board.DateModified();
    txtRoomID->setText(m_room);
    txtStation->setText(board.CleanedRoomStation());
    txtCorvaler->setText(board.UpdatedBy());
    txtDateTagged->setText(board.DateModified());

    grdRoom->bind(
        forms::sessionConnection().call(QStringLiteral("CORVALE..sp_Tamb_GetCleaned"), {m_room}));
    // Columns 0 and 1 are one twip wide: practically hidden, yet their cells can still be read
    // through textMatrix.
    const int widths[] = {1, 1, 2000, 2500, 1000, 1000, 2500};
    for (int col = 0; col < int(std::size(widths)); ++col)
        grdRoom->setColWidth(col, widths[col]);
}

void frmCleanItems::grdRoom_Click() {
    // A single click opens the editor on a remark and does nothing elsewhere, so a stray click
    // cannot change a mark.
    if (grdRoom->col() == Remark)
        txtEnter->showOverCurrentCell();
}

void frmCleanItems::grdRoom_DblClick() {
    const int col = grdRoom->col();
    const int row = grdRoom->row();
    // A mark is set by this gesture alone, never typed, and setting one clears the other.
    if (col == FirstMark || col == SecondMark) {
        // Repeating the gesture on a marked cell leaves it marked. A row goes from no mark to one,
        // and from then on the mark can only change sides.
        grdRoom->setTextMatrix(row, col, Mark);
        grdRoom->setTextMatrix(row, col == FirstMark ? SecondMark : FirstMark, QString());
    } else if (col == Remark) {
        txtEnter->showOverCurrentCell();
    }
}

// Another workstation may have recorded a new cleaning of the room since the checklist was
// opened; the marks made here belong to the earlier one and must not go onto the new one's list.
// (A room with no current cleaning at all is refused by the line's own save.)
void frmCleanItems::requireShownCleaning(db::Connection& c) const {
    // The date is formatted in the query so that it can be compared with the board's text; both
    // must keep the same format, or an unchanged cleaning would look like a new one.
    const db::Recordset current = c.open(
        QStringLiteral(
            "SELECT fmt_datetime(DateCleaned) AS DateCleaned FROM CORVALE..tbTambRoomCleaned "
            "WHERE RoomId = TRIM(?) AND IsCurrent = 1"),
        {m_room});
    // The throw leaves the save's transaction by its error path, so the whole save is rolled back,
    // and the message tells the user how to go on.
    if (!current.isEmpty() && current.text(QStringLiteral("DateCleaned")) != m_cleanedAt)
        throw db::Error(
            QStringLiteral("Room Number ") + m_room +
            QStringLiteral(" was cleaned again after this checklist was opened; nothing "
                           "was saved. Open its checklist again from the room status board."));
}

void frmCleanItems::SaveCheckList(bool print) {
    db::Connection& c = forms::sessionConnection();
    const QString user = forms::strEmployeeCode();
    {
        // The pause covers this block, so it ends on an exception as well as after the first
        // message.
        RedrawPaused paused(grdRoom);
        // Every line goes with the room handed over by the board, whatever the room box says
        // now, and with its remark. The lines and the re-marking commit together or not at all.
        actions::checklistRemarked(c, m_room, user, !print, [&](db::Connection& tx) {
            // Runs inside the transaction and ahead of the first line. Checked before the
            // transaction began, another workstation could still record a cleaning between the
            // check and the writes.
            requireShownCleaning(tx);
            // Starts below the fixed rows, which hold the captions and not checklist lines.
            for (int row = grdRoom->fixedRows(); row < grdRoom->rows(); ++row) {
                // The one empty row of a room with no checklist lines is no line.
                if (grdRoom->textMatrix(row, Key).trimmed().isEmpty())
                    continue;
                // These four are shared strings outside the form, overwritten for each line; after
                // the loop they hold the values of the last line sent.
                strChkCol1() = grdRoom->textMatrix(row, Key);
                strChkCol3() = grdRoom->textMatrix(row, Item);
                strChkCol4() = grdRoom->textMatrix(row, FirstMark);
                strChkCol5() = grdRoom->textMatrix(row, SecondMark);
                // Sent through tx, so that a failure on a later line also undoes this one. The
                // arguments go by position and must stay in the procedure's order.
                tx.call(SaveRoomChkList,
                        {QStringLiteral("2"), m_room, strChkCol1(), strChkCol3(), strChkCol4(),
                         strChkCol5(), user, grdRoom->textMatrix(row, Remark)});
            }
        });
        // Reached only once the transaction has succeeded. If it throws, neither message appears
        // and Unload is not run, so the marks are still in the grid for another try.
        forms::MsgBox(QStringLiteral("already save"), forms::Icon::Information);
    }
    forms::MsgBox(QStringLiteral("Room Number ") + m_room + QStringLiteral(" is updated"),
                  forms::Icon::Information);
    // Copied before Unload, so the report's parameter does not depend on the form's state once it
    // has closed.
    const QString room = m_room;
    Unload();
    if (print)
        openReport({QStringLiteral("Checklist.rpt"), {room}, false, QString()});
    else
        frmRoomStatus::Open(true);
}

} // namespace rooms
