#include "patients/frmLinenCharge.h"

#include "patients/ChargePricing.h"
#include "patients/ChargeSlipNumber.h"
#include "patients/Session.h"
#include "patients/frmItemList.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/CellEditor.h"
#include "platform/forms/Colours.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Formats.h"
#include "platform/forms/Guard.h"
#include "platform/forms/KeyFilter.h"
#include "platform/forms/Logging.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/StepReporter.h"
#include "platform/forms/Twips.h"
#include "platform/patientsearch/clsPatientSearch.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>

namespace patients {

namespace {

// Columns of the charge grid.
constexpr int CodeColumn = 1;
constexpr int DescriptionColumn = 2;
constexpr int QuantityColumn = 3;
constexpr int AmountColumn = 4;
// The normal format ends at AmountColumn, so this column exists only when a bound request result
// brings it.
constexpr int RequestLineColumn = 5;

// The quantity is a whole number of at most four digits, so it can never overflow.
constexpr int QuantityDigits = 4;

// Bars separate the columns: a blank fixed column 0 and then the four named ones, in the order of
// the constants above.
const QString ChargeGridFormat = QStringLiteral("  | CODE |  ITEM DESCRIPTION | QUANTITY | AMOUNT");
const QString SlipReport = QStringLiteral("ChargingLinen.rpt");

bool isDigits(const QString& text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

// One line of the grid ready to post.
struct SlipLine {
    QString code;
    QString quantity;
    QString amount;
    QString requestLine;
    QString billingItem;
};

// Whether every request line of the slip is still waiting to be charged. Another workstation
// may have processed or revoked the request since this screen loaded it; read inside the
// posting's transaction, the answer holds until the slip is written.
bool requestLinesPending(db::Connection& db, const QString& admission,
                         const QList<SlipLine>& lines) {
    const db::Recordset pending =
        db.call(QStringLiteral("CORVALE..sp_Corvale_Process_Request"), {admission});
    QSet<QString> open;
    for (int row = 0; row < pending.recordCount(); ++row)
        open.insert(pending.text(QStringLiteral("RequestLine"), row).trimmed());
    for (const SlipLine& line : lines)
        if (!open.contains(line.requestLine.trimmed()))
            return false;
    return true;
}

} // namespace

frmLinenCharge::frmLinenCharge() {
    setObjectName(QStringLiteral("frmLinenCharge"));
}

void frmLinenCharge::setKeptPatientValues(const QDateTime& admissionDate,
                                          const QString& roomClass) {
    m_admissionDate = admissionDate;
    m_roomClass = roomClass;
    if (!isLoaded())
        return;
    // A patient is chosen: the lines can be typed, and those typed before belong to this
    // patient now, priced at this patient's class.
    txtEnter->show();
    txtEnter->raise();
    cmdListChargedItems->setEnabled(true);
    repriceLines();
}

// ---------------------------------------------------------------------------------------------
// Controls

void frmLinenCharge::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    window->setObjectName(QStringLiteral("frmLinenCharge"));
    window->setWindowTitle(QStringLiteral("Linen Section: Patient's Accountability Slip"));
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    window->setFixedSize(forms::twipsToPixels(FormWidth), forms::twipsToPixels(FormHeight));
    window->setAutoFillBackground(true);
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);

    lblHeader = forms::headingBand(window, "lblHeader", QStringLiteral("Patient's Accountability"),
                                   {forms::font(QStringLiteral("Arial"), 11.25, true), 600}, 0, 30,
                                   FormWidth, 540);
    auto* headerIcon = new QLabel(lblHeader);
    headerIcon->setPixmap(window->style()
                              ->standardIcon(QStyle::SP_FileDialogDetailedView)
                              .pixmap(forms::twipsToPixels(360)));
    forms::setGeometryTwips(headerIcon, 120, 90, 400, 400);

    QFrame* main = forms::frame(window, "fraMain", {}, 0, 570, FormWidth, 6420, plain);
    main->setFrameShape(QFrame::NoFrame);

