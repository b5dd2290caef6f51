#include "patients/frmWithDischargeNotices.h"

#include "patients/Session.h"
#include "platform/db/Connection.h"
#include "platform/forms/Colours.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace patients {

namespace {

const QString GridFormat = QStringLiteral(
    " | Admission # | Patient Name  | Room ID | Admission Date | Notice Date | Bill Up To ");
const int GridWidths[] = {100, 1200, 3000, 1000, 2500, 2500, 2500};

constexpr int HeadingHeight = 600;
constexpr int ButtonRowHeight = 600;

db::Recordset searchExtraBedCharge(const QString& admission) {
    return connection().call(QStringLiteral("CORVALE..sp_Tamb_SearchExtraBedCharge"), {admission});
}

} // namespace

frmWithDischargeNotices::frmWithDischargeNotices() {
    setObjectName(QStringLiteral("frmWithDischargeNotices"));
}

void frmWithDischargeNotices::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    window->setObjectName(QStringLiteral("frmWithDischargeNotices"));
    window->setWindowTitle(QStringLiteral("Corvale"));
    window->setSizeGripEnabled(true); // a resizable border
    forms::sizeWindow(window, FormWidth, FormHeight);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    QLabel* band = forms::headingBand(
        window, "lblHeading", QStringLiteral("Patients for Discharge (With Discharge Notice)"),
        {forms::font(QStringLiteral("MS Sans Serif"), 9.75, true), 120, true}, 0, 0, FormWidth,
        HeadingHeight);

    GridPatient = new forms::FlexGrid(window);
    GridPatient->setObjectName(QStringLiteral("GridPatient"));
    GridPatient->setFont(plain);
    GridPatient->setFixedRows(1);
    GridPatient->setFixedCols(1);

    cmdClear = forms::button(window, "cmdClear", QStringLiteral("Clear Patients"), 0, 0, 1800, 420,
                             forms::font(QStringLiteral("Arial"), 8.25, true));
    QPalette white = cmdClear->palette();
    white.setColor(QPalette::Button, Qt::white);
    cmdClear->setPalette(white);

    // The band, the list and the button follow the border as the user resizes the window.
    const auto layOut = [this, window, band] {
        const QRect inside = forms::pixelsToTwips(window->rect());
        forms::setGeometryTwips(band, 0, 0, inside.width(), HeadingHeight);
        const int gridHeight =
            std::max(600, inside.height() - HeadingHeight - ButtonRowHeight - 120);
        forms::setGeometryTwips(GridPatient, 60, HeadingHeight + 60, inside.width() - 120,
                                gridHeight);
        forms::moveTwips(cmdClear, inside.width() - 1860, HeadingHeight + 60 + gridHeight + 90);
    };
    layOut();
    m_layOut = layOut;

    forms::on(cmdClear.data(), &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    setEscapeCloses();
}

void frmWithDischargeNotices::Form_Load() {
    forms::centreOnOwner(windowIfLoaded(), forms::mainWindow());
    GridPatient->setFormatString(GridFormat);
    for (int col = 0; col < int(std::size(GridWidths)); ++col)
        GridPatient->setColWidth(col, GridWidths[col]);
    LoadList();
    MarkRunningCharges();
}

void frmWithDischargeNotices::Form_Resize() {
    if (m_layOut)
        m_layOut();
}

// A result without rows leaves the grid as it was.
void frmWithDischargeNotices::LoadList() {
    const db::Recordset notices =
        connection().call(QStringLiteral("CORVALE..sp_Tamb_LoadDischargeNotice"));
    if (notices.isEmpty())
        return;
    GridPatient->clear();
    // The captions go on before binding, which keeps them; after it a format text would cut
    // the grid back to its captioned columns and lose the bound ones past them.
    GridPatient->setFormatString(GridFormat);
    GridPatient->bind(notices);
    for (int col = 0; col < int(std::size(GridWidths)); ++col)
        GridPatient->setColWidth(col, GridWidths[col]);
}

// The admission number of a row whose extra-bed or TV charge still runs shows in magenta, light
// grey and bold. The current row stays where the load put it, so "Clear Patients" pressed
// without choosing acts on the first patient, as on every other list.
void frmWithDischargeNotices::MarkRunningCharges() {
    const forms::CellStyle marked{forms::vbColor(0x00C0C0C0), forms::vbColor(0x00FF00FF), true};
    for (int row = 1; row < GridPatient->rows(); ++row) {
        const db::Recordset charges =
            searchExtraBedCharge(GridPatient->textMatrix(row, AdmissionColumn));
        for (int record = 0; record < charges.recordCount(); ++record) {
            if (charges.field(QStringLiteral("withcharge"), record).toInt() == 1) {
                GridPatient->setCellStyle(row, AdmissionColumn, marked);
                break;
            }
        }
    }
}

void frmWithDischargeNotices::cmdClear_Click() {
    const QString admission =
        GridPatient->textMatrix(GridPatient->row(), AdmissionColumn).trimmed();
    // The empty row of an empty list names no admission: there is nothing to stop.
    if (!admission.isEmpty())
        connection().call(QStringLiteral("CORVALE..sp_Tamb_UpdateBedCharging"),
                          {admission, strEmployeeCode()});
    LoadList();
    for (int row = 1; row < GridPatient->rows(); ++row) {
        const db::Recordset charges =
            searchExtraBedCharge(GridPatient->textMatrix(row, AdmissionColumn));
        if (charges.isEmpty()) {
            forms::MsgBox(QStringLiteral("Patient's with Discharge Notices Don't Have Pending "
                                         "Extra Bed Charges"),
                          forms::Icon::Information, QStringLiteral("Message"));
            continue;
        }
        // The slip report takes the slip number first and the hospital's address second, as
        // every other print of it does.
        ReportCall slip;
        slip.file = QStringLiteral("ChargingLinen.rpt");
        slip.inReportsFolder = false;
        slip.values = {charges.text(QStringLiteral("CSNumber")), strCompanyAddress()};
        slip.showGroupTree = false;
        slip.caption = QStringLiteral("Print ExtraBed Charges");
        slip.directPrint = true;
        openReport(slip);
    }
}

} // namespace patients
