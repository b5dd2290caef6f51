#include "patients/frmPickUp.h"

#include "patients/Session.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace patients {

frmPickUp::frmPickUp() {
    setObjectName(QStringLiteral("frmPickUp"));
}

void frmPickUp::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    forms::fixedWindow(window, QStringLiteral("frmPickUp"),
                       QStringLiteral("Pick Up Patient from Ward"), FormWidth, FormHeight);

    QFrame* info = forms::frame(window, "fraInfo", QStringLiteral("Patient's Information"), 120, 60,
                                FormWidth - 240, 2900, bold);
    int top = 300;
    const auto row = [&](const char* name, const QString& caption) {
        forms::label(info, caption, 150, top + 30, 1250, 255, plain);
        QLineEdit* box = forms::textBox(info, name, 1450, top, FormWidth - 240 - 1600, 315, plain);
        top += 375;
        return box;
    };
    txtHospNum = row("txtHospNum", QStringLiteral("Hosp. No. : "));
    txtLastName = row("txtLastName", QStringLiteral("Last name :"));
    txtFirstName = row("txtFirstName", QStringLiteral("First name :"));
    txtMiddleName = row("txtMiddleName", QStringLiteral("Middle name :"));
    txtRoomID = row("txtRoomID", QStringLiteral("Room No. :"));
    txtStatus = row("txtStatus", QStringLiteral("Status : "));
    txtIdNum = forms::textBox(info, "txtIdNum", 0, 0, 300, 315, plain);
    txtIdNum->hide();

    chkPickUp = new QCheckBox(QStringLiteral("Pick up patient"), info);
    chkPickUp->setObjectName(QStringLiteral("chkPickUp"));
    QFont italic = forms::font(QStringLiteral("Arial"), 9);
    italic.setItalic(true);
    chkPickUp->setFont(italic);
    forms::setGeometryTwips(chkPickUp, 1450, top + 30, 2000, 285);

    const int inside = FormHeight - forms::TitleAndBorders;
    cmdSave = forms::button(window, "cmdSave", QStringLiteral("&Save"), FormWidth - 2700,
                            inside - 500, 1200, 420, bold);
    cmdClose = forms::button(window, "cmdClose", QStringLiteral("&Close"), FormWidth - 1380,
                             inside - 500, 1200, 420, bold);

    forms::on(cmdSave.data(), &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, this, [this] {
        m_returnToList = false;
        Unload();
    });
    setEscapeCloses();
}

void frmPickUp::Form_Load() {
    m_returnToList = false;
    forms::centreOnOwner(windowIfLoaded(), forms::mainWindow());
}

// The pick-up is taken only from a patient still waiting: when another workstation picked the
// patient up since the list was read, who did it stays recorded and nothing is written.
void frmPickUp::cmdSave_Click() {
    if (!chkPickUp->isChecked())
        return;
    db::Connection& c = connection();
    const QString key = txtIdNum->text();
    QString message;
    {
        db::Transaction transaction(c);
        const int changed = c.execute(R"(
            UPDATE PATIENT_DATA..tbER_Admitting_Communication SET Corvaler = TRIM(?)
             WHERE IdNum = TRIM(?) AND (Corvaler IS NULL OR Corvaler = ''))",
                                      {employeecode(), key});
        if (changed == 0) {
            const db::Recordset row = c.open(R"(
                SELECT Corvaler FROM PATIENT_DATA..tbER_Admitting_Communication
                 WHERE IdNum = TRIM(?))",
                                             {key});
            message = row.isEmpty() ? QStringLiteral("No data found.")
                                    : QStringLiteral("This patient was already picked up by %1.")
                                          .arg(row.text(QStringLiteral("Corvaler")));
        }
        transaction.commit();
    }
    if (message.isEmpty())
        forms::MsgBox(QStringLiteral("Record Saved"), forms::Icon::Information);
    else
        forms::MsgBox(message, forms::Icon::Information, QStringLiteral("Message"));
    m_returnToList = true;
    Unload();
}

} // namespace patients
