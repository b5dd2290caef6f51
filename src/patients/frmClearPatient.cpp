/*
 * Shows one discharge notice with the admission's linen charges and posts the section's clearing
 * of the patient. Form_Load reads the notice chosen on the notice list into m_notice, fills the
 * boxes from it and sets the buttons by its state, and only then reads the charges, because
 * LoadCharges takes the admission from its box. Save checks m_notice again, asks for the posting
 * confirmation, has the clearing done and opens the extra-bed slip if there is one. Save and
 * Ignore both leave through backToList, which marks the return before the window is unloaded.
 */
#include "patients/frmClearPatient.h"

#include "patients/AdmissionCharges.h"
#include "patients/DischargeClearing.h"
#include "patients/Session.h"
#include "patients/frmDischargeNotice.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WaitCursor.h"

#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace patients {

namespace {

// Six captions for the six widths below; no column is hidden in this list.
const QString ChargesFormat =
    QStringLiteral(" ChargeSlip# | Code | Particular | Qty | Amount | IssueDate ");
const int ChargesWidths[] = {1000, 1000, 2000, 800, 1000, 2000};

const QString AlreadyCleared =
    QStringLiteral("This patient has already been cleared for discharge.");

// Two columns of frames; each frame's rows of a caption and a box.
constexpr int ColumnWidth = 4740;
// The sums in twips: the right column starts at 60 + 4740 + 60 = 4860. Inside a frame the boxes
// start at 120 + 1560 = 1680 and are 4740 - 1680 - 120 = 2940 wide, which leaves the same margin
// of 120 at the right.
constexpr int LeftColumn = 60;
constexpr int RightColumn = LeftColumn + ColumnWidth + 60;
constexpr int CaptionLeft = 120;
constexpr int CaptionWidth = 1560;
constexpr int BoxLeft = CaptionLeft + CaptionWidth;
constexpr int BoxWidth = ColumnWidth - BoxLeft - 120;
constexpr int RowHeight = 270;
// Rows of 270 set 300 apart leave a gap of 30 between boxes.
constexpr int RowStep = 300;
constexpr int FirstRow = 240;
constexpr int BandHeight = 480;
constexpr int RemarksHeight = 450;

int rowTop(int row) {
    // Rows count from 0, so row 3 starts at 240 + 3 * 300 = 1140. A remarks box of 450 there ends
    // at 1590, inside the notice frame's 1650; a taller box or another row needs a taller frame.
    return FirstRow + row * RowStep;
}

QPlainTextEdit* remarksBox(QWidget* parent, const char* name, int top, int height, bool locked) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(locked);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab into the remarks.
    box->setTabChangesFocus(true);
    forms::setGeometryTwips(box, BoxLeft, top, BoxWidth, height);
    return box;
}

// Keeps a remarks box to its most characters, typed or pasted.
void limitLength(QPlainTextEdit* box, int most) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, most] {
        const QString text = box->toPlainText();
        // Also ends the chain: setPlainText below raises textChanged again, and that second call
        // finds the text short enough and leaves.
        if (text.size() <= most)
            return;
        QTextCursor cursor = box->textCursor();
        // Replacing the text puts the cursor back at the start, so its place is saved first and
        // capped at the new end. With a limit of 10, a paste that makes 13 characters with the
        // cursor at 13 is cut to 10 with the cursor at 10; a cursor at 4 stays at 4. The
        // characters lost are those at the end of the text, wherever the typing was.
        const int position = std::min(int(cursor.position()), most);
        box->setPlainText(text.left(most));
        cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    });
}

} // namespace

frmClearPatient::frmClearPatient() {
    setObjectName(QStringLiteral("frmClearPatient"));
}

