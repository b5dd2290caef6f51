#include "patients/frmDischargeNotice.h"

#include "patients/Session.h"
#include "patients/clsDischargeNotice.h"
#include "platform/db/Connection.h"
#include "platform/forms/Colours.h"
#include "platform/forms/Guard.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WaitCursor.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeWidget>

namespace patients {

namespace {

enum Column { PatientColumn, RoomColumn, AdmissionColumn, NurseColumn, NoticeTimeColumn };

// The three columns the list gives no width of their own.
constexpr int DefaultColumnWidth = 1600;

constexpr int IconPixels = 16;

// A small round badge: green with a tick for a cleared notice, amber with a bar for one that
// still waits.
QIcon badge(bool cleared) {
    QPixmap picture(IconPixels, IconPixels);
    picture.fill(Qt::transparent);
    QPainter paint(&picture);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setPen(Qt::NoPen);
    paint.setBrush(cleared ? QColor(0x2e, 0x9d, 0x3a) : QColor(0xe8, 0x9a, 0x10));
    paint.drawEllipse(QRectF(1, 1, IconPixels - 2, IconPixels - 2));
    paint.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (cleared) {
        QPainterPath tick;
        tick.moveTo(4.5, 8.5);
        tick.lineTo(7, 11);
        tick.lineTo(11.5, 5.5);
        paint.drawPath(tick);
    } else {
        paint.drawLine(QPointF(5, 8), QPointF(11, 8));
    }
    return QIcon(picture);
}

} // namespace

frmDischargeNotice::frmDischargeNotice() {
    setObjectName(QStringLiteral("frmDischargeNotice"));
}

QIcon frmDischargeNotice::imlStatus(const QString& key) {
    static const QIcon clear = badge(true);
    static const QIcon open = badge(false);
    return key == QLatin1String("clear") ? clear : open;
}

void frmDischargeNotice::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    forms::fixedWindow(window, QStringLiteral("frmDischargeNotice"),
                       QStringLiteral("Discharge Notice"), FormWidth, FormHeight);
    // A tool window: no entry of its own in the task bar.
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    const int inside = FormHeight - forms::TitleAndBorders;

    QLabel* band = forms::headingBand(window, "lblTitle", QStringLiteral("Discharge Notice"),
                                      {forms::font(QStringLiteral("Arial"), 12, true), 180}, 0, 0,
                                      FormWidth, 555);
    band->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lvwRequest = new QTreeWidget(window);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest->setFont(plain);
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setUniformRowHeights(true);
    lvwRequest->setAllColumnsShowFocus(true);
    lvwRequest->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwRequest->setIconSize(QSize(IconPixels, IconPixels));
    lvwRequest->header()->setStretchLastSection(false);
    forms::setGeometryTwips(lvwRequest, 60, 615, FormWidth - 120, inside - 615 - 660);

    const int bottom = inside - 600;
    forms::label(window, QStringLiteral("Legend:"), 120, bottom + 120, 700, 255, bold);
    const auto legend = [&](const char* name, const QString& key, const QString& caption,
                            int left) {
        auto* picture = new QLabel(window);
        picture->setObjectName(QLatin1String(name));
        picture->setPixmap(imlStatus(key).pixmap(IconPixels, IconPixels));
        forms::setGeometryTwips(picture, left, bottom + 90, 300, 300);
        forms::label(window, caption, left + 330, bottom + 120, 1200, 255, plain);
        return picture;
    };
    imgCleared = legend("imgCleared", QStringLiteral("clear"), QStringLiteral("Cleared"), 900);
    imgNotCleared =
        legend("imgNotCleared", QStringLiteral("open"), QStringLiteral("Not Cleared"), 2400);

    cmdSelect = forms::button(window, "cmdSelect", QStringLiteral("&Select"), FormWidth - 2700,
                              bottom + 30, 1230, 420, bold);
    cmdClose = forms::button(window, "cmdClose", QStringLiteral("&Close"), FormWidth - 1380,
                             bottom + 30, 1230, 420, bold);
    setEscapeButton(cmdClose);

    forms::on(cmdSelect.data(), &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    // A double-click or Enter on a notice chooses it, as Select does.
    forms::on(lvwRequest.data(), &QTreeWidget::itemActivated, this, [this] { cmdSelect_Click(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmDischargeNotice::Form_Load() {
    m_idNum.clear();
    m_valid = false;
    forms::centreOnScreen(windowIfLoaded());
    const forms::WaitCursor hourglass;
    const db::Recordset notices =
        connection().call(QStringLiteral("CORVALE..sp_Tamb_LoadDischargeNotice"));

    lvwRequest->clear();
    lvwRequest->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"),
                                 QStringLiteral("Admition No."), QStringLiteral("Discharge Nurse"),
                                 QStringLiteral("Notice Time")});
    lvwRequest->setColumnWidth(PatientColumn, forms::twipsToPixels(3000));
    for (int column : {RoomColumn, AdmissionColumn, NurseColumn})
        lvwRequest->setColumnWidth(column, forms::twipsToPixels(DefaultColumnWidth));
    lvwRequest->setColumnWidth(NoticeTimeColumn, forms::twipsToPixels(2100));

    QList<QTreeWidgetItem*> items;
    items.reserve(notices.recordCount());
    for (int row = 0; row < notices.recordCount(); ++row) {
        const clsDischargeNotice notice = clsDischargeNotice::fromRecord(notices, row);
        auto* item = new QTreeWidgetItem(QStringList{notice.PatientName, notice.RoomID,
                                                     notice.IDNum, notice.DischargeNurse,
                                                     generalDateText(notice.NoticeDate)});
        item->setIcon(PatientColumn, imlStatus(notice.state() == DischargeNoticeState::Cleared
                                                   ? QStringLiteral("clear")
                                                   : QStringLiteral("open")));
        items.append(item);
    }
    lvwRequest->addTopLevelItems(items);
    // The first notice comes up chosen, so Enter or Select opens the one the list highlights.
    if (!items.isEmpty())
        lvwRequest->setCurrentItem(items.first());
}

void frmDischargeNotice::cmdSelect_Click() {
    QTreeWidgetItem* chosen = lvwRequest->currentItem();
    if (!chosen || !chosen->isSelected())
        return;
    m_idNum = chosen->text(AdmissionColumn);
    m_valid = true;
    Unload();
}

void frmDischargeNotice::cmdClose_Click() {
    m_idNum.clear();
    m_valid = false;
    Unload();
}

} // namespace patients
