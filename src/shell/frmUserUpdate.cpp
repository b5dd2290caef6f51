/*
 * Builds the search window over the update log and runs its searches. createControls makes the
 * controls and wires their signals, and Form_Load puts in the starting values. From then on a
 * search goes through Load_Grid, which sends the dates, m_searchType and the text to a stored
 * procedure and binds the rows it gets to the grid. Grid_Init follows each bind or clear to put
 * the captions and widths in place. showChanges copies one cell of the current row to the box
 * below.
 */
#include "shell/frmUserUpdate.h"

#include "platform/db/Connection.h"
#include "platform/forms/Colours.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Formats.h"
#include "platform/forms/Guard.h"
#include "platform/forms/InputParts.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace shell {

namespace {

// The six bars in GridFormat make seven parts, so the format, the widths and this number have to
// change together.
constexpr int GridColumns = 7;
// Columns 5 and 6 have no caption: the two empty captions keep them when the captions are set
// after a search, so the changes box can still read column 6.
const QString GridFormat =
    QStringLiteral("<Room # |^Transaction Date |<User Name|<Module |<Remarks||");
const int GridWidths[GridColumns] = {1500, 1800, 2800, 2600, 2200, 1, -1};
// The changes box reads column 6 straight after a search, and column 4, captioned Remarks, when
// the current cell moves.
constexpr int ChangesAfterSearch = 6;
constexpr int ChangesAfterMove = 4;

constexpr quint32 LightGrey = 0x00E0E0E0;
constexpr int BandHeight = 600;

// Takes blue in the high byte and red in the low one, the reverse of Qt's order, hence vbColor. A
// QLabel doesn't fill its background by default, so without setAutoFillBackground the new colour
// would not show.
void paintBackground(QWidget* widget, quint32 bbggrr) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, forms::vbColor(bbggrr));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

frmUserUpdate::frmUserUpdate() {
    setObjectName(QStringLiteral("frmUserUpdate"));
}

void frmUserUpdate::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    forms::fixedWindow(window, QStringLiteral("frmUserUpdate"), QStringLiteral("User Update"),
                       FormWidth, FormHeight);
    QPalette background = window->palette();
    background.setColor(QPalette::Window, window->palette().color(QPalette::Base));
    window->setPalette(background);
    window->setAutoFillBackground(true);

    QLabel* band = forms::headingBand(window, "lblTitle", QStringLiteral("User Updates"),
                                      {forms::font(QStringLiteral("Arial"), 14.25, true), 120}, 0,
                                      0, FormWidth, BandHeight);
    lblLoading = forms::label(band, QStringLiteral("Loading Data.."), FormWidth - 2400, 180, 2200,
                              255, bold);
    lblLoading->setPalette(band->palette());

    QLabel* note = forms::label(
        window,
        QStringLiteral("    Search by ( Hospital Number, ID Number/Adm Number, User ID, Patient "
                       "Name, Module name (OPD Registration,Admission,Medical Records and  ER))"
                       "                    "),
        0, BandHeight, FormWidth, 300, plain);
    paintBackground(note, LightGrey);

    forms::label(window, QStringLiteral("Search"), 120, 1050, 700, 255, bold);
    txtSearch = forms::textBox(window, "txtSearch", 840, 990, 6000, 345, plain);
    cmdSearch =
        forms::button(window, "cmdSearch", QStringLiteral("Search"), 6960, 960, 1300, 405, bold);
    cmdNewSearch = forms::button(window, "cmdNewSearch", QStringLiteral("New Search"), 8340, 960,
                                 1300, 405, bold);
    cmdExit = forms::button(window, "cmdExit", QStringLiteral("Exit"), 9720, 960, 1300, 405, bold);

    lblStartDate = forms::label(window, QStringLiteral("Start Date:"), 120, 1530, 1000, 255, bold);
    StartDate = forms::datePicker(window, "StartDate", 1140, 1470, 1600, plain);
    lblEndDate = forms::label(window, QStringLiteral("End Date:"), 2940, 1530, 900, 255, bold);
    EndDate = forms::datePicker(window, "EndDate", 3840, 1470, 1600, plain);
    chkAll = new QCheckBox(QStringLiteral("All (Default)"), window);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkAll->setFont(plain);
    forms::setGeometryTwips(chkAll, 5640, 1500, 1500, 285);
    chkDate = new QCheckBox(QStringLiteral("Sort by date"), window);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    chkDate->setFont(plain);
    forms::setGeometryTwips(chkDate, 7260, 1500, 1500, 285);

    // The lower controls are placed up from this height: the grid ends at inside - 1500, the
    // Changes label starts at inside - 1440, and the box runs from inside - 1140 to inside - 120.
    const int inside = FormHeight - forms::TitleAndBorders;
    grdLog = new forms::FlexGrid(window);
    grdLog->setObjectName(QStringLiteral("grdLog"));
    grdLog->setFont(plain);
    grdLog->setFixedRows(1);
    grdLog->setFixedCols(0);
    forms::setGeometryTwips(grdLog, 120, 1920, FormWidth - 240, inside - 1920 - 1500);

    forms::label(window, QStringLiteral("Changes:"), 120, inside - 1440, 1000, 255, bold);
    // The changes of a log entry are shown as the text they are: nothing in them is markup.
    txtChanges = new QPlainTextEdit(window);
    txtChanges->setObjectName(QStringLiteral("txtChanges"));
    txtChanges->setFont(plain);
    txtChanges->setReadOnly(true);
    forms::setGeometryTwips(txtChanges, 120, inside - 1140, FormWidth - 240, 1020);

    forms::on(cmdSearch.data(), &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    // Load_Grid ends by giving the grid the focus; Enter takes it back so the next search can be
    // typed at once.
    forms::on(txtSearch.data(), &QLineEdit::returnPressed, this, [this] {
        cmdSearch_Click();
        txtSearch->setFocus();
    });
    forms::on(cmdNewSearch.data(), &QPushButton::clicked, this, [this] { cmdNewSearch_Click(); });
    forms::on(cmdExit.data(), &QPushButton::clicked, this, [this] { Unload(); });
    // The clicked signal isn't sent by setChecked, so code that ticks the box has to call
    // chkAll_Click itself.
    forms::on(chkAll.data(), &QCheckBox::clicked, this, [this] { chkAll_Click(); });
    forms::on(grdLog.data(), &forms::FlexGrid::RowColChange, this,
              [this] { showChanges(ChangesAfterMove); });
}

