#include "patients/frmRecentAdmission.h"

#include "patients/Session.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/RecordCount.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"

#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace patients {

namespace {
constexpr int HeadingHeight = 600;
const int GridWidths[] = {90, 1100, 1100, 2500, 1100, 2100};
} // namespace

frmRecentAdmission::frmRecentAdmission() {
    setObjectName(QStringLiteral("frmRecentAdmission"));
}

void frmRecentAdmission::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    forms::fixedWindow(window, QStringLiteral("frmRecentAdmission"), QStringLiteral("Corvale"),
                       FormWidth, FormHeight);
    forms::headingBand(window, "lblHeading", QStringLiteral("List of Recent Admission"),
                       {forms::font(QStringLiteral("Arial"), 12, true), 120, true}, 0, 0, FormWidth,
                       HeadingHeight);

    const int inside = FormHeight - forms::TitleAndBorders;
    QFrame* list = forms::frame(window, "fraList", {}, 60, HeadingHeight + 60, FormWidth - 120,
                                inside - HeadingHeight - 120, plain);
    const QRect area = forms::geometryTwips(list);
    flgNewAdmissionGrid = new forms::FlexGrid(list);
    flgNewAdmissionGrid->setObjectName(QStringLiteral("flgNewAdmissionGrid"));
    flgNewAdmissionGrid->setFont(plain);
    flgNewAdmissionGrid->setFixedRows(1);
    flgNewAdmissionGrid->setFixedCols(1);
    forms::setGeometryTwips(flgNewAdmissionGrid, 60, 60, area.width() - 120, area.height() - 660);

    forms::label(list, QStringLiteral("Total No. of Records : "), 120, area.height() - 450, 2000,
                 255, bold);
    txtTotalRecords =
        forms::countBox(list, "txtTotalRecords", 2160, area.height() - 480, 1200, 315, plain);
    cmdClose = forms::button(list, "cmdClose", QStringLiteral("&Close"), area.width() - 1380,
                             area.height() - 540, 1260, 435, bold);
    forms::on(cmdClose.data(), &QPushButton::clicked, this, [this] { Unload(); });
}

void frmRecentAdmission::Form_Load() {
    forms::centreOnOwner(windowIfLoaded(), forms::mainWindow());
    flgNewAdmissionGrid->setFormatString(
        QStringLiteral(" | Admission # | Hospital # | Patients Name | Room # | Admission Date "));
    for (int col = 0; col < int(std::size(GridWidths)); ++col)
        flgNewAdmissionGrid->setColWidth(col, GridWidths[col]);
    const db::Recordset admissions =
        connection().call(QStringLiteral("CORVALE..sp_Tamb_GetNewAdmission"));
    // Bound also when empty, so that no earlier list stays under the count 0.
    flgNewAdmissionGrid->bind(admissions, forms::FlexGrid::EmptyResult::Show);
    forms::showCount(txtTotalRecords, admissions.recordCount());
}

} // namespace patients
