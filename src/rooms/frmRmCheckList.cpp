#include "rooms/frmRmCheckList.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace rooms {

namespace {

constexpr int HeadingHeight = 600;
const QString Title = QStringLiteral("Message Alert");

} // namespace

frmRmCheckList::frmRmCheckList() {
    setObjectName(QStringLiteral("frmRmCheckList"));
}

void frmRmCheckList::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmRmCheckList"), QStringLiteral("Corvale"),
                       FormWidth, FormHeight);
    forms::headingBand(window, "lblHeading", QStringLiteral("Build Room Checklist"),
                       {forms::scaledFont(window->font(), 1.4, true), 120, true}, 0, 0, FormWidth,
                       HeadingHeight);

    grdRoomCheckList = new forms::FlexGrid(window);
    grdRoomCheckList->setObjectName(QStringLiteral("grdRoomCheckList"));
    forms::setGeometryTwips(grdRoomCheckList, 120, HeadingHeight + 120, FormWidth - 330, 2880);

    const int buttonsTop = HeadingHeight + 120 + 2880 + 90;
    cmdAdd = forms::button(window, "cmdAdd", QStringLiteral("Add"), 120, buttonsTop, 1140, 375);
    cmdEdit = forms::button(window, "cmdEdit", QStringLiteral("Edit"), 1320, buttonsTop, 1140, 375);

    const int frameTop = buttonsTop + 465;
    fraEntry = new QGroupBox(window);
    fraEntry->setObjectName(QStringLiteral("fraEntry"));
    forms::setGeometryTwips(fraEntry, 120, frameTop, FormWidth - 330, 1740);
    forms::label(fraEntry, QStringLiteral("Code"), 120, 240, 1200, 315);
    txtCode = forms::textBox(fraEntry, "txtCode", 1380, 240, 1200, 315);
    txtCode->setEnabled(false);
    forms::label(fraEntry, QStringLiteral("Description"), 120, 630, 1200, 315);
    txtDescription = forms::textBox(fraEntry, "txtDescription", 1380, 630, 4680, 315);
    forms::label(fraEntry, QStringLiteral("Section"), 120, 1020, 1200, 315);
    txtSection = new QComboBox(fraEntry);
    txtSection->setObjectName(QStringLiteral("txtSection"));
    txtSection->setEditable(true);
    txtSection->setInsertPolicy(QComboBox::NoInsert);
    txtSection->addItems({QStringLiteral("BedRoom"), QStringLiteral("CR")});
    txtSection->setCurrentIndex(-1);
    forms::setGeometryTwips(txtSection, 1380, 1020, 2040, 315);
    forms::label(fraEntry, QStringLiteral("Status"), 120, 1380, 1200, 315);
    optActive = new QRadioButton(QStringLiteral("Active"), fraEntry);
    optActive->setObjectName(QStringLiteral("optActive"));
    forms::setGeometryTwips(optActive, 1380, 1380, 1320, 285);
    optInActive = new QRadioButton(QStringLiteral("In-Active"), fraEntry);
    optInActive->setObjectName(QStringLiteral("optInActive"));
    forms::setGeometryTwips(optInActive, 2820, 1380, 1320, 285);
    optActive->setChecked(true);
    fraEntry->setEnabled(false);

    const int bottom = frameTop + 1740 + 120;
    cmdSave = forms::button(window, "cmdSave", QStringLiteral("Save"), FormWidth - 2700, bottom,
                            1140, 375);
    cmdSave->setEnabled(false);
    cmdExit = forms::button(window, "cmdExit", QStringLiteral("Exit"), FormWidth - 1470, bottom,
                            1140, 375);

    forms::on(cmdAdd.data(), &QPushButton::clicked, [this] { cmdAdd_Click(); });
    forms::on(cmdEdit.data(), &QPushButton::clicked, [this] { cmdEdit_Click(); });
    forms::on(grdRoomCheckList.data(), &forms::FlexGrid::DblClick, [this] { cmdEdit_Click(); });
    forms::on(cmdSave.data(), &QPushButton::clicked, [this] { cmdSave_Click(); });
    forms::on(cmdExit.data(), &QPushButton::clicked, [this] { Unload(); });
}

void frmRmCheckList::Form_Load() {
    forms::centreOnScreen(windowIfLoaded());
    LoadCheckList();
}

void frmRmCheckList::LoadCheckList() {
    grdRoomCheckList->bind(
        forms::sessionConnection().call(QStringLiteral("CORVALE..spTamb_ShowRoomCheckList")));
    // The status column is one twip wide: read by Edit, never seen.
    const int widths[] = {1, 1000, 3000, 2000, 1};
    for (int col = 0; col < int(std::size(widths)); ++col)
        grdRoomCheckList->setColWidth(col, widths[col]);
}

void frmRmCheckList::setEntryEnabled() {
    cmdSave->setEnabled(true);
    fraEntry->setEnabled(true);
}

void frmRmCheckList::cmdAdd_Click() {
    setEntryEnabled();
    const db::Recordset highest = forms::sessionConnection().open(QStringLiteral(
        "SELECT ItemID FROM CORVALE..tbTamb_BuildCheckList ORDER BY ItemID DESC LIMIT 1"));
    // The codes are numbers, so "10" follows "9"; an empty catalogue starts at 1.
    const qint64 next =
        highest.isEmpty() ? 1 : highest.field(QStringLiteral("ItemID")).toLongLong() + 1;
    txtCode->setText(QString::number(next));
    txtDescription->setFocus();
}

void frmRmCheckList::cmdEdit_Click() {
    setEntryEnabled();
    txtDescription->setFocus();
    forms::FlexGrid* g = grdRoomCheckList;
    const int row = g->row();
    txtCode->setText(g->textMatrix(row, 1));
    txtDescription->setText(g->textMatrix(row, 2));
    txtSection->setEditText(g->textMatrix(row, 3));
    if (g->textMatrix(row, 4) == QLatin1String("A"))
        optActive->setChecked(true);
    else
        optInActive->setChecked(true);
}

void frmRmCheckList::cmdSave_Click() {
    const QString section = txtSection->currentText();
    // An empty code (Edit on an empty list) would store an item under no code.
    if (section.isEmpty() || txtDescription->text().isEmpty() ||
        txtCode->text().trimmed().isEmpty()) {
        forms::MsgBox(QStringLiteral("Inclomplete Data Entry."), forms::Icon::Critical, Title);
        return;
    }
    QString digit;
    if (section == QLatin1String("BedRoom"))
        digit = QStringLiteral("1");
    else if (section == QLatin1String("CR"))
        digit = QStringLiteral("2");
    const QString status = optActive->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    forms::sessionConnection().call(
        QStringLiteral("CORVALE..spTamb_SaveRoomCheckList"),
        {txtCode->text().trimmed(), txtDescription->text().trimmed(), digit, status});
    forms::MsgBox(QStringLiteral("Data Already Saved."), forms::Icon::Information, Title);
    txtCode->clear();
    txtDescription->clear();
    txtSection->setEditText(QString());
    cmdSave->setEnabled(false);
    LoadCheckList();
}

} // namespace rooms
