/*
 * Lists charge lines found by a search text and posts a cancellation request for the current one.
 * Loading the screen and pressing Enter in the search box both go through LoadList, which fills
 * the grid from a stored procedure's result. The button handlers take their line from chargeRow,
 * read its cells by fixed column numbers, post under the user kept at load, and end by reading the
 * list again. The column constants, the captions and the widths therefore have to agree with the
 * order of the procedure's columns.
 */
#include "patients/frmCancellation.h"

#include "patients/ChargeRevocation.h"
#include "patients/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"

#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace patients {

namespace {

// Grid positions counted from the fixed column at 0. The handlers read cells by these numbers, so
// a change in the result's column order has to be followed here.
constexpr int AdmissionColumn = 1;
constexpr int SlipColumn = 3;
constexpr int CodeColumn = 4;
constexpr int QuantityColumn = 6;
constexpr int AmountColumn = 7;
constexpr int HospitalColumn = 9;
constexpr int RoomColumn = 10;

// Nine captions split at the bars, for columns 0 to 8; the first one heads the fixed column.
const QString GridFormat = QStringLiteral(
    " | Adm.Number | Patient Name | ChargeSlip# | Code | Particular | Qty | Amount | IssueDate ");
// Twelve widths for nine captions: the last three are zero and hide columns 9 to 11. The hospital
// number and room are still read from the hidden columns 9 and 10 when a request is posted.
const int GridWidths[] = {100, 1100, 3000, 1100, 1000, 2500, 800, 1200, 2500, 0, 0, 0};

constexpr int BandHeight = 600;
constexpr int SearchHeight = 600;
constexpr int ButtonRowHeight = 600;

const QString Message = QStringLiteral("Message");

} // namespace

frmCancellation::frmCancellation() {
    setObjectName(QStringLiteral("frmCancellation"));
}

void frmCancellation::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    window->setObjectName(QStringLiteral("frmCancellation"));
    window->setWindowTitle(QStringLiteral(" Corvale"));
    window->setSizeGripEnabled(true); // a resizable border
    forms::sizeWindow(window, FormWidth, FormHeight);
    window->setMinimumSize(forms::twipsToPixels(6000), forms::twipsToPixels(3000));
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    QLabel* band = forms::headingBand(
        window, "lblHeading", QStringLiteral("Charge Cancellation and Stop Bed Charging"),
        {forms::font(QStringLiteral("Arial"), 12, true), 120, true}, 0, 0, FormWidth, BandHeight);

    QFrame* search =
        forms::frame(window, "fraSearch", {}, 60, BandHeight + 60, FormWidth - 120, SearchHeight);
    forms::label(search, QStringLiteral("Search Text : "), 120, 180, 1300, 255, bold);
    txtSearch = forms::textBox(search, "txtSearch", 1440, 120, 4200, 345, plain);
    // Key presses reach eventFilter before the box itself handles them.
    txtSearch->installEventFilter(this);

    GridCharges = new forms::FlexGrid(window);
    GridCharges->setObjectName(QStringLiteral("GridCharges"));
    GridCharges->setFont(plain);
    GridCharges->setFixedRows(1);
    GridCharges->setFixedCols(1);

    cmdStop =
        forms::button(window, "cmdStop", QStringLiteral("&Stop Charging"), 0, 0, 1500, 420, bold);
    cmdStop->hide(); // the stop has never been offered here
    cmdRevoke =
        forms::button(window, "cmdRevoke", QStringLiteral("&Revoke"), 0, 0, 1200, 420, bold);
    cmdClose = forms::button(window, "cmdClose", QStringLiteral("&Close"), 0, 0, 1200, 420, bold);

    // The band, the search frame, the list and the buttons follow the border as it is dragged.
    const auto layOut = [this, window, band, search] {
        // The layout is worked out in twips like the rest of the screen, so the window's pixel
        // size is converted first.
        const QRect inside = forms::pixelsToTwips(window->rect());
        forms::setGeometryTwips(band, 0, 0, inside.width(), BandHeight);
        forms::setGeometryTwips(search, 60, BandHeight + 60, inside.width() - 120, SearchHeight);
        const int gridTop = BandHeight + SearchHeight + 120;
        // The list takes the height left between the search frame and the button row, but at least
        // 600 twips. With an inside height of 6000, gridTop is 1320, the list gets 6000 - 1320 -
        // 600 - 60 = 4020, and the buttons start at 1320 + 4020 + 90 = 5430.
        const int gridHeight = std::max(600, inside.height() - gridTop - ButtonRowHeight - 60);
        forms::setGeometryTwips(GridCharges, 60, gridTop, inside.width() - 120, gridHeight);
        const int buttonsTop = gridTop + gridHeight + 90;
        // Offsets from the right edge: 1320 is Close's width of 1200 plus a margin of 120. Each
        // further button adds its own width and a gap of 60, giving 2580 for Revoke and 4140 for
        // Stop.
        forms::moveTwips(cmdClose, inside.width() - 1320, buttonsTop);
        forms::moveTwips(cmdRevoke, inside.width() - 2580, buttonsTop);
        forms::moveTwips(cmdStop, inside.width() - 4140, buttonsTop);
    };
    layOut();
    // Kept for Form_Resize only once all the controls exist; a resize before that finds it empty
    // and does nothing. It holds plain pointers to the band and the search frame, so it is valid
    // only while this window lives.
    m_layOut = layOut;

    forms::on(cmdRevoke.data(), &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    forms::on(cmdStop.data(), &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, this, [this] { Unload(); });
}

