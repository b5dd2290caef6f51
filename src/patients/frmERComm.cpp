#include "patients/frmERComm.h"

#include "patients/Session.h"
#include "patients/frmPickUp.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace patients {

namespace {

const QString GridFormat = QStringLiteral(
    " | RequestDate | HospNum | LastName | FirstName | MiddleName | OPDIdNum | RoomID | Status ");
const int GridWidths[] = {100, 2000, 1000, 2500, 2500, 2000, 1000, 1000, 1200, 0};

enum Column {
    HospNumColumn = 2,
    LastNameColumn = 3,
    FirstNameColumn = 4,
    MiddleNameColumn = 5,
    RoomIDColumn = 7,
    StatusColumn = 8,
    KeyColumn = 9
};

constexpr int HeadingHeight = 600;
constexpr int ButtonRowHeight = 600;

} // namespace

frmERComm::frmERComm() {
    setObjectName(QStringLiteral("frmERComm"));
}

void frmERComm::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    window->setObjectName(QStringLiteral("frmERComm"));
    window->setWindowTitle(QStringLiteral("ER Communication"));
    window->setSizeGripEnabled(true); // a resizable border
    forms::sizeWindow(window, FormWidth, FormHeight);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    QLabel* band = forms::headingBand(
        window, "lblHeading", QStringLiteral("Patients for Admission (for pick up from ER)"),
        {forms::font(QStringLiteral("Arial"), 11.25, true), 120, true}, 0, 0, FormWidth,
        HeadingHeight);

    grdTable = new forms::FlexGrid(window);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setFont(plain);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(1);

    cmdUpdate =
        forms::button(window, "cmdUpdate", QStringLiteral("&Update"), 0, 0, 1200, 420, bold);
    cmdClose = forms::button(window, "cmdClose", QStringLiteral("&Close"), 0, 0, 1200, 420, bold);

    // The band, the list and the buttons follow the border as the user resizes the window.
    const auto layOut = [this, window, band] {
        const QRect inside = forms::pixelsToTwips(window->rect());
        forms::setGeometryTwips(band, 0, 0, inside.width(), HeadingHeight);
        const int gridHeight =
            std::max(600, inside.height() - HeadingHeight - ButtonRowHeight - 120);
        forms::setGeometryTwips(grdTable, 60, HeadingHeight + 60, inside.width() - 120, gridHeight);
        const int buttonsTop = HeadingHeight + 60 + gridHeight + 90;
        forms::moveTwips(cmdClose, inside.width() - 1320, buttonsTop);
        forms::moveTwips(cmdUpdate, inside.width() - 2580, buttonsTop);
    };
    layOut();
    m_layOut = layOut;

    forms::on(cmdUpdate.data(), &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    // A double-click (or Enter) on a patient hands it over, as Update does.
    forms::on(grdTable.data(), &forms::FlexGrid::DblClick, this, [this] { cmdUpdate_Click(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, this, [this] { Unload(); });
    setEscapeCloses();
}

void frmERComm::Form_Load() {
    m_valid = false;
    forms::centreOnOwner(windowIfLoaded(), forms::mainWindow());
    const db::Recordset waiting =
        connection().call(QStringLiteral("CORVALE..sp_Tamb_ERAdmCommunication"));
    if (waiting.isEmpty())
        return;
    grdTable->clear();
    // The captions go on before binding, which keeps them; after it a format text would cut
    // the grid back to its captioned columns and lose the bound ones past them.
    grdTable->setFormatString(GridFormat);
    grdTable->bind(waiting);
    for (int col = 0; col < int(std::size(GridWidths)); ++col)
        grdTable->setColWidth(col, GridWidths[col]);
}

void frmERComm::Form_Resize() {
    if (m_layOut)
        m_layOut();
}

void frmERComm::cmdUpdate_Click() {
    const int row = grdTable->row();
    // An empty list has no patient to hand over (nor the columns one would come in).
    if (row < 1 || grdTable->cols() <= KeyColumn ||
        grdTable->textMatrix(row, KeyColumn).trimmed().isEmpty())
        return;
    frmPickUp& pickUp = forms::loaded<frmPickUp>();
    pickUp.txtHospNum->setText(grdTable->textMatrix(row, HospNumColumn));
    pickUp.txtLastName->setText(grdTable->textMatrix(row, LastNameColumn));
    pickUp.txtFirstName->setText(grdTable->textMatrix(row, FirstNameColumn));
    pickUp.txtMiddleName->setText(grdTable->textMatrix(row, MiddleNameColumn));
    pickUp.txtRoomID->setText(grdTable->textMatrix(row, RoomIDColumn));
    pickUp.txtStatus->setText(grdTable->textMatrix(row, StatusColumn));
    pickUp.txtIdNum->setText(grdTable->textMatrix(row, KeyColumn));
    m_valid = true;
    Unload();
}

} // namespace patients
