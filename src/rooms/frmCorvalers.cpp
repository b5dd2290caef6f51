/*
 * Lists the corvalers by status on one tab and edits one of them on the other. New takes the next
 * free number and empties the name boxes, while Edit or a click in the grid loads the record of
 * the current row; both then show the entry tab. Saving sends the boxes to a stored procedure
 * after a confirmation, then goes back to the list and reads it again. ListCorvalers fills the
 * grid only while the list tab is the current one, so the tab has to be changed before it is
 * called.
 */
#include "rooms/frmCorvalers.h"

#include "platform/db/Connection.h"
#include "platform/forms/Colours.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/KeyFilter.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "rooms/clsCorvalers.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace rooms {

namespace {

// These are positions in SSTab1 and must match the order of the addTab calls in createControls.
constexpr int ListTab = 0;
constexpr int NewEntryTab = 1;

// Status 1 selects the active members and 0 the in-active ones. RecCount has to stay the first
// field, since DisplayCorvaler takes the member's number from the grid's column 1.
QString membersWithStatus(int status) {
    return QStringLiteral(
               "SELECT RecCount AS ID, %1 AS Corvalers, Status FROM CORVALE..tbcorvalers "
               "WHERE Status = %2 ORDER BY RecCount")
        .arg(QLatin1String(CorvalerDisplayName))
        .arg(status);
}

} // namespace

frmCorvalers::frmCorvalers() {
    setObjectName(QStringLiteral("frmCorvalers"));
}

void frmCorvalers::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmCorvalers"),
                       QStringLiteral("Build File for Corvalers"), FormWidth, FormHeight);

    cmdNew = new QPushButton(QStringLiteral("&New"), window);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    forms::setGeometryTwips(cmdNew, 120, 480, 1095, 495);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), window);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    forms::setGeometryTwips(cmdEdit, 120, 1080, 1095, 495);

    SSTab1 = new QTabWidget(window);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    forms::setGeometryTwips(SSTab1, 1320, 120, 5520, 4260);

    auto* listPage = new QWidget;
    MSHFlexGrid1 = new forms::FlexGrid(listPage);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    forms::setGeometryTwips(MSHFlexGrid1, 60, 60, 5280, 3660);
    SSTab1->addTab(listPage, QStringLiteral("Corvalers"));

    auto* entryPage = new QWidget;
    auto* numberCaption = new QLabel(QStringLiteral("Corvaler #:"), entryPage);
    forms::setGeometryTwips(numberCaption, 240, 300, 1320, 285);
    txtNum = new QLineEdit(entryPage);
    txtNum->setObjectName(QStringLiteral("txtNum"));
    // The number is set by cmdNew_Click or DisplayCorvaler and cannot be typed, as the save passes
    // it on to say which member is meant.
    txtNum->setEnabled(false);
    forms::setGeometryTwips(txtNum, 1620, 270, 1200, 315);
    // The position in this list is the box's index: 0 first, 1 middle, 2 last name. Loading and
    // saving both rely on it. Each row lies 450 below the one before, so the boxes are at 750,
    // 1200 and 1650.
    const char* captions[] = {"First Name: ", "Middle Name: ", "Last Name: "};
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(captions[i]), entryPage);
        forms::setGeometryTwips(caption, 240, 780 + i * 450, 1320, 285);
        Text1[size_t(i)] = new QLineEdit(entryPage);
        Text1[size_t(i)]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        forms::setGeometryTwips(Text1[size_t(i)], 1620, 750 + i * 450, 3480, 315);
        forms::attachKeyFilter(Text1[size_t(i)], forms::KeyRule::EnterSendsTab |
                                                     forms::KeyRule::SwallowApostrophe |
                                                     forms::KeyRule::UpperCase);
    }
    Opt = new QRadioButton(QStringLiteral("Active"), entryPage);
    Opt->setObjectName(QStringLiteral("Opt"));
    forms::setGeometryTwips(Opt, 1620, 2160, 1200, 285);
    Opt2 = new QRadioButton(QStringLiteral("In-Active"), entryPage);
    Opt2->setObjectName(QStringLiteral("Opt2"));
    forms::setGeometryTwips(Opt2, 2940, 2160, 1200, 285);
    cmdSave = forms::button(entryPage, "cmdSave", QStringLiteral("&Save"));
    forms::setGeometryTwips(cmdSave, 2700, 3000, 1095, 435);
    cmdExit = forms::button(entryPage, "cmdExit", QStringLiteral("&Exit"));
    forms::setGeometryTwips(cmdExit, 3900, 3000, 1095, 435);
    SSTab1->addTab(entryPage, QStringLiteral("New Entry"));

    chkInActive = new QCheckBox(QStringLiteral("Display In-Active Accounts"), window);
    chkInActive->setObjectName(QStringLiteral("chkInActive"));
    QFont bold = chkInActive->font();
    bold.setBold(true);
    chkInActive->setFont(bold);
    QPalette palette = chkInActive->palette();
    palette.setColor(QPalette::WindowText, forms::vbColor(0x800000));
    chkInActive->setPalette(palette);
    forms::setGeometryTwips(chkInActive, 1320, 4500, 3600, 315);

    forms::on(cmdNew.data(), &QPushButton::clicked, [this] { cmdNew_Click(); });
    forms::on(cmdEdit.data(), &QPushButton::clicked, [this] { DisplayCorvaler(); });
    forms::on(MSHFlexGrid1.data(), &forms::FlexGrid::Click, [this] { DisplayCorvaler(); });
    forms::on(cmdSave.data(), &QPushButton::clicked, [this] { cmdSave_Click(); });
    forms::on(chkInActive.data(), &QCheckBox::clicked, [this] { chkInActive_Click(); });
    // "&Exit" has no action of its own: the close box closes the window, and so does Esc.
    setEscapeCloses();
}