void frmCancellation::Form_Load() {
    m_actingUser = strEmployeeCode();
    forms::centreOnOwner(windowIfLoaded(), forms::mainWindow());
    // Leaves the caption row alone, which chargeRow reports as no line chosen.
    GridCharges->setRows(1);
    GridCharges->setFormatString(GridFormat);
    for (int col = 0; col < int(std::size(GridWidths)); ++col)
        GridCharges->setColWidth(col, GridWidths[col]);
    LoadList();
}

void frmCancellation::Form_Resize() {
    if (m_layOut)
        m_layOut();
}

// Only Enter in the search box reads the list; every other key is typed as usual.
bool frmCancellation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch.data() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key and the keypad's as different keys.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The read can throw, and an exception must not leave a Qt event handler, hence the
            // guard. Returning true then ends the key press, so the dialog does not also take
            // Enter as a press of its default button.
            forms::guard([this] { LoadList(); });
            return true;
        }
    }
    return forms::Form::eventFilter(watched, event);
}

void frmCancellation::LoadList() {
    const db::Recordset charges = connection().call(
        QStringLiteral("CORVALE..sp_Tamb_GetLinenCharges"), {txtSearch->text().trimmed()});
    // Leaves before the grid is cleared, which is what keeps the earlier lines on view.
    if (charges.isEmpty())
        return;
    GridCharges->clear();
    GridCharges->setFormatString(GridFormat);
    GridCharges->bind(charges);
    // Binding heads the columns with the result's names: the captions go back over them, and the
    // three columns past them stay, hidden.
    const QStringList captions = GridFormat.split(QLatin1Char('|'));
    for (int col = 0; col < captions.size(); ++col)
        GridCharges->setTextMatrix(0, col, captions[col]);
    for (int col = 0; col < int(std::size(GridWidths)); ++col)
        GridCharges->setColWidth(col, GridWidths[col]);
}

// The current row when the list shows charge lines; -1 before any line was listed.
int frmCancellation::chargeRow() const {
    const int row = GridCharges->row();
    // Row 0 holds the captions, so a line needs a second row and a current row of at least 1. The
    // column test makes sure that RoomColumn, the furthest one the handlers read, exists.
    if (GridCharges->rows() < 2 || row < 1 || GridCharges->cols() <= RoomColumn)
        return -1;
    // A row without a slip number does not count as a charge line.
    return GridCharges->textMatrix(row, SlipColumn).trimmed().isEmpty() ? -1 : row;
}

void frmCancellation::cmdRevoke_Click() {
    const int row = chargeRow();
    if (row < 0)
        return;
    const auto cell = [&](int col) { return GridCharges->textMatrix(row, col); };
    // A line with an empty quantity is posted as a quantity of 1.
    const QString quantity =
        cell(QuantityColumn).isEmpty() ? QStringLiteral("1") : cell(QuantityColumn);
    const QString amount = negatedAmount(cell(AmountColumn));
    if (!forms::confirmPosting(windowIfLoaded(), QStringLiteral("Post")))
        return;
    // Two refusals, matched by their exact text including the blank at the end of the second, are
    // shown as information. Any other error is passed on, and the list is then not read again.
    try {
        // The values are positional: slip, hospital number, admission, room, code, quantity,
        // negated amount, acting user.
        connection().call(QStringLiteral("CORVALE..sp_Tamb_RequestCancellation"),
                          {cell(SlipColumn), cell(HospitalColumn), cell(AdmissionColumn),
                           cell(RoomColumn), cell(CodeColumn), quantity, amount, m_actingUser});
        forms::MsgBox(QStringLiteral("Data Successfully Revoked!"), forms::Icon::Information,
                      Message);
    } catch (const db::Error& error) {
        // Revoked at the charged-items list meanwhile, perhaps at another workstation: no
        // request is stored, and the list is read again without the line.
        if (error.description() != QLatin1String("This item is already revoked.") &&
            error.description() != QLatin1String("No Items are to be revoked. "))
            throw;
        forms::MsgBox(error.description(), forms::Icon::Information, Message);
    }
    LoadList();
}

void frmCancellation::cmdStop_Click() {
    // The stop applies to an admission, not to a single charge, so any of the patient's lines will
    // do as the current row.
    const int row = chargeRow();
    if (row < 0)
        return;
    connection().call(QStringLiteral("CORVALE..sp_Tamb_UpdateBedCharging"),
                      {GridCharges->textMatrix(row, AdmissionColumn).trimmed(), m_actingUser});
    forms::MsgBox(QStringLiteral("Bed Charge Successfully added to the Bill of the Patient."),
                  forms::Icon::Information, Message);
    LoadList();
}

} // namespace patients
