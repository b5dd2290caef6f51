/*
 * Shows one of two lists, chosen by the charge entry screen's list mode, and acts on the current
 * line. Refresh copies the admission, the patient's details, the user and the mode from that
 * screen into members. Revoke and Stop work from this copy, so they stay in step with the list on
 * view even if the entry screen has moved on, while Print reads the entry screen afresh. Form_Load
 * ties the window's life to the entry screen and makes the first Refresh, which has to come before
 * the other actions because it fills what they use.
 */
#include "patients/frmChargedItem.h"

#include "patients/ChargeRevocation.h"
#include "patients/Session.h"
#include "patients/frmLinenCharge.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace patients {

namespace {

// Positions in the charged-items list. The line id in column 5 lies past the five captions and is
// hidden by the zero that ends ChargedItemsWidths.
constexpr int KeyColumn = 0;
constexpr int AmountColumn = 3;
constexpr int LineIdColumn = 5;

const QString ChargedItemsFormat =
    QStringLiteral(" ItemCode | Item Description | Quantity | Amount | Transaction Date ");
const QList<int> ChargedItemsWidths{1000, 2500, 900, 1200, 2500, 0};
const QString ExtraBedFormat =
    QStringLiteral(" Adm. Number | Name | Transaction Date | Description ");
const QList<int> ExtraBedWidths{1100, 2500, 1200, 2500};

const QString ChargedItemsMode = QStringLiteral("0");
const QString Title = QStringLiteral("Corvale");

// A box that does not exist, as when the charge entry screen has no window, reads as empty text.
QString boxText(const QLineEdit* box) {
    return box ? box->text() : QString();
}

} // namespace

frmChargedItem::frmChargedItem() {
    setObjectName(QStringLiteral("frmChargedItem"));
}

