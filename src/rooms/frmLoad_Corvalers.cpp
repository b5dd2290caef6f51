#include "rooms/frmLoad_Corvalers.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/KeyFilter.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "rooms/clsCorvalers.h"
#include "rooms/frmUpdateRoom.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace rooms {

namespace {

// The live search: active members whose last name contains the text. The text is bound and
// matched literally, so an apostrophe or a percent sign pasted into the box is just a character.
QString searchStatement() {
    return QStringLiteral("SELECT %1 AS Corvalers, RecCount AS ID FROM CORVALE..tbcorvalers "
                          "WHERE Status = 1 AND %2 "
                          "ORDER BY LastName, FirstName, RecCount")
        .arg(QLatin1String(CorvalerDisplayName), db::foldedLike(QStringLiteral("LastName")));
}

QString leftTrimmed(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i);
}

void notFound() {
    forms::MsgBox(QStringLiteral("Corvaler not found!"), forms::Icon::Information,
                  QStringLiteral("MESSAGE"));
}

} // namespace

frmLoad_Corvalers::frmLoad_Corvalers() {
    setObjectName(QStringLiteral("frmLoad_Corvalers"));
}

void frmLoad_Corvalers::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmLoad_Corvalers"),
                       QStringLiteral("Search Corvalers"), FormWidth, FormHeight);

    auto* caption = new QLabel(QStringLiteral("Search Last Name:"), window);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    forms::setGeometryTwips(caption, 120, 150, 2000, 285);
    txtSearch = new QLineEdit(window);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    forms::setGeometryTwips(txtSearch, 2160, 120, 3180, 315);
    MSHFlexGrid1 = new forms::FlexGrid(window);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    forms::setGeometryTwips(MSHFlexGrid1, 120, 540, FormWidth - 300,
                            FormHeight - forms::TitleAndBorders - 690);

    // Enter does nothing here; letters are searched as capitals.
    forms::attachKeyFilter(txtSearch,
                           forms::KeyRule::SwallowApostrophe | forms::KeyRule::UpperCase);
    forms::on(txtSearch.data(), &QLineEdit::textChanged, [this] { SearchCorvalers(); });
    forms::on(MSHFlexGrid1.data(), &forms::FlexGrid::Click, [this] { MSHFlexGrid1_Click(); });
}

void frmLoad_Corvalers::Form_Load() {
    // Centred on the cleaning record that opens it, at each load; a picker that was only hidden
    // comes back where it was.
    forms::centreOnOwner(windowIfLoaded(), forms::instance<frmUpdateRoom>().windowIfLoaded());

    // A handed-over text changes the empty box, which runs the live search first.
    txtSearch->setText(forms::instance<frmUpdateRoom>().strSearchLastName);

    const QString text = txtSearch->text();
    const db::Recordset list = forms::sessionConnection().call(
        QStringLiteral("CORVALE..sp_Load_Corvalers"),
        {1, text.isEmpty() ? QStringLiteral(" ") : leftTrimmed(text)});
    if (list.isEmpty()) {
        notFound();
        return;
    }
    MSHFlexGrid1->bind(list);
    strName = list.text(QStringLiteral("Corvalers"));
    intID = qint16(list.field(QStringLiteral("ID")).toInt());
    setWidths();
}

void frmLoad_Corvalers::SearchCorvalers() {
    const db::Recordset list = forms::sessionConnection().open(
        searchStatement(), {db::likeContains(leftTrimmed(txtSearch->text()))});
    if (list.isEmpty()) {
        notFound();
        return;
    }
    MSHFlexGrid1->bind(list);
    setWidths();
}

void frmLoad_Corvalers::setWidths() {
    MSHFlexGrid1->setColWidth(0, 10);
    MSHFlexGrid1->setColWidth(1, 4000);
    MSHFlexGrid1->setColWidth(2, 1000);
}

void frmLoad_Corvalers::MSHFlexGrid1_Click() {
    const int row = MSHFlexGrid1->row();
    if (row < MSHFlexGrid1->fixedRows() || MSHFlexGrid1->cols() < 3)
        return;
    bool ok = false;
    const qint16 id = MSHFlexGrid1->textMatrix(row, 2).trimmed().toShort(&ok);
    // A row without a staff number (nothing listed yet) picks nobody; the picker stays open.
    if (!ok)
        return;
    strName = MSHFlexGrid1->textMatrix(row, 1);
    intID = id;
    Hide();
}

} // namespace rooms
