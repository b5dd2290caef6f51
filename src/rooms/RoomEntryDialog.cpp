#include "rooms/RoomEntryDialog.h"

#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "rooms/RoomLog.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace rooms {

namespace {
constexpr int HeadingHeight = 600;
} // namespace

RoomEntryDialog::RoomEntryDialog(const Captions& captions) : m_captions(captions) {
    setObjectName(QLatin1String(captions.name));
}

void RoomEntryDialog::createControls(QDialog* window) {
    forms::fixedWindow(window, QLatin1String(m_captions.name), QStringLiteral("Corvale"), FormWidth,
                       FormHeight);
    forms::headingBand(window, "lblHeading", QLatin1String(m_captions.heading),
                       {forms::scaledFont(window->font(), 1.4, true), 120, true}, 0, 0, FormWidth,
                       HeadingHeight);

    struct Field {
        const char* caption;
        QPointer<QLineEdit>* box;
        const char* name;
    };
    const Field fields[] = {
        {"Room No. :", &txtRoomID, "txtRoomID"},
        {"Station :", &txtStation, "txtStation"},
        {"Corvaler :", &txtCorvaler, "txtCorvaler"},
        {"Date Tagged :", &txtDateTagged, "txtDateTagged"},
    };
    int top = HeadingHeight + 180;
    for (const Field& field : fields) {
        QLabel* caption = forms::label(window, QLatin1String(field.caption), 120, top, 1500, 315);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *field.box = forms::textBox(window, field.name, 1680, top, 3000, 315);
        top += 390;
    }
    QLabel* caption = forms::label(window, QStringLiteral("Remarks :"), 120, top, 1500, 315);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtRemarks = new QPlainTextEdit(window);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setTabChangesFocus(true);
    forms::setGeometryTwips(txtRemarks, 1680, top, FormWidth - 1860, 1200);

    fraStatus = new QGroupBox(QLatin1String(m_captions.frame), window);
    fraStatus->setObjectName(QStringLiteral("fraStatus"));
    forms::setGeometryTwips(fraStatus, 4800, HeadingHeight + 180, FormWidth - 4980, 1080);
    optActivate = new QRadioButton(QLatin1String(m_captions.option), fraStatus);
    optActivate->setObjectName(QStringLiteral("optActivate"));
    forms::setGeometryTwips(optActivate, 120, 360, FormWidth - 5220, 480);

    const int buttonsTop = top + 1320;
    cmdSave = forms::button(window, "cmdSave", QStringLiteral("&Save"), FormWidth - 2520,
                            buttonsTop, 1140, 375);
    cmdClose = forms::button(window, "cmdClose", QStringLiteral("&Close"), FormWidth - 1320,
                             buttonsTop, 1140, 375);

    forms::onChosen(optActivate.data(),
                    [this] { m_statusDigit = QLatin1String(m_captions.digitWhenChosen); });
    forms::on(cmdSave.data(), &QPushButton::clicked, [this] { cmdSave_Click(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, [this] { Unload(); });
    setEscapeCloses();
}

void RoomEntryDialog::Form_Load() {
    m_statusDigit = QStringLiteral("0");
    forms::centreOnOwner(windowIfLoaded(), QApplication::activeWindow());
}

QString RoomEntryDialog::heading() const {
    QDialog* w = windowIfLoaded();
    const QLabel* title = w ? w->findChild<QLabel*>(QStringLiteral("lblTitle")) : nullptr;
    return title ? title->text() : QString();
}

void RoomEntryDialog::setHeading(const QString& text) {
    if (auto* title = window()->findChild<QLabel*>(QStringLiteral("lblTitle")))
        title->setText(text);
}

QString RoomEntryDialog::stateGone() {
    // What the program says of a room state that is no longer there to work on.
    forms::MsgBox(QStringLiteral("No data found."), forms::Icon::Information,
                  QStringLiteral("Message"));
    return {};
}

void RoomEntryDialog::cmdSave_Click() {
    // An empty box (an empty list row was double-clicked) or a number the master file does not
    // hold is said before anything is asked or written, and the dialog stays for a correction.
    if (!roomExists(forms::sessionConnection(), txtRoomID->text())) {
        forms::MsgBox(QStringLiteral("The Room Number You Entered does not Exist"),
                      forms::Icon::Information);
        return;
    }
    if (forms::confirmPosting(windowIfLoaded())) {
        const QString done = saveRoom();
        if (!done.isEmpty())
            forms::MsgBox(done, forms::Icon::Information, QStringLiteral("MESSAGE"));
    }
    Unload();
}

} // namespace rooms
