#include "patients/frmItemList.h"

#include "patients/Session.h"
#include "platform/db/Connection.h"
#include "platform/forms/Colours.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>

namespace patients {

frmItemList::frmItemList() {
    setObjectName(QStringLiteral("frmItemList"));
}

void frmItemList::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    window->setObjectName(QStringLiteral("frmItemList"));
    window->setWindowTitle(QStringLiteral("Corvale (List of Items)"));
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    window->setFixedSize(forms::twipsToPixels(FormWidth), forms::twipsToPixels(FormHeight));
    window->setAutoFillBackground(true);
    QPalette grey = window->palette();
    grey.setColor(QPalette::Window, forms::vbColor(0x00E0E0E0));
    window->setPalette(grey);

    QLabel* header = forms::headingBand(window, "lblHeader", QStringLiteral("Search Supplies"),
                                        {forms::font(QStringLiteral("Arial"), 11.25, true), 600}, 0,
                                        0, 6975, 420);
    auto* icon = new QLabel(header);
    icon->setPixmap(window->style()
                        ->standardIcon(QStyle::SP_FileDialogContentsView)
                        .pixmap(forms::twipsToPixels(300)));
    forms::setGeometryTwips(icon, 120, 60, 330, 330);

    QFrame* search = forms::frame(window, "fraSearch", QStringLiteral("Enter Item to Search"), 45,
                                  450, 7020, 780, plain);
    txtItem = forms::textBox(search, "txtItem", 1080, 270, 4965, 375, plain);
    QFrame* list = forms::frame(window, "fraList", QStringLiteral("Linen and Laundry Supplies"), 45,
                                1260, 7020, 5505, plain);
    flgItemGrid = new forms::FlexGrid(list);
    flgItemGrid->setObjectName(QStringLiteral("flgItemGrid"));
    flgItemGrid->setFont(plain);
    forms::setGeometryTwips(flgItemGrid, 90, 315, 6765, 5100);
    cmdSelect =
        forms::button(window, "cmdSelect", QStringLiteral("&Select"), 4560, 6960, 1230, 555, plain);
    cmdClose =
        forms::button(window, "cmdClose", QStringLiteral("&Close"), 5760, 6960, 1230, 555, plain);

    forms::on(txtItem.data(), &QLineEdit::returnPressed, this, [this] { Search(); });
    forms::on(cmdSelect.data(), &QPushButton::clicked, this, [this] { selectCurrentRow(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, this, [this] { Unload(); });
    setEscapeButton(cmdClose);
    forms::on(flgItemGrid.data(), &forms::FlexGrid::DblClick, this, [this] { selectCurrentRow(); });
    flgItemGrid->installEventFilter(this);
}

void frmItemList::Form_Load() {
    m_itemCode.clear();
    m_itemDescription.clear();
    m_itemPrice.clear();
    txtItem->setText(m_startText);
    InitItemGrid();
    Search();

    // Centred on the window that opens it: the one holding the focus, which for the charging
    // screen is its child window inside the main window, not the main window around it.
    QWidget* opener = QApplication::focusWidget();
    while (opener && !opener->isWindow() && !qobject_cast<QMdiSubWindow*>(opener))
        opener = opener->parentWidget();
    forms::centreOnOwner(windowIfLoaded(), opener);
    txtItem->setFocus();
}

void frmItemList::InitItemGrid() {
    flgItemGrid->setFixedRows(1);
    flgItemGrid->setFixedCols(1);
    flgItemGrid->setFormatString(QStringLiteral(" | ^ItemCode | Item Description | Unit Price "));
    const int widths[] = {10, 1000, 4500, 1100};
    for (int col = 0; col < 4; ++col)
        flgItemGrid->setColWidth(col, widths[col]);
}

void frmItemList::Search() {
    const db::Recordset items = connection().call(QStringLiteral("CORVALE..sp_Tamb_ShowItems"),
                                                  {QStringLiteral("1"), txtItem->text().trimmed()});
    cmdSelect->setEnabled(!items.isEmpty());
    flgItemGrid->setEnabled(!items.isEmpty());
    flgItemGrid->bind(items);
    // The picker's own captions and widths over whatever columns the result brought.
    InitItemGrid();
}

void frmItemList::selectCurrentRow() {
    const int row = flgItemGrid->row();
    if (row < flgItemGrid->fixedRows() || !cmdSelect->isEnabled())
        return;
    m_itemCode = flgItemGrid->textMatrix(row, 1);
    m_itemDescription = flgItemGrid->textMatrix(row, 2);
    m_itemPrice = flgItemGrid->textMatrix(row, 3);
    Unload();
}

// Enter, Space or any character key picks the grid's current row; moving keys only move.
bool frmItemList::eventFilter(QObject* watched, QEvent* event) {
    // The type first: while the window goes, its half-destroyed children still send events here,
    // and comparing one with the grid's QPointer would downcast it.
    if (event->type() == QEvent::KeyPress && watched == flgItemGrid) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter || (!key->text().isEmpty() && key->text().at(0).isPrint())) {
            forms::guard([this] { selectCurrentRow(); });
            return true;
        }
    }
    return forms::Form::eventFilter(watched, event);
}

} // namespace patients