    QFrame* patient = forms::frame(main, "fraPatient", {}, 90, 150, 6165, 1575, plain);
    forms::label(patient, QStringLiteral("Name of Patient:"), 90, 285, 1420, 255, bold);
    txtName = forms::textBox(patient, "txtName", 1530, 240, 4485, 345, plain);
    forms::label(patient, QStringLiteral("Hospital No.:"), 90, 645, 1420, 255, bold);
    txtHospNo = forms::textBox(patient, "txtHospNo", 1530, 600, 1425, 345, plain, true);
    forms::label(patient, QStringLiteral("Admission No.:"), 3060, 675, 1480, 255, bold);
    txtAdmNo = forms::textBox(patient, "txtAdmNo", 4560, 630, 1425, 345, plain, true);
    forms::label(patient, QStringLiteral("Date Admitted:"), 90, 1065, 1420, 255, bold);
    txtDate = forms::textBox(patient, "txtDate", 1530, 1020, 1425, 345, plain, true);
    forms::label(patient, QStringLiteral("Room:"), 3060, 1095, 1480, 255, bold);
    txtRoomNo = forms::textBox(patient, "txtRoomNo", 4560, 1050, 1425, 345, plain, true);

    QFrame* slip = forms::frame(main, "fraSlip", {}, 6390, 150, 4725, 1575, plain);
    forms::label(slip, QStringLiteral("Charge Slip #:"), 90, 255, 1200, 255, plain);
    txtCSNo = forms::textBox(slip, "txtCSNo", 1305, 180, 3195, 390, plain, true);
    txtCSNo->setFont(forms::font(QStringLiteral("Arial"), 12));
    QPalette slipColours = txtCSNo->palette();
    slipColours.setColor(QPalette::Text, forms::vbColor(0x000000C0));
    slipColours.setColor(QPalette::Base, forms::vbColor(0x80000018)); // the tooltip background
    txtCSNo->setPalette(slipColours);
    forms::label(slip, QStringLiteral("Charged by:"), 90, 690, 1200, 255, plain);
    txtChargedby = forms::textBox(slip, "txtChargedby", 1320, 630, 3195, 360, plain, true);
    forms::label(slip, QStringLiteral("Issued By:"), 90, 1095, 1200, 255, plain);
    txtIssuedby = forms::textBox(slip, "txtIssuedby", 1320, 1035, 3195, 360, plain);

    flgQuery = new forms::FlexGrid(main);
    flgQuery->setObjectName(QStringLiteral("flgQuery"));
    flgQuery->setFont(plain);
    forms::setGeometryTwips(flgQuery, 90, 1860, 8445, 3495);
    txtEnter = new forms::CellEditor(flgQuery);
    txtEnter->setFont(plain);

    forms::label(main, QStringLiteral("TOTAL: "), 5400, 5640, 1050, 300, bold);
    txtTotal = forms::textBox(main, "txtTotal", 6480, 5520, 2055, 495, plain, true);
    txtTotal->setFont(forms::font(QStringLiteral("Verdana"), 12, true));
    txtTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotal->setText(QStringLiteral("0.00"));

    cmdListChargedItems =
        forms::button(main, "cmdListChargedItems", QStringLiteral("&List of Charged Items"), 8760,
                      2280, 2355, 450, bold);
    cmdSave =
        forms::button(main, "cmdSave", QStringLiteral("&Save/Print"), 8760, 2760, 2355, 450, bold);
    cmdClear =
        forms::button(main, "cmdClear", QStringLiteral("&Clear"), 8760, 3240, 2355, 450, bold);
    cmdClose =
        forms::button(main, "cmdClose", QStringLiteral("&Close"), 8760, 3720, 2355, 450, bold);
    cmdPrint =
        forms::button(main, "cmdPrint", QStringLiteral("&Print"), 8760, 4200, 2355, 450, bold);
    cmdPrint->hide();
    cmdListExtraBedCharges =
        forms::button(main, "cmdListExtraBedCharges", QStringLiteral("&List of Extra Bed Charges"),
                      8745, 1800, 2370, 390, bold);
    cmdListExtraBedCharges->hide();
    chkAutoCharging = new QCheckBox(QStringLiteral("Auto Charging"), main);
    chkAutoCharging->setObjectName(QStringLiteral("chkAutoCharging"));
    chkAutoCharging->setFont(forms::font(QStringLiteral("Tahoma"), 9));
    QPalette red = chkAutoCharging->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    chkAutoCharging->setPalette(red);
    forms::setGeometryTwips(chkAutoCharging, 9480, 4920, 1600, 300);
    chkAutoCharging->hide();

