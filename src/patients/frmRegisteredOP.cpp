#include "patients/frmRegisteredOP.h"

#include "patients/PatientScreens.h"
#include "patients/Session.h"
#include "patients/frmLinenCharge.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Formats.h"
#include "platform/forms/Guard.h"
#include "platform/forms/KeyFilter.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WaitCursor.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace patients {

namespace {

enum Column {
    AdmissionColumn = 1,
    LastNameColumn = 2,
    FirstNameColumn = 3,
    MiddleNameColumn = 4,
    AdmDateColumn = 5,
    HospNumColumn = 6,
    ShownColumns = 7
};
const int GridWidths[] = {200, 1000, 2000, 2000, 2000, 1500, 0};
const QStringList GridCaptions = {QString(),
                                  QStringLiteral("Adm #"),
                                  QStringLiteral("Last Name"),
                                  QStringLiteral("First Name"),
                                  QStringLiteral("Middle Name"),
                                  QStringLiteral("Adm. Date"),
                                  QString()};

const QString ByAdmission = QStringLiteral("Admission #");

constexpr int HeadingHeight = 500;

// The grid draws again however a load ends.
class RedrawSuspended {
public:
    explicit RedrawSuspended(forms::FlexGrid* grid) : m_grid(grid) { m_grid->setRedraw(false); }
    ~RedrawSuspended() {
        if (m_grid)
            m_grid->setRedraw(true);
    }
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;

private:
    QPointer<forms::FlexGrid> m_grid;
};

} // namespace

frmRegisteredOP::frmRegisteredOP() {
    setObjectName(QStringLiteral("frmRegisteredOP"));
}

void frmRegisteredOP::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    forms::fixedWindow(window, QStringLiteral("frmRegisteredOP"),
                       QStringLiteral("Registered OutPatients"), FormWidth, FormHeight);
    const int inside = FormHeight - forms::TitleAndBorders;

    QLabel* band =
        forms::headingBand(window, "lblTitle", QStringLiteral("Registered Outpatients"),
                           {forms::font(QStringLiteral("MS Sans Serif"), 9.75, true), 180}, 0, 0,
                           FormWidth, HeadingHeight);
    band->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const int searchTop = HeadingHeight + 120;
    forms::label(window, QStringLiteral("Search"), 120, searchTop + 60, 700, 255, bold);
    cmbSearch = new QComboBox(window);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch->setFont(plain);
    forms::setGeometryTwips(cmbSearch, 840, searchTop, 1800, 345);
    txtSearch =
        forms::textBox(window, "txtSearch", 2760, searchTop, FormWidth - 2760 - 180, 345, plain);
    forms::attachKeyFilter(txtSearch, forms::KeyRule::UpperCase);

    const int listTop = searchTop + 480;
    const int listHeight = inside - listTop - 660;
    QFrame* list = forms::frame(window, "fraList", QStringLiteral("Patient List"), 60, listTop,
                                FormWidth - 120, listHeight, plain);
    grdTable = new forms::FlexGrid(list);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setFont(plain);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(1);
    forms::setGeometryTwips(grdTable, 90, 270, FormWidth - 300, listHeight - 360);

    cmdSelect = forms::button(window, "cmdSelect", QStringLiteral("&Select"), FormWidth - 2700,
                              inside - 540, 1230, 420, bold);
    cmdExit = forms::button(window, "cmdExit", QStringLiteral("Exit"), FormWidth - 1380,
                            inside - 540, 1230, 420, bold);

    forms::on(txtSearch.data(), &QLineEdit::returnPressed, this, [this] {
        m_search = txtSearch->text();
        LoadList();
    });
    txtSearch->installEventFilter(this);
    forms::on(cmdSelect.data(), &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    // A double-click or Enter on a row chooses it, while there is a patient to choose.
    forms::on(grdTable.data(), &forms::FlexGrid::DblClick, this, [this] {
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    });
    forms::on(cmdExit.data(), &QPushButton::clicked, this, [this] { Unload(); });
    setEscapeButton(cmdExit);
}

