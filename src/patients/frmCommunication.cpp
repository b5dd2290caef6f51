#include "patients/frmCommunication.h"

#include "patients/PatientScreens.h"
#include "patients/Session.h"
#include "patients/frmLinenCharge.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Colours.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace patients {

namespace {

constexpr int AdmissionColumn = 2;
constexpr int RequestNoColumn = 8;
constexpr int UrgentColumn = 13;
constexpr int GridColumns = 14;
const int GridWidths[GridColumns] = {10,   1500, 1500, 3000, 1500, 3000, 2000,
                                     1000, 1500, 0,    0,    0,    0,    1000};

const QString NotPending = QStringLiteral("The request is no longer pending.");

constexpr int BandHeight = 600;

} // namespace

frmCommunication::frmCommunication() {
    setObjectName(QStringLiteral("frmCommunication"));
}

void frmCommunication::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    forms::fixedWindow(window, QStringLiteral("frmCommunication"),
                       QStringLiteral("List of Pending Request/s"), FormWidth, FormHeight);
    const int inside = FormHeight - forms::TitleAndBorders;

    QLabel* band =
        forms::headingBand(window, "lblSearchBand", {}, {bold, 120}, 0, 0, FormWidth, BandHeight);
    QLabel* searchLabel =
        forms::label(band, QStringLiteral("SEARCH By LastName:"), 180, 180, 2200, 255, bold);
    searchLabel->setPalette(band->palette());
    txtSearch = forms::textBox(band, "txtSearch", 2400, 120, 4000, 345, plain);
    txtSearch->installEventFilter(this);

    QFrame* list = forms::frame(window, "fraPending", {}, 60, BandHeight + 60, FormWidth - 120,
                                inside - BandHeight - 780, plain);
    grdPending = new forms::FlexGrid(list);
    grdPending->setObjectName(QStringLiteral("grdPending"));
    grdPending->setFont(plain);
    grdPending->setFixedRows(1);
    grdPending->setFixedCols(1);
    forms::setGeometryTwips(grdPending, 60, 60, FormWidth - 240, inside - BandHeight - 900);

    const int buttonsTop = inside - 630;
    cmdProcess = forms::button(window, "cmdProcess", QStringLiteral("Process"), FormWidth - 3900,
                               buttonsTop, 1200, 480, bold);
    cmdRevoke = forms::button(window, "cmdRevoke", QStringLiteral("Revoke"), FormWidth - 2640,
                              buttonsTop, 1200, 480, bold);
    cmdClose = forms::button(window, "cmdClose", QStringLiteral("Close"), FormWidth - 1380,
                             buttonsTop, 1200, 480, bold);
    forms::headingBand(window, "lblNote", QStringLiteral("Note: Select Patient to Process."),
                       {bold, 120}, 60, buttonsTop, 5000, 480);

    forms::on(cmdProcess.data(), &QPushButton::clicked, this, [this] { cmdProcess_Click(); });
    forms::on(grdPending.data(), &forms::FlexGrid::DblClick, this, [this] { cmdProcess_Click(); });
    forms::on(cmdRevoke.data(), &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, this, [this] { Unload(); });
}

void frmCommunication::Form_Load() {
    LoadList();
}

// Every key in the search box reads the list before the key changes the text, so the list
// follows the text as it stood; the key itself goes on to the box.
bool frmCommunication::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == txtSearch.data())
        forms::guard([this] { LoadList(); });
    return forms::Form::eventFilter(watched, event);
}

void frmCommunication::LoadList() {
    grdPending->clear();
    grdPending->setRows(2);
    grdPending->setCols(GridColumns);
    grdPending->setRedraw(false);
    for (int col = 0; col < GridColumns; ++col)
        grdPending->setColWidth(col, GridWidths[col]);
    grdPending->bind(connection().call(QStringLiteral("CORVALE..sp_Corvale_Communication"),
                                       {txtSearch->text()}));
    // The caption row is looked at like the others: only a column named "Y" would mark it.
    const forms::CellStyle urgent{forms::vbColor(0x000000FF), forms::vbColor(0x00C0FFC0), true};
    if (grdPending->cols() > UrgentColumn) {
        for (int row = 0; row < grdPending->rows(); ++row) {
            if (grdPending->textMatrix(row, UrgentColumn).trimmed() != QLatin1String("Y"))
                continue;
            for (int col = 0; col < grdPending->cols(); ++col)
                grdPending->setCellStyle(row, col, urgent);
        }
    }
    grdPending->setRedraw(true);
}

int frmCommunication::requestRow() const {
    const int row = grdPending->row();
    if (row < 1 || row >= grdPending->rows() || grdPending->cols() <= RequestNoColumn)
        return -1;
    return grdPending->textMatrix(row, AdmissionColumn).trimmed().isEmpty() ? -1 : row;
}

void frmCommunication::cmdProcess_Click() {
    const int row = requestRow();
    if (row < 0)
        return;
    frmLinenCharge& charging = forms::instance<frmLinenCharge>();
    // An open charge slip is someone's work in progress: it neither takes the request over nor
    // is replaced by it.
    if (charging.isLoaded()) {
        forms::MsgBox(QStringLiteral("Please close the open Charge Slip first."),
                      forms::Icon::Information, QStringLiteral("Message"));
        return;
    }
    charging.setAdmNum(grdPending->textMatrix(row, AdmissionColumn).trimmed());
    charging.setNurseCommuncation(true);
    charging.setPatientType(QStringLiteral("I"));
    openLinenCharge();
    Unload();
}

void frmCommunication::cmdRevoke_Click() {
    const int row = requestRow();
    if (row < 0)
        return;
    try {
        connection().call(QStringLiteral("CORVALE..sp_Tamb_CancelNurseRequest"),
                          {grdPending->textMatrix(row, AdmissionColumn), employeecode(),
                           grdPending->textMatrix(row, RequestNoColumn)});
        forms::MsgBox(QStringLiteral("Data Successfully Revoked!"), forms::Icon::Information,
                      QStringLiteral("Message"));
    } catch (const db::Error& error) {
        // Charged or turned down at another workstation since the list was read.
        if (error.description() != NotPending)
            throw;
        forms::MsgBox(NotPending, forms::Icon::Information, QStringLiteral("Message"));
    }
    LoadList();
}

} // namespace patients