    auto* hintIcon = new QLabel(window);
    hintIcon->setPixmap(window->style()
                            ->standardIcon(QStyle::SP_MessageBoxInformation)
                            .pixmap(forms::twipsToPixels(480)));
    forms::setGeometryTwips(hintIcon, 30, 6900, 600, 600);
    forms::label(window,
                 QStringLiteral("Search patient by entering lastaname amd press enter key."), 720,
                 7110, 7000, 300, plain);

    // Typed letters become capitals in the patient box and in every column of the editor; the
    // quantity column takes digits only, at most four of them, also when text is pasted.
    forms::attachKeyFilter(txtName, forms::KeyRule::UpperCase);
    txtEnter->setKeyRules(forms::KeyRule::UpperCase);
    txtEnter->setColumnRule(CodeColumn,
                            {[this](const QString& text) { itemCodeEntered(text); }, {}, 0});
    txtEnter->setColumnRule(QuantityColumn, {[this](const QString& text) { quantityEntered(text); },
                                             forms::KeyRule::DigitsOnly, QuantityDigits});
    QWidget::setTabOrder(txtName, txtEnter);

    forms::on(txtName.data(), &QLineEdit::returnPressed, this, [this] { txtName_Enter(); });
    forms::on(flgQuery.data(), &forms::FlexGrid::Click, this, [this] {
        flgQuery_Click();
        focusEditor();
    });
    // Moves past the grid's edge fail and are passed over, as the key handler's errors are.
    connect(txtEnter.data(), &forms::CellEditor::KeyDown, this,
            [this](int key, Qt::KeyboardModifiers) {
                forms::ignoringErrors([&] { txtEnter_KeyDown(key); });
            });
    forms::on(cmdSave.data(), &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    forms::on(cmdClear.data(), &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // Esc asks what Close asks before entered charges are dropped.
    setEscapeButton(cmdClose);
    forms::on(cmdPrint.data(), &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    forms::on(cmdListChargedItems.data(), &QPushButton::clicked, this,
              [this] { cmdListChargedItems_Click(); });
    forms::on(cmdListExtraBedCharges.data(), &QPushButton::clicked, this,
              [this] { cmdListExtraBedCharges_Click(); });
    forms::on(chkAutoCharging.data(), &QCheckBox::clicked, this,
              [this] { chkAutoCharging_Click(); });
}

// ---------------------------------------------------------------------------------------------
// Loading

void frmLinenCharge::Form_Load() {
    if (!LoadChargeSlipNumber())
        return;
    m_employeeCode = employeecode();
    m_nurseMode = blnNurseCommunication;
    if (m_nurseMode)
        loadNurseRequest();
    else
        loadNormal();
}

void frmLinenCharge::loadNurseRequest() {
    QString admission = strAdmNum;
    if (!objPatientSearch().ValidateAdmission(admission))
        return; // the screen stays with its slip number alone
    fillPatient();
    txtEnter->hide();
    cmdSave->setEnabled(true);
    cmdClear->setEnabled(true);
    cmdListChargedItems->setEnabled(true);
    cmdPrint->setEnabled(false);
    InitChargeGrid();
    flgQuery->bind(connection().call(QStringLiteral("CORVALE..sp_Corvale_Process_Request"),
                                     {strAdmNum.trimmed()}));
    DisplayTotal();
    flgQuery->setFocus();
}

void frmLinenCharge::loadNormal() {
    cmdSave->setEnabled(false);
    cmdClear->setEnabled(false);
    cmdListChargedItems->setEnabled(false);
    cmdPrint->setEnabled(true);
    txtEnter->hide();
    // The number taken first is replaced by this one before the screen shows.
    if (!LoadChargeSlipNumber())
        return;
    m_employeeCode = employeecode();
    LoadChargedBy();
    InitChargeGrid();
    txtEnter->show();
    txtEnter->raise();
    txtName->setFocus();
}

QString frmLinenCharge::CheckChargeSlip_Length() {
    return takeCentralSlipNumber(connection());
}

// Takes the next slip number by the run's scheme and shows it. When none can be taken the
// screen says so and closes, so nothing is ever posted without a number.
bool frmLinenCharge::LoadChargeSlipNumber() {
    QString number;
    try {
        number = blnAllowBIRChargeslip() ? CheckChargeSlip_Length()
                                         : takeSectionSlipNumber(connection());
    } catch (const db::Error& e) {
        // The message says only that no number could be taken; the log keeps why.
        qCWarning(forms::lcForms).noquote() << forms::errorLogText(e.description(), e.context());
        forms::MsgBox(slipNumberUnavailableText(), forms::Icon::Information,
                      QStringLiteral("Message"));
        closeWithoutQuestion();
        return false;
    }
    m_slipNumber = number;
    txtCSNo->setText(m_slipNumber);
    return true;
}

// "Charged by:": the signed-in user's account name; no account leaves the box empty.
void frmLinenCharge::LoadChargedBy() {
    const db::Recordset account = connection().open(R"(
        SELECT COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' '
               || COALESCE(Middlename, '') AS UserName
          FROM PASSWORD..tbPasswordMain WHERE EmployeeId = TRIM(?))",
                                                    {m_employeeCode});
    txtChargedby->setText(account.text(QStringLiteral("username")));
}

void frmLinenCharge::txtName_Enter() {
    if (txtName->text().isEmpty())
        txtName->setFocus();
    QString lastName = txtName->text();
    if (objPatientSearch().ValidateAdmission(lastName)) {
        fillPatient();
        txtEnter->show();
        txtEnter->raise();
        txtEnter->setFocus();
        cmdListChargedItems->setEnabled(true);
        // Lines entered before the patient was chosen belong to this patient now: price them at
        // this patient's room class.
        repriceLines();
    }
    if (!HasNoUnbilledDischargeNotice(txtAdmNo->text().trimmed())) {
        forms::MsgBox(QStringLiteral("Patient was already billed or cleared by your department"),
                      forms::Icon::Information, QStringLiteral("Message"));
        closeWithoutQuestion();
    }
}

void frmLinenCharge::fillPatient() {
    const patientsearch::clsAdmission& admission = objPatientSearch().Admission();
    txtName->setText(admission.Patient.Lastname.trimmed() + QStringLiteral(", ") +
                     admission.Patient.Firstname.trimmed() + QStringLiteral(" ") +
                     admission.Patient.MiddleName.trimmed());
    // A long name shows its start, the last name, rather than its end.
    txtName->setCursorPosition(0);
    txtHospNo->setText(admission.Patient.HospitalNumber);
    txtRoomNo->setText(admission.room.RoomID);
    txtAdmNo->setText(admission.IDNumber);
    m_roomClass = admission.room.RoomClassID;
    m_admissionDate = admission.AdmissionDate;
    txtDate->setText(forms::toMmDdYyyy(m_admissionDate.date()));
}

bool frmLinenCharge::HasNoUnbilledDischargeNotice(const QString& admissionNumber) {
    return connection()
        .open(R"(SELECT IdNum FROM STATION..tbNurseDischargeNotice
                  WHERE IdNum = TRIM(?) AND billeddate IS NULL)",
              {admissionNumber})
        .isEmpty();
}

// ---------------------------------------------------------------------------------------------
// Closing

// Closing by the program itself (after Save, a refused patient, no slip number) and by the
// window's close box asks nothing: only the Close button asks about entered charges.
void frmLinenCharge::closeWithoutQuestion() {
    Unload();
}

void frmLinenCharge::Form_Unload() {
    blnNurseCommunication = false;
}

void frmLinenCharge::cmdClose_Click() {
    if (flgQuery->textMatrix(1, CodeColumn).isEmpty() || !cmdSave->isEnabled()) {
        closeWithoutQuestion();
        return;
    }
    if (forms::MsgBox(QStringLiteral("Entered Charges will not be saved. Do you want to exit?"),
                      forms::Buttons::YesNo, forms::Icon::Information,
                      QStringLiteral("MESSAGE")) == forms::Answer::Yes)
        closeWithoutQuestion();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void frmLinenCharge::cmdClear_Click() {
    clearScreen();
}

void frmLinenCharge::clearScreen() {
    if (!LoadChargeSlipNumber())
        return;
    // A cleared screen is an ordinary slip for the next patient, also after a nurse's request:
    // the request's lines and their logbook marks end here, as they do when the screen closes.
    m_nurseMode = false;
    blnNurseCommunication = false;
    for (QLineEdit* box :
         {txtName.data(), txtHospNo.data(), txtDate.data(), txtAdmNo.data(), txtRoomNo.data()})
        box->clear();
    flgQuery->clear();
    txtEnter->clear();
    txtEnter->hide();
    InitChargeGrid();
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
    txtTotal->setText(QStringLiteral("0.00"));
}

void frmLinenCharge::cmdListChargedItems_Click() {
    m_selMode = QStringLiteral("0");
    emit chargedItemsRequested();
}

void frmLinenCharge::cmdListExtraBedCharges_Click() {
    m_selMode = QStringLiteral("1");
    emit chargedItemsRequested();
}

void frmLinenCharge::cmdPrint_Click() {
    showSlipReport();
}

void frmLinenCharge::showSlipReport() {
    ReportCall call;
    call.file = SlipReport;
    call.inReportsFolder = true;
    call.values = {txtCSNo->text().trimmed(), strCompanyAddress()};
    call.showGroupTree = false;
    openReport(call);
}

void frmLinenCharge::chkAutoCharging_Click() {
    if (txtAdmNo->text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Enter Patient to be Charge."), forms::Icon::Information,
                      QStringLiteral("Message Alert"));
        return;
    }
    connection().call(QStringLiteral("CORVALE..spTamb_UpdateAutoCharging"),
                      {txtAdmNo->text(),
                       chkAutoCharging->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                       strEmployeeCode()});
}

// Save: the posting confirmation, then every complete line of the grid as one charge line under
// the slip number, all in one transaction (with the logbook marks of a nurse's request), then
// the message, the slip report, a fresh slip and the screen closes.
void frmLinenCharge::cmdSave_Click() {
    cmdPrint->setEnabled(true);
    cmdClear->setEnabled(true);

    // Nothing is asked, and nothing written, for a slip that could not be posted whole.
    if (txtAdmNo->text().trimmed().isEmpty()) {
        forms::MsgBox(QStringLiteral("Enter Patient to be Charge."), forms::Icon::Information,
                      QStringLiteral("Message Alert"));
        return;
    }
    const int lastColumn = flgQuery->cols() - 1;
    QList<SlipLine> lines;
    for (int row = 1; row < flgQuery->rows(); ++row) {
        int filled = 0;
        for (int col = CodeColumn; col <= lastColumn; ++col)
            if (!flgQuery->textMatrix(row, col).isEmpty())
                ++filled;
        if (filled == 0)
            continue; // the empty row every completed line adds
        if (filled < lastColumn) {
            forms::MsgBox(QStringLiteral("Inclomplete Data Entry."), forms::Icon::Critical,
                          QStringLiteral("Message Alert"));
            return;
        }
        lines.append({flgQuery->textMatrix(row, CodeColumn),
                      flgQuery->textMatrix(row, QuantityColumn),
                      flgQuery->textMatrix(row, AmountColumn),
                      lastColumn >= RequestLineColumn ? flgQuery->textMatrix(row, RequestLineColumn)
                                                      : QString(),
                      {}});
    }

    if (forms::confirmPosting(windowIfLoaded(), QStringLiteral("Post"))) {
        db::Connection& db = connection();
        // Every line's billing item first: a code without one refuses the slip before anything
        // is written, and the slip's write transaction stays short.
        for (SlipLine& line : lines) {
            const db::Recordset item =
                db.call(QStringLiteral("CORVALE..sp_Tamb_GetOtherRevenueID"), {line.code});
            line.billingItem = item.text(QStringLiteral("OtherRevenueID"));
            if (line.billingItem.trimmed().isEmpty()) {
                forms::MsgBox(QStringLiteral("No billing item for Item Code ") + line.code +
                                  QStringLiteral("."),
                              forms::Icon::Information, QStringLiteral("Message"));
                return;
            }
        }
        const QString slip = txtCSNo->text().trimmed();
        const QString hospitalNumber = txtHospNo->text().trimmed();
        const QString admission = txtAdmNo->text().trimmed();
        const QString room = txtRoomNo->text().trimmed();
        const QString date = forms::generalDate(m_admissionDate);
        bool pending = true;
        {
            // A failing line rolls the whole slip back; the error is shown by the handler's
            // guard and the screen stays open with its lines.
            db::Transaction transaction(db);
            pending = !m_nurseMode || requestLinesPending(db, admission, lines);
            if (pending) {
                for (const SlipLine& line : lines) {
                    db.call(QStringLiteral("CORVALE..sp_Tamb_UpdateCharging"),
                            {slip, hospitalNumber, admission, room, date, line.billingItem,
                             wholeNumberText(line.quantity), wholeNumberText(line.amount),
                             employeecode()});
                    if (m_nurseMode)
                        db.call(QStringLiteral("CORVALE..sp_Tamb_Update_Nurse_Logbook"),
                                {admission, line.requestLine, slip});
                }
                transaction.commit();
            }
        }
        if (!pending) {
            // Nothing was posted; the lines stood for a request that is gone, so they close
            // with the screen instead of inviting a Save that can never succeed.
            forms::MsgBox(QStringLiteral("The request is no longer pending."),
                          forms::Icon::Information, QStringLiteral("Message"));
        } else {
            forms::MsgBox(QStringLiteral("Record Has Been Saved."), forms::Icon::None,
                          QStringLiteral("Record Save"));
            // The slip is posted: a report that cannot be shown is told and must not keep the
            // screen open with lines that could be posted a second time.
            forms::guard([this] { showSlipReport(); });
            forms::guard([this] { clearScreen(); });
        }
    }
    closeWithoutQuestion();
}

// ---------------------------------------------------------------------------------------------
// The charge grid

void frmLinenCharge::InitChargeGrid() {
    flgQuery->setRedraw(false);
    flgQuery->setRows(2);
    flgQuery->setFixedRows(1);
    flgQuery->setFixedCols(1);
    flgQuery->setFormatString(ChargeGridFormat);
    const int widths[] = {10, 1000, 4500, 1200, 1300};
    for (int col = 0; col < 5; ++col)
        flgQuery->setColWidth(col, widths[col]);
    flgQuery->setRowHeightMin(315);
    flgQuery->setRow(1);
    flgQuery->setCol(CodeColumn);
    flgQuery->setRedraw(true);
    txtEnter->placeOverCurrentCell(10);
    if (txtEnter->isVisible())
        txtEnter->setFocus();
}

// Brings the editor onto the current cell, dropping what was typed and not yet entered.
void frmLinenCharge::flgQuery_Click() {
    forms::StepReporter steps(QStringLiteral("frmLinenCharge"), QStringLiteral("flgQuery_Click"));
    const auto gridPlace = [this] { return forms::geometryTwips(flgQuery); };
    steps.step(100, [&] { txtEnter->placeOverCurrentCell(); });
    steps.step(102, [&] {
        const QRect g = forms::geometryTwips(txtEnter);
        forms::setGeometryTwips(txtEnter, g.x(), gridPlace().y() + flgQuery->cellTop() - 20,
                                g.width(), g.height());
    });
    steps.step(104, [&] {
        const QRect g = forms::geometryTwips(txtEnter);
        forms::setGeometryTwips(txtEnter, gridPlace().x() + flgQuery->cellLeft(), g.y(), g.width(),
                                g.height());
    });
    steps.step(106, [&] {
        const QRect g = forms::geometryTwips(txtEnter);
        forms::setGeometryTwips(txtEnter, g.x(), g.y(), flgQuery->cellWidth(), g.height());
    });
    steps.step(108, [&] {
        const QRect g = forms::geometryTwips(txtEnter);
        forms::setGeometryTwips(txtEnter, g.x(), g.y(), g.width(), flgQuery->cellHeight());
    });
}

void frmLinenCharge::focusEditor() {
    if (txtEnter->isVisible()) {
        txtEnter->raise();
        txtEnter->setFocus();
    }
}

void frmLinenCharge::txtEnter_KeyDown(int key) {
    cmdSave->setEnabled(true);
    bool moves = false;
    switch (key) {
    case Qt::Key_Down:
        moves = flgQuery->rows() > 2;
        if (moves)
            forms::ignoringErrors([&] { flgQuery->setRow(flgQuery->row() + 1); });
        break;
    case Qt::Key_Up:
        moves = flgQuery->rows() > 2 && flgQuery->row() != 1;
        if (moves)
            forms::ignoringErrors([&] { flgQuery->setRow(flgQuery->row() - 1); });
        break;
    case Qt::Key_Right:
        moves = flgQuery->col() != 5;
        if (moves)
            forms::ignoringErrors([&] { flgQuery->setCol(flgQuery->col() + 1); });
        break;
    case Qt::Key_Left:
        moves = flgQuery->col() != 1;
        if (moves)
            forms::ignoringErrors([&] { flgQuery->setCol(flgQuery->col() - 1); });
        break;
    default:
        break;
    }
    if (moves)
        flgQuery_Click();
}

void frmLinenCharge::itemCodeEntered(const QString& text) {
    const db::Recordset items = connection().call(QStringLiteral("CORVALE..sp_Tamb_ShowItems"),
                                                  {QStringLiteral("1"), text});
    if (!text.isEmpty() && items.recordCount() == 1) {
        m_chosenCode = items.text(QStringLiteral("itemid"));
        m_chosenDescription = items.text(QStringLiteral("Description"));
    } else {
        frmItemList& picker = forms::instance<frmItemList>();
        picker.setStartText(txtEnter->text());
        picker.showModal();
        m_chosenCode = picker.ItemCode();
        m_chosenDescription = picker.ItemDescription();
        txtEnter->setText(m_chosenCode);
    }
    if (txtEnter->text().isEmpty()) {
        focusEditor();
        return;
    }
    if (IsItemAlreadyListed()) {
        txtEnter->clear();
        focusEditor();
        return;
    }
    const int row = flgQuery->row();
    flgQuery->setTextMatrix(row, CodeColumn, m_chosenCode);
    flgQuery->setTextMatrix(row, DescriptionColumn, m_chosenDescription);
    // A line that already holds a quantity is priced at its new item's rate.
    if (!flgQuery->textMatrix(row, QuantityColumn).isEmpty()) {
        repriceLines();
    }
    flgQuery->setCol(QuantityColumn);
    flgQuery_Click();
    focusEditor();
}

// The chosen item against the code of every line but the last (the one being entered).
bool frmLinenCharge::IsItemAlreadyListed() {
    const QString code = m_chosenCode.trimmed();
    bool listed = false;
    for (int row = 1; row < flgQuery->rows() - 1; ++row) {
        if (flgQuery->textMatrix(row, CodeColumn) == code) {
            forms::MsgBox(QStringLiteral("You have already selected that item"),
                          forms::Icon::Information, QStringLiteral("MESSAGE"));
            m_chosenCode.clear();
            m_chosenDescription.clear();
            listed = true;
        }
    }
    return listed;
}

void frmLinenCharge::quantityEntered(const QString& text) {
    const int row = flgQuery->row();
    // A quantity needs the line's item first: the editor goes to that line's code.
    if (flgQuery->textMatrix(row, CodeColumn).trimmed().isEmpty()) {
        flgQuery->setCol(CodeColumn);
        flgQuery_Click();
        focusEditor();
        return;
    }
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        focusEditor();
        return;
    }
    const auto refuse = [this] {
        txtEnter->clear();
        focusEditor();
    };
    if (!isDigits(typed) || typed.size() > QuantityDigits) {
        refuse();
        return;
    }
    const int quantity = typed.toInt();
    if (quantity == 0) {
        forms::MsgBox(QStringLiteral("Quantity to enter should be greater than Zero"),
                      forms::Icon::Information, QStringLiteral("MESSAGE"));
        refuse();
        return;
    }
    if (quantity > 10 &&
        forms::MsgBox(QStringLiteral("Is the Quantity you entered Correct?"), forms::Buttons::YesNo,
                      forms::Icon::Exclamation, QStringLiteral("MESSAGE")) == forms::Answer::No) {
        refuse();
        return;
    }
    // Each line is priced by its own item, whichever line was chosen last.
    const std::optional<double> rate =
        LoadItemRate(connection(), m_roomClass, flgQuery->textMatrix(row, CodeColumn));
    if (!rate) {
        forms::MsgBox(QStringLiteral("No rate found for this item."), forms::Icon::Information,
                      QStringLiteral("MESSAGE"));
        refuse();
        return;
    }
    m_rate = *rate;
    flgQuery->setTextMatrix(row, QuantityColumn, QString::number(quantity));
    flgQuery->setTextMatrix(row, AmountColumn, forms::plainNumber(quantity * m_rate));
    flgQuery->addItem();
    DisplayTotal();
    if (!m_nurseMode)
        flgQuery->setRow(row + 1);
    flgQuery->setCol(CodeColumn);
    flgQuery_Click();
    focusEditor();
    cmdClear->setEnabled(true);
}

