#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
}

namespace patients {

// "List of Charged Items": a borderless pop-up over the charge entry screen listing the lines
// charged to the admission that screen shows (list mode "0") or every running extra-bed charge
// (list mode "1", whose opener is hidden). From it a line is revoked, the admission's extra-bed
// charging is stopped and the charge entry screen's slip is printed. It belongs to the charge
// entry screen and closes with it, so it never acts on a screen that is gone.
class frmChargedItem : public forms::Form {
    Q_OBJECT
public:
    frmChargedItem();

    // True when a negative line of the billing item is already posted on the slip for the
    // admission kept at the last Refresh: the line has been revoked.
    bool CheckCancelCharges(const QString& strItemId, const QString& strRefNum);

    QPointer<QLabel> lblTitle;
    QPointer<forms::FlexGrid> flgChargedItemGrid;
    QPointer<QPushButton> cmdRevoke;
    QPointer<QPushButton> cmdStop;
    QPointer<QPushButton> cmdRefresh;
    QPointer<QPushButton> cmdClose;
    QPointer<QPushButton> cmdPrint;

    static constexpr int FormWidth = 11475;
    static constexpr int FormHeight = 5550;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void cmdRefresh_Click();
    void cmdRevoke_Click();
    void cmdStop_Click();
    void cmdPrint_Click();
    bool hasLines() const;
    void setCaptions(const QString& format, const QList<int>& widths);

    // What the last Refresh took from the charge entry screen.
    QString m_admission;
    QString m_hospitalNumber;
    QString m_admissionDate;
    QString m_employeeCode;
    QString m_mode;
};

} // namespace patients