void frmCorvalers::Form_Load() {
    ListCorvalers();
}

// The tab cannot be clicked while disabled, but the window still switches to it for New and
// Edit, with its boxes usable: only the tab, never its page, is disabled.
void frmCorvalers::setNewEntryEnabled(bool enabled) {
    SSTab1->tabBar()->setTabEnabled(NewEntryTab, enabled);
}

// IFNULL turns the missing maximum of an empty table into 0, so the first member gets number 1;
// with a highest number of 41 the next is 42. It also enables the entry tab, which ListCorvalers
// has to undo.
void frmCorvalers::GetNextCorvalerNumber() {
    const db::Recordset highest = forms::sessionConnection().open(
        QStringLiteral("SELECT IFNULL(MAX(RecCount),0) AS RecCount FROM CORVALE..tbcorvalers"));
    m_nextNumber = qint16(highest.field(QStringLiteral("RecCount")).toInt() + 1);
    setNewEntryEnabled(true);
}

void frmCorvalers::setGridLayout() {
    MSHFlexGrid1->setFormatString(
        QStringLiteral(" |CODE          | CORVALER NAME                 | STATUS        "));
    MSHFlexGrid1->setColWidth(0, 50);
    MSHFlexGrid1->setColWidth(1, 800);
    MSHFlexGrid1->setColWidth(2, 3000);
}

void frmCorvalers::ListCorvalers() {
    GetNextCorvalerNumber();
    if (SSTab1->currentIndex() == ListTab)
        MSHFlexGrid1->bind(forms::sessionConnection().open(membersWithStatus(1)));
    setGridLayout();
    // Must come after GetNextCorvalerNumber, which has just enabled the tab; in the other order
    // the tab could be clicked while the list is shown.
    setNewEntryEnabled(false);
}

void frmCorvalers::chkInActive_Click() {
    if (!chkInActive->isChecked()) {
        ListCorvalers();
        return;
    }
    // With nobody in-active the grid keeps the list it shows.
    if (MSHFlexGrid1->bind(forms::sessionConnection().open(membersWithStatus(0)),
                           forms::FlexGrid::EmptyResult::KeepGrid))
        setGridLayout();
}

void frmCorvalers::cmdNew_Click() {
    SSTab1->setCurrentIndex(NewEntryTab);
    GetNextCorvalerNumber();
    txtNum->setText(QString::number(m_nextNumber));
    for (const auto& box : Text1)
        box->clear();
    // The number is given; the user types the new member's names next.
    Text1[0]->setFocus();
}

// Serves both the Edit button and a click in the grid, so it works on the grid's current row. The
// record is read from the database by its number, and the names come from there, not from the
// grid's text.
void frmCorvalers::DisplayCorvaler() {
    clsCorvalers record;
    record.Load(forms::sessionConnection(), MSHFlexGrid1->textMatrix(MSHFlexGrid1->row(), 1));
    txtNum->setText(QString::number(record.reccount()));
    Text1[0]->setText(record.Firstname());
    Text1[1]->setText(record.MiddleName());
    Text1[2]->setText(record.Lastname());
    if (record.Status()) {
        Opt->setChecked(true);
    } else {
        // Clears "Active" without choosing "In-Active": the two are exclusive only while the
        // user clicks them.
        Opt->setAutoExclusive(false);
        Opt->setChecked(false);
        Opt->setAutoExclusive(true);
    }
    SSTab1->setCurrentIndex(NewEntryTab);
}

// The procedure takes its values by position: number, last, middle and first name, then status, so
// the boxes are passed in reverse order. The status is "1" only with "Active" chosen; "In-Active"
// and no choice at all both give "0". If the user declines, nothing is sent, but the window still
// returns to the list.
void frmCorvalers::cmdSave_Click() {
    if (forms::confirmPosting(windowIfLoaded())) {
        forms::sessionConnection().call(
            QStringLiteral("CORVALE..Save_Corvalers"),
            {txtNum->text(), Text1[2]->text(), Text1[1]->text(), Text1[0]->text(),
             Opt->isChecked() ? QStringLiteral("1") : QStringLiteral("0")});
        forms::MsgBox(QStringLiteral("Information was successfully saved!"),
                      forms::Icon::Information, QStringLiteral("MESSAGE"));
    }
    // The switch comes first because ListCorvalers skips the query on any other tab, and the saved
    // change would not appear in the grid.
    SSTab1->setCurrentIndex(ListTab);
    ListCorvalers();
}

} // namespace rooms