void frmChargedItem::createControls(QDialog* window) {
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    window->setObjectName(QStringLiteral("frmChargedItem"));
    window->setWindowTitle(QStringLiteral("Veskar: Corvale"));
    // No border or title bar, and no entry in the taskbar: a pop-up of the charge entry screen.
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    window->setFixedSize(forms::twipsToPixels(FormWidth), forms::twipsToPixels(FormHeight));

    lblTitle = forms::headingBand(window, "lblTitle", QStringLiteral("List of Charged Items"),
                                  {forms::font(QStringLiteral("Arial"), 11.25, true), 120}, 0, 0,
                                  FormWidth, 450);

    // Created bottom of the stack first: Refresh lies over Stop, which shows only a strip at
    // its left edge and is reached by its access key.
    const auto graphical = [&](const char* name, const QString& caption, int left, int width,
                               QStyle::StandardPixmap picture) {
        // The buttons share one row, with the same top and height; only left edge, width and
        // picture differ.
        QPushButton* b = forms::button(window, name, caption, left, 495, width, 690, bold);
        b->setIcon(window->style()->standardIcon(picture));
        return b;
    };
    cmdRevoke =
        graphical("cmdRevoke", QStringLiteral("&Revoke"), 75, 1050, QStyle::SP_DialogDiscardButton);
    // Of sibling widgets in Qt the one created later lies on top, so this order must stay. Stop
    // spans 1110 to 2130 twips, Refresh covers 1125 to 2115 and Print starts at 2100, which leaves
    // 15 twips of Stop in sight.
    cmdStop = graphical("cmdStop", QStringLiteral("&Stop"), 1110, 1020, QStyle::SP_MediaStop);
    cmdRefresh =
        graphical("cmdRefresh", QStringLiteral("&Refresh"), 1125, 990, QStyle::SP_BrowserReload);
    cmdClose =
        graphical("cmdClose", QStringLiteral("&Close"), 10320, 1080, QStyle::SP_DialogCloseButton);
    cmdPrint = graphical("cmdPrint", QStringLiteral("&Print"), 2100, 990,
                         QStyle::SP_FileDialogDetailedView);

    flgChargedItemGrid = new forms::FlexGrid(window);
    flgChargedItemGrid->setObjectName(QStringLiteral("flgChargedItemGrid"));
    flgChargedItemGrid->setFont(forms::font(QStringLiteral("Arial"), 9));
    flgChargedItemGrid->setFixedRows(1);
    // No fixed column: column 0 is data here, the item code or the admission number.
    flgChargedItemGrid->setFixedCols(0);
    // Leaves a margin of 75 twips at both sides and below: the list starts at 1260 and is 5550 -
    // 1335 = 4215 high, ending at 5475 of 5550.
    forms::setGeometryTwips(flgChargedItemGrid, 75, 1260, FormWidth - 150, FormHeight - 1335);

    forms::on(cmdRefresh.data(), &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    forms::on(cmdRevoke.data(), &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    // A double click on a line goes the same way as the Revoke button, with the same questions
    // asked.
    forms::on(flgChargedItemGrid.data(), &forms::FlexGrid::DblClick, this,
              [this] { cmdRevoke_Click(); });
    forms::on(cmdStop.data(), &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    forms::on(cmdPrint.data(), &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, this, [this] { Unload(); });
}

void frmChargedItem::Form_Load() {
    frmLinenCharge& charging = forms::instance<frmLinenCharge>();
    // The window goes with the charge entry screen; the connection ends with this window.
    connect(&charging, &forms::Form::unloaded, windowIfLoaded(), [this] { Unload(); });
    QWidget* owner = charging.windowIfLoaded();
    if (owner && owner->parentWidget())
        owner = owner->parentWidget(); // its child window inside the main window
    // Without a charge entry window the pop-up is centred on the main window.
    forms::centreOnOwner(windowIfLoaded(), owner ? owner : forms::mainWindow());
    cmdRefresh_Click();
}

// Writes the captions over the bound result's column names and gives the widths; the hidden
// line key keeps its column.
void frmChargedItem::setCaptions(const QString& format, const QList<int>& widths) {
    // Runs twice in a Refresh: before the read, so that an empty list has its headings, and after
    // binding, which puts the result's own names there. Captions stop at the grid's last column,
    // so a narrower result does not write past it.
    const QStringList captions = format.split(QLatin1Char('|'));
    for (int col = 0; col < captions.size() && col < flgChargedItemGrid->cols(); ++col)
        flgChargedItemGrid->setTextMatrix(0, col, captions[col]);
    for (int col = 0; col < widths.size(); ++col)
        flgChargedItemGrid->setColWidth(col, widths[col]);
}

void frmChargedItem::cmdRefresh_Click() {
    frmLinenCharge& charging = forms::instance<frmLinenCharge>();
    m_admission = boxText(charging.txtAdmNo).trimmed();
    m_hospitalNumber = boxText(charging.txtHospNo).trimmed();
    m_admissionDate = boxText(charging.txtDate);
    m_employeeCode = strEmployeeCode().trimmed();
    // Kept with the other values, because the meaning of the grid's columns depends on the mode
    // the list was read in.
    m_mode = charging.SelMode();

    // Any mode other than "0" gives the extra-bed list.
    const bool chargedItems = m_mode == ChargedItemsMode;
    const QString& format = chargedItems ? ChargedItemsFormat : ExtraBedFormat;
    const QList<int>& widths = chargedItems ? ChargedItemsWidths : ExtraBedWidths;
    // The old lines go before the read, so if it fails or finds nothing, no line of the previous
    // admission is left to be revoked.
    flgChargedItemGrid->setRows(1);
    flgChargedItemGrid->setFormatString(format);
    setCaptions(format, widths);
    // The charged items are asked for by admission. The extra-bed call passes no parameter, so
    // that list does not depend on the admission the entry screen shows.
    const db::Recordset lines =
        chargedItems ? connection().call(QStringLiteral("CORVALE..sp_Tamb_GetChargedItem"),
                                         {QStringLiteral("1"), m_admission, QString()})
                     : connection().call(QStringLiteral("CORVALE..sp_Tamb_GetWithExtraBedCharges"));
    if (lines.isEmpty())
        return; // the caption row alone
    flgChargedItemGrid->bind(lines);
    setCaptions(format, widths);
}

bool frmChargedItem::hasLines() const {
    // Row 0 is the caption row, so both a second row and a current row below the captions are
    // needed.
    return flgChargedItemGrid->rows() > 1 && flgChargedItemGrid->row() >= 1;
}

bool frmChargedItem::CheckCancelCharges(const QString& strItemId, const QString& strRefNum) {
    return hasRevocation(connection(), m_admission, strItemId, strRefNum);
}

void frmChargedItem::cmdRevoke_Click() {
    // The extra-bed list holds admissions and descriptions, not charged lines.
    if (!hasLines() || m_mode != ChargedItemsMode)
        return;
    const int row = flgChargedItemGrid->row();
    // The line is copied before any question is put, so what is revoked is the line that was
    // current when the command was given.
    ChargedLineChoice choice;
    choice.admission = m_admission;
    choice.hospitalNumber = m_hospitalNumber;
    choice.admissionDate = m_admissionDate;
    choice.employeeCode = m_employeeCode;
    choice.itemCode = flgChargedItemGrid->textMatrix(row, KeyColumn).trimmed();
    choice.amountText = flgChargedItemGrid->textMatrix(row, AmountColumn);
    // A result of five columns or fewer carries no line id; the choice then goes on with an empty
    // one.
    choice.lineId = flgChargedItemGrid->cols() > LineIdColumn
                        ? flgChargedItemGrid->textMatrix(row, LineIdColumn)
                        : QString();
    // The posting confirmation is asked for only after Yes. A refusal at either question posts
    // nothing, but still falls through to the Refresh at the end.
    if (forms::MsgBox(QStringLiteral("Are you sure to revoke the charged item? "),
                      forms::Buttons::YesNo, forms::Icon::Question, Title) == forms::Answer::Yes &&
        forms::confirmPosting(windowIfLoaded(), QStringLiteral("Post"))) {
        switch (revokeChargedLine(connection(), choice)) {
        case RevokeOutcome::NoLine:
            forms::MsgBox(QStringLiteral("No Items are to be revoked. "), forms::Icon::Information);
            return; // the list stays as it was
        // Unlike NoLine, this outcome goes on to the Refresh, since the list on view may be out of
        // date.
        case RevokeOutcome::AlreadyRevoked:
            forms::MsgBox(QStringLiteral("This item is already revoked."), forms::Icon::Information,
                          QStringLiteral("Message"));
            break;
        // No message here: the list read again below is the only answer the user gets.
        case RevokeOutcome::Revoked:
            break;
        }
    }
    cmdRefresh_Click();
}

void frmChargedItem::cmdStop_Click() {
    if (!hasLines())
        return;
    // Stop works in both lists. The charged items all belong to the admission kept at the last
    // Refresh, while each extra-bed line names its own admission in column 0.
    const QString admission =
        m_mode == ChargedItemsMode
            ? m_admission
            : flgChargedItemGrid->textMatrix(flgChargedItemGrid->row(), 0).trimmed();
    if (forms::MsgBox(QStringLiteral("Are you sure to stop charging extra bed ? "),
                      forms::Buttons::YesNo, forms::Icon::Question, Title) != forms::Answer::Yes)
        return;
    connection().call(QStringLiteral("CORVALE..sp_Tamb_UpdateBedCharging"),
                      {admission, m_employeeCode});
}

// Prints the slip the charge entry screen shows now, whichever line is chosen here.
void frmChargedItem::cmdPrint_Click() {
    frmLinenCharge& charging = forms::instance<frmLinenCharge>();
    ReportCall call;
    call.file = QStringLiteral("ChargingLinen.rpt");
    call.inReportsFolder = false;
    // Positional report values: the slip number first, then the company address.
    call.values = {boxText(charging.txtCSNo).trimmed(), strCompanyAddress()};
    call.showGroupTree = false;
    call.directPrint = true;
    openReport(call);
}

} // namespace patients
