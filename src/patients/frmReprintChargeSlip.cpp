#include "patients/frmReprintChargeSlip.h"

#include "patients/AdmissionCharges.h"
#include "patients/Session.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"
#include "platform/patientsearch/clsPatientSearch.h"

#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace patients {

namespace {

const QString ChargesFormat =
    QStringLiteral(" | ChargeSlip# | Code | Description | Quantity | Amount | TransDate ");
const int ChargesWidths[] = {100, 1500, 1000, 3000, 1000, 1500, 3000};
constexpr int SlipColumn = 1;
constexpr int BandHeight = 540;

// The admission number each list entry stands for, whatever its text holds.
constexpr int AdmissionRole = Qt::UserRole;

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

frmReprintChargeSlip::frmReprintChargeSlip() {
    setObjectName(QStringLiteral("frmReprintChargeSlip"));
}

void frmReprintChargeSlip::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmReprintChargeSlip"), QStringLiteral("Corvale"),
                       FormWidth, FormHeight);
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    const int inside = FormHeight - forms::TitleAndBorders;
    forms::headingBand(window, "lblTitle", QStringLiteral("Reprint ChargeSlip"),
                       {forms::font(QStringLiteral("Arial"), 12, true), 180}, 0, 0, FormWidth,
                       BandHeight);

    fraSearch = forms::frame(window, "fraSearch", QStringLiteral("Search Patient :"), 120,
                             BandHeight + 120, FormWidth - 240, 1500, bold);
    forms::label(fraSearch, QStringLiteral("Admission # :"), 180, 330, 1300, 255, bold);
    txtAdmNum = forms::textBox(fraSearch, "txtAdmNum", 1500, 285, 2200, 315, plain);
    forms::label(fraSearch, QStringLiteral("Hospital # :"), 4440, 330, 1380, 255, bold);
    txtHospNum = forms::textBox(fraSearch, "txtHospNum", 5880, 285, 2580, 315, plain, true);
    forms::label(fraSearch, QStringLiteral("Patient Name :"), 180, 870, 1300, 255, bold);
    txtPatientName = forms::textBox(fraSearch, "txtPatientName", 1500, 825, 3000, 315, plain, true);
    forms::label(fraSearch, QStringLiteral("Room Number: "), 4440, 870, 1380, 255, bold);
    txtRoomID = forms::textBox(fraSearch, "txtRoomID", 5880, 825, 2580, 315, plain, true);

    const int chargesTop = BandHeight + 1740;
    const int chargesHeight = inside - chargesTop - 660;
    fraCharges = forms::frame(window, "fraCharges", QStringLiteral("Charged Items :"), 120,
                              chargesTop, FormWidth - 240, chargesHeight, bold);
    GridCharges = new forms::FlexGrid(fraCharges);
    GridCharges->setObjectName(QStringLiteral("GridCharges"));
    GridCharges->setFont(plain);
    GridCharges->setFixedRows(1);
    GridCharges->setFixedCols(1);
    GridCharges->setCols(int(std::size(ChargesWidths)));
    GridCharges->setRows(1); // no line until an admission is picked
    GridCharges->setFormatString(ChargesFormat);
    for (int col = 0; col < int(std::size(ChargesWidths)); ++col)
        GridCharges->setColWidth(col, ChargesWidths[col]);
    forms::setGeometryTwips(GridCharges, 90, 300, FormWidth - 420, chargesHeight - 390);

    // The results lie over both frames, just under the admission box.
    lstPatients = new QListWidget(window);
    lstPatients->setObjectName(QStringLiteral("lstPatients"));
    lstPatients->setFont(plain);
    lstPatients->setSortingEnabled(true);
    lstPatients->hide();
    forms::setGeometryTwips(lstPatients, 1620, BandHeight + 120 + 615, 4500, 3000);

    cmdEnter = forms::button(window, "cmdEnter", QStringLiteral("&Enter"), FormWidth - 2760,
                             inside - 540, 1200, 405, bold);
    cmdClose = forms::button(window, "cmdClose", QStringLiteral("&Close"), FormWidth - 1440,
                             inside - 540, 1200, 405, bold);

    txtAdmNum->installEventFilter(this);
    lstPatients->installEventFilter(this);
    fraSearch->installEventFilter(this);
    fraCharges->installEventFilter(this);
    forms::on(txtAdmNum.data(), &QLineEdit::returnPressed, this, [this] { Search(); });
    forms::on(lstPatients.data(), &QListWidget::itemDoubleClicked, this, [this] { PickPatient(); });
    forms::on(cmdEnter.data(), &QPushButton::clicked, this, [this] { cmdEnter_Click(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, this, [this] { Unload(); });
    setEscapeCloses();
}

void frmReprintChargeSlip::Form_Load() {
    forms::centreOnOwner(windowIfLoaded(), forms::mainWindow());
    txtAdmNum->setFocus();
}

bool frmReprintChargeSlip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtAdmNum && key->key() == Qt::Key_Down && lstPatients->isVisible()) {
            lstPatients->setFocus();
            // The list's first entry is current without being chosen: choose it, so Enter
            // picks what the highlight shows.
            if (lstPatients->selectedItems().isEmpty() && lstPatients->count() > 0)
                lstPatients->setCurrentRow(std::max(0, lstPatients->currentRow()),
                                           QItemSelectionModel::ClearAndSelect);
            return true;
        }
        if (watched == lstPatients && isEnter(key)) {
            forms::guard([this] { PickPatient(); });
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress &&
               (watched == fraSearch || watched == fraCharges)) {
        lstPatients->hide();
    }
    return forms::Form::eventFilter(watched, event);
}