void frmClearPatient::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 8.25);
    const QFont bold = forms::font(QStringLiteral("Arial"), 8.25, true);
    forms::fixedWindow(window, QStringLiteral("frmClearPatient"), QStringLiteral("Clear Patient"),
                       FormWidth, FormHeight);
    // Only the window type is exchanged for a tool window; the other flags fixedWindow left are
    // kept.
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    // The height without title bar and borders, needed to end the charges frame just above the
    // lower edge.
    const int inside = FormHeight - forms::TitleAndBorders;

    forms::headingBand(window, "lblTitle", QStringLiteral("Clear Patient for Discharge"),
                       {forms::font(QStringLiteral("Arial"), 12, true), 180}, 0, 0, FormWidth,
                       BandHeight);

    const auto box = [&](QWidget* frame, const char* name, const QString& caption, int row) {
        forms::label(frame, caption, CaptionLeft, rowTop(row) + 30, CaptionWidth, RowHeight, plain);
        return forms::textBox(frame, name, BoxLeft, rowTop(row), BoxWidth, RowHeight, plain, true);
    };
    const auto remarksCaption = [&](QWidget* frame, int row) {
        forms::label(frame, QStringLiteral("Remarks"), CaptionLeft, rowTop(row) + 30, CaptionWidth,
                     RowHeight, plain);
    };

    // The patient and the admission on the left, the notice and its clearing on the right.
    QFrame* names = forms::frame(window, "fraName", QStringLiteral("Patient's Name"), LeftColumn,
                                 BandHeight + 60, ColumnWidth, 1170, bold);
    txtSname = box(names, "txtSname", QStringLiteral("Last Name "), 0);
    txtFname = box(names, "txtFname", QStringLiteral("First Name  "), 1);
    txtMname = box(names, "txtMname", QStringLiteral("Middle Name "), 2);
    // Disabled, the name boxes are also passed over by Tab and cannot take the focus.
    for (QLineEdit* name : {txtSname.data(), txtFname.data(), txtMname.data()})
        name->setEnabled(false);

    QFrame* hospital = forms::frame(window, "fraHospital", QStringLiteral("Hospital Information"),
                                    LeftColumn, 1770, ColumnWidth, 1770, bold);
    txtHospNo = box(hospital, "txtHospNo", QStringLiteral("Hospital No."), 0);
    txtAdmNo = box(hospital, "txtAdmNo", QStringLiteral("Admission No."), 1);
    txtRoomNo = box(hospital, "txtRoomNo", QStringLiteral("Room No."), 2);
    txtAdmDate = box(hospital, "txtAdmDate", QStringLiteral("Admission Date"), 3);
    txtDoctor = box(hospital, "txtDoctor", QStringLiteral("Attending Dr."), 4);

    QFrame* noticeFrame = forms::frame(window, "fraNotice", QStringLiteral("Notice Information"),
                                       RightColumn, BandHeight + 60, ColumnWidth, 1650, bold);
    txtNoticeDate = box(noticeFrame, "txtNoticeDate", QStringLiteral("Notice Date/Time "), 0);
    txtOrderDate = box(noticeFrame, "txtOrderDate", QStringLiteral("Order Date/Time "), 1);
    txtDischargeNurse = box(noticeFrame, "txtDischargeNurse", QStringLiteral("Discharge Nurse"), 2);
    remarksCaption(noticeFrame, 3);
    txtRemarks = remarksBox(noticeFrame, "txtRemarks", rowTop(3), RemarksHeight, true);
    txtRemarks->setFont(plain);

    QFrame* clearing = forms::frame(window, "fraClearing", QStringLiteral("Clearing Information"),
                                    RightColumn, 2250, ColumnWidth, 1350, bold);
    txtClearedBy = box(clearing, "txtClearedBy", QStringLiteral("Cleared by:"), 0);
    txtClearDate = box(clearing, "txtClearDate", QStringLiteral("Cleared Date:"), 1);
    remarksCaption(clearing, 2);
    // The one remarks box created unlocked; Form_Load locks it when the notice is already cleared.
    txtClearRemarks = remarksBox(clearing, "txtClearRemarks", rowTop(2), RemarksHeight, false);
    txtClearRemarks->setFont(plain);
    // The limit works on every change of text, so it also cuts stored remarks that Form_Load puts
    // in the box.
    limitLength(txtClearRemarks, MostClearRemarks);

    // The charges under both columns; Save and Ignore stacked at their right.
    const int chargesTop = 3660;
    // Worked from the right edge: a margin of 60, the buttons' 1335, then a gap of 60 before the
    // charges frame, which takes the rest of the width.
    const int buttonsLeft = FormWidth - 60 - 1335;
    const int chargesWidth = buttonsLeft - LeftColumn - 60;
    QFrame* charges =
        forms::frame(window, "fraCharges", QStringLiteral("Linen Charges"), LeftColumn, chargesTop,
                     chargesWidth, inside - chargesTop - 60, bold);
    GridCharges = new forms::FlexGrid(charges);
    GridCharges->setObjectName(QStringLiteral("GridCharges"));
    GridCharges->setFont(plain);
    GridCharges->setFixedRows(1);
    GridCharges->setFixedCols(0);
    GridCharges->setRows(1); // no line until the admission's charges are read
    // The list starts 240 below the frame's top, clear of its caption, and is 300 shorter than the
    // frame, so 60 remain below it.
    forms::setGeometryTwips(GridCharges, 60, 240, chargesWidth - 120, inside - chargesTop - 360);

    cmdSave = forms::button(window, "cmdSave", QStringLiteral("&Save"), buttonsLeft,
                            chargesTop + 60, 1335, 420, bold);
    cmdIgnore = forms::button(window, "cmdIgnore", QStringLiteral("&Ignore"), buttonsLeft,
                              chargesTop + 540, 1335, 420, bold);
    // No cancel button: Esc does nothing here.

    forms::on(cmdSave.data(), &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    forms::on(cmdIgnore.data(), &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
}

void frmClearPatient::Form_Load() {
    m_returnToList = false;
    // Emptied before the read, so if no notice is found, Save cannot act on one from an earlier
    // showing.
    m_notice = {};
    forms::centreOnOwner(windowIfLoaded(), forms::mainWindow());

    // The notice is looked up by the admission the notice list screen gives, not by anything typed
    // here.
    const db::Recordset found =
        connection().call(QStringLiteral("CORVALE..sp_Tamb_LoadDischargeNoticePatient"),
                          {forms::instance<frmDischargeNotice>().IDNum()});
    if (!found.isEmpty()) {
        m_notice = clsDischargeNotice::fromRecord(found);
        txtSname->setText(m_notice.Lastname);
        txtFname->setText(m_notice.Firstname);
        txtMname->setText(m_notice.MiddleName);
        txtHospNo->setText(m_notice.HospNum);
        txtAdmNo->setText(m_notice.IDNum);
        txtRoomNo->setText(m_notice.RoomID);
        txtAdmDate->setText(generalDateText(m_notice.AdmDate));
        txtDoctor->setText(m_notice.Doctor);
        txtNoticeDate->setText(generalDateText(m_notice.NoticeDate));
        txtOrderDate->setText(generalDateText(m_notice.OrderedDate));
        txtDischargeNurse->setText(m_notice.DischargeNurse);
        txtRemarks->setPlainText(m_notice.Remarks);
        // A notice without a user shows who would clear it now, the signed-in user, as "(code)
        // Last, First Middle"; otherwise the stored user is shown. This is display only: Save
        // takes the codes from the session.
        txtClearedBy->setText(m_notice.UserID.isEmpty() ? QStringLiteral("(") + employeecode() +
                                                              QStringLiteral(") ") + EmployeeName()
                                                        : m_notice.UserID);
        // A cleared notice is for reading: the remarks are locked, Save is off and Ignore is
        // captioned Close, though it still runs the same handler.
        if (m_notice.state() == DischargeNoticeState::Cleared) {
            txtClearDate->setText(generalDateText(m_notice.ClearDate));
            txtClearRemarks->setPlainText(m_notice.ClearRemarks);
            txtClearRemarks->setReadOnly(true);
            cmdSave->setEnabled(false);
            cmdIgnore->setText(QStringLiteral("&Close"));
        } else {
            txtClearDate->setText(QStringLiteral("For clearing"));
            txtClearRemarks->setFocus(); // the one box to fill
        }
    } else {
        // Nothing to clear: a Save here would clear an admission no notice names.
        cmdSave->setEnabled(false);
    }
    // Has to follow the filling of txtAdmNo. When no notice was found, that box is empty and the
    // charges are asked for with an empty admission.
    LoadCharges();
}

// A result without rows leaves the grid empty, as it was built.
void frmClearPatient::LoadCharges() {
    showAdmissionCharges(connection(), GridCharges, txtAdmNo->text().trimmed(), ChargesFormat,
                         ChargesWidths);
}

void frmClearPatient::cmdSave_Click() {
    // Save does not rely on the disabled button alone. Both tests are needed: an empty notice has
    // no clearing date, so its state is NotCleared and only the missing admission stops it.
    if (m_notice.IDNum.isEmpty() || m_notice.state() == DischargeNoticeState::Cleared)
        return;
    // Declared outside the block, so the result outlives the wait cursor, which ends with the
    // block before any of the messages below is shown.
    ClearingOutcome outcome;
    {
        const forms::WaitCursorOver hourglass(windowIfLoaded());
        // Declining the confirmation posts nothing and also leaves the screen, so remarks typed so
        // far are dropped.
        if (!forms::confirmPosting(windowIfLoaded(), QStringLiteral("Post"))) {
            backToList();
            return;
        }
        ClearingRequest request;
        // Two user codes go along, the sign-in component's employeecode and the shared session's
        // strEmployeeCode; they come from separate sources and must not be swapped.
        request.admission = txtAdmNo->text();
        request.employeecode = employeecode();
        request.remarks = txtClearRemarks->toPlainText();
        request.strEmployeeCode = strEmployeeCode();
        outcome = clearPatientForDischarge(connection(), request);
    }
    // The state tested above dates from when the screen was loaded. The clearing reports for
    // itself whether it took place, and if not, the user is told and no slip is opened.
    if (!outcome.cleared) {
        forms::MsgBox(AlreadyCleared, forms::Icon::Information);
        backToList();
        return;
    }
    // An empty slip number means there is no extra-bed charge slip to show. Otherwise the slip is
    // opened with a caption and without direct printing, its values in the report's order: slip
    // number, then company address.
    if (!outcome.extraBedSlip.isEmpty()) {
        ReportCall slip;
        slip.file = QStringLiteral("ChargingLinen.rpt");
        slip.inReportsFolder = false;
        slip.values = {outcome.extraBedSlip, strCompanyAddress()};
        slip.showGroupTree = false;
        slip.caption = QStringLiteral("Print ExtraBed Charges");
        slip.directPrint = false;
        // The clearing is done and committed: a slip that cannot be shown must not hide that.
        forms::guard([&] { openReport(slip); });
    }
    forms::MsgBox(QStringLiteral("Patient has been cleared for discharge."),
                  forms::Icon::Information);
    backToList();
}

void frmClearPatient::cmdIgnore_Click() {
    backToList();
}

void frmClearPatient::backToList() {
    // Set before Unload, so that whatever runs while the window goes already sees it. A close that
    // does not come through here leaves the false set at load.
    m_returnToList = true;
    Unload();
}

} // namespace patients