// Every priced line again at the patient's room class, each by its own item. A line whose item
// has no rate loses its quantity and amount, so it cannot be posted until entered again.
void frmLinenCharge::repriceLines() {
    bool missingRate = false;
    for (int row = 1; row < flgQuery->rows(); ++row) {
        const QString code = flgQuery->textMatrix(row, CodeColumn);
        const QString quantity = flgQuery->textMatrix(row, QuantityColumn);
        if (code.trimmed().isEmpty() || !isDigits(quantity))
            continue;
        const std::optional<double> rate = LoadItemRate(connection(), m_roomClass, code);
        if (rate) {
            flgQuery->setTextMatrix(row, AmountColumn,
                                    forms::plainNumber(quantity.toInt() * *rate));
        } else {
            flgQuery->setTextMatrix(row, QuantityColumn, QString());
            flgQuery->setTextMatrix(row, AmountColumn, QString());
            missingRate = true;
        }
    }
    if (missingRate)
        forms::MsgBox(QStringLiteral("No rate found for this item."), forms::Icon::Information,
                      QStringLiteral("MESSAGE"));
    DisplayTotal();
}

// The total of every line, in the form of the screen's mode.
void frmLinenCharge::DisplayTotal() {
    if (!flgQuery || flgQuery->cols() <= AmountColumn)
        return;
    QStringList amounts;
    for (int row = 1; row < flgQuery->rows(); ++row)
        amounts << flgQuery->textMatrix(row, AmountColumn);
    txtTotal->setText(m_nurseMode ? nurseTotalText(amounts) : normalTotalText(amounts));
}

} // namespace patients