void frmReprintChargeSlip::Search() {
    const db::Recordset found =
        connection().call(QStringLiteral("CORVALE..sp_Tamb_SearchPatientWithChargeSlip"),
                          {txtAdmNum->text().trimmed()});
    if (found.isEmpty())
        return;
    lstPatients->clear();
    lstPatients->setSortingEnabled(false); // sorted once, after the last entry
    for (int row = 0; row < found.recordCount(); ++row) {
        const QString admission = found.text(QStringLiteral("IDNum"), row);
        auto* entry = new QListWidgetItem(admission + QStringLiteral("-") +
                                          found.text(QStringLiteral("PatientName"), row));
        entry->setData(AdmissionRole, admission);
        lstPatients->addItem(entry);
    }
    lstPatients->setSortingEnabled(true);
    lstPatients->show();
    lstPatients->raise();
}

void frmReprintChargeSlip::PickPatient() {
    const QListWidgetItem* entry = lstPatients->currentItem();
    if (!entry || !entry->isSelected())
        return;
    // The name is what stands between the first and the second hyphen; the admission number is
    // the entry's own, so a number that holds a hyphen still picks its own admission.
    const QStringList parts = entry->text().split(QLatin1Char('-'));
    QString admission = entry->data(AdmissionRole).toString();
    txtPatientName->setText(parts.value(1));
    txtAdmNum->setText(admission);
    m_admission = admission;
    patientsearch::clsPatientSearch& search = objPatientSearch();
    if (search.ValidateAdmission(admission)) {
        txtHospNum->setText(search.Admission().Patient.HospitalNumber);
        txtRoomID->setText(search.Admission().room.RoomID);
    }
    lstPatients->hide();
    LoadCharges();
}

// A result without rows leaves the grid with the lines it showed.
void frmReprintChargeSlip::LoadCharges() {
    showAdmissionCharges(connection(), GridCharges, m_admission, ChargesFormat, ChargesWidths);
}

void frmReprintChargeSlip::cmdEnter_Click() {
    // Before any line is listed the current row is the caption row: the slip is then empty.
    const int row = GridCharges->row();
    const QString slip = row >= GridCharges->fixedRows()
                             ? GridCharges->textMatrix(row, SlipColumn).trimmed()
                             : QString();
    const QStringList values{slip, strCompanyAddress()};
    Unload();
    openReport({QStringLiteral("ChargingLinen.rpt"), true, values, false, QString(), false});
}

} // namespace patients