void frmUserUpdate::Form_Load() {
    forms::centreOnScreen(windowIfLoaded());
    StartDate->setDate(QDate::currentDate());
    EndDate->setDate(QDate::currentDate());
    // The tick goes first: chkAll_Click returns at once while the box is unticked, and the pickers
    // would stay enabled.
    chkAll->setChecked(true);
    chkAll_Click();
    lblLoading->hide();
    forms::sizeWindow(windowIfLoaded(), FormWidth, FormHeight);
    clearGrid();
}

void frmUserUpdate::Form_Activate() {
    txtSearch->setFocus();
}

void frmUserUpdate::Grid_Init() {
    grdLog->setFormatString(GridFormat);
    grdLog->setCols(GridColumns);
    for (int col = 0; col < GridColumns; ++col)
        grdLog->setColWidth(col, GridWidths[col]);
}

void frmUserUpdate::Load_Grid() {
    // Sent untrimmed, as the last of four arguments that go by position: start date, end date,
    // search type, text. The same copy is quoted when no entry is found, for example 'abc',Result
    // search not found!
    const QString text = txtSearch->text();
    const db::Recordset found =
        forms::sessionConnection().call(QStringLiteral("CORVALE..sp_Corvale_SearchUserUpdates"),
                                        {forms::toMmDYyyy(StartDate->date()),
                                         forms::toMmDYyyy(EndDate->date()), m_searchType, text});
    if (found.isEmpty()) {
        clearGrid();
        forms::MsgBox(QStringLiteral("'") + text + QStringLiteral("',Result search not found!"),
                      forms::Buttons::OKOnly, forms::Icon::None);
    } else {
        grdLog->setEnabled(true);
        grdLog->bind(found);
        Grid_Init();
    }
    // Runs for both outcomes: after an empty result the grid holds no entry, so the box is emptied
    // instead of keeping text from the search before.
    showChanges(ChangesAfterSearch);
    grdLog->setFocus();
}

void frmUserUpdate::cmdSearch_Click() {
    Load_Grid();
}

// Goes back to the values Form_Load sets, search type included, since chkAll_Click writes it. No
// search is run.
void frmUserUpdate::cmdNewSearch_Click() {
    txtSearch->clear();
    StartDate->setDate(QDate::currentDate());
    EndDate->setDate(QDate::currentDate());
    chkAll->setChecked(true);
    chkAll_Click();
    chkDate->setChecked(false);
    clearGrid();
}

// Unticking it changes nothing: the pickers stay disabled, so every search covers all dates.
void frmUserUpdate::chkAll_Click() {
    if (!chkAll->isChecked())
        return;
    chkDate->setChecked(false);
    m_searchType = QStringLiteral("1");
    paintBackground(lblStartDate, LightGrey);
    paintBackground(lblEndDate, LightGrey);
    StartDate->setEnabled(false);
    EndDate->setEnabled(false);
}

void frmUserUpdate::clearGrid() {
    grdLog->clear();
    grdLog->setRows(2);
    Grid_Init();
}

// Only a row below the captions counts: with one fixed row, row 0 empties the box, while row 1 of
// a two-row grid is read. The column test matters too, since column 6 needs a grid of at least
// seven columns.
void frmUserUpdate::showChanges(int column) {
    const int row = grdLog->row();
    txtChanges->setPlainText(row >= grdLog->fixedRows() && row < grdLog->rows() &&
                                     column < grdLog->cols()
                                 ? grdLog->textMatrix(row, column)
                                 : QString());
}

} // namespace shell