void frmRegisteredOP::Form_Load() {
    forms::centreOnOwner(windowIfLoaded(), forms::mainWindow());
    txtSearch->setText(m_search);
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Last Name"), ByAdmission});
    cmbSearch->setCurrentIndex(0);
    LoadList();
    txtSearch->setFocus();
}

void frmRegisteredOP::Form_Activate() {
    txtSearch->setFocus();
}

void frmRegisteredOP::SetUpGrid() {
    grdTable->setCols(ShownColumns);
    for (int col = 0; col < ShownColumns; ++col) {
        grdTable->setColWidth(col, GridWidths[col]);
        grdTable->setTextMatrix(0, col, GridCaptions[col]);
    }
}

void frmRegisteredOP::LoadList() {
    QVariantList args;
    if (m_search.isEmpty())
        args = {QStringLiteral("A"), QString(""), QString(""), QString("")};
    else if (cmbSearch->currentText() == ByAdmission)
        args = {QString(""), QString(""), m_search};
    else
        args = {QStringLiteral("B"), m_search, QString("")};

    const forms::WaitCursorOver hourglass(windowIfLoaded());
    const db::Recordset patients =
        connection().call(QStringLiteral("CORVALE..spQX_LoadOutPatients"), args);
    if (patients.isEmpty()) {
        grdTable->clear();
        grdTable->setRows(2);
        SetUpGrid();
        cmdSelect->setEnabled(false);
        return;
    }
    {
        const RedrawSuspended quiet(grdTable);
        grdTable->bind(patients);
        SetUpGrid();
    }
    cmdSelect->setEnabled(true);
}

void frmRegisteredOP::cmdSelect_Click() {
    const int row = grdTable->row();
    if (row < 1 || grdTable->rows() <= 1 || grdTable->textMatrix(row, AdmissionColumn).isEmpty()) {
        forms::MsgBox(QStringLiteral("Please select a patient."), forms::Icon::None,
                      QStringLiteral("Message"));
        return;
    }
    const QString admission = grdTable->textMatrix(row, AdmissionColumn);
    const QString name = grdTable->textMatrix(row, LastNameColumn) + QStringLiteral(", ") +
                         grdTable->textMatrix(row, FirstNameColumn) + QStringLiteral(" ") +
                         grdTable->textMatrix(row, MiddleNameColumn);
    const QString hospNum = grdTable->textMatrix(row, HospNumColumn);
    const QString admDate = grdTable->textMatrix(row, AdmDateColumn);

    frmLinenCharge& charge = forms::instance<frmLinenCharge>();
    if (!charge.isLoaded())
        openLinenCharge();
    // The charge entry screen closes itself when it cannot take a slip number: the picker
    // then stays, with nothing handed over.
    if (!charge.isLoaded())
        return;
    charge.txtName->setText(name);
    charge.txtName->setCursorPosition(0);
    charge.txtHospNo->setText(hospNum);
    charge.txtAdmNo->setText(admission);
    charge.txtDate->setText(admDate);
    charge.txtRoomNo->setText(QStringLiteral("OPD"));
    // The out-patient's own date on the slip, and no room class, so no earlier in-patient's
    // class prices the lines: an out-patient's lines price at 0, as any unknown class does.
    charge.setKeptPatientValues(forms::parseDbDate(admDate), QString());
    Unload();
}

bool frmRegisteredOP::eventFilter(QObject* watched, QEvent* event) {
    // The type first: while the window goes, its half-destroyed children still send events here.
    if (event->type() == QEvent::KeyPress && watched == txtSearch &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        forms::guard([this] {
            if (grdTable->rows() > 1) {
                grdTable->setRow(1);
                grdTable->setCol(1);
            }
            grdTable->setFocus();
        });
        return true;
    }
    return forms::Form::eventFilter(watched, event);
}

} // namespace patients
