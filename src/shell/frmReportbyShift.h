#pragma once

#include "platform/forms/Form.h"

#include <QDateTime>
#include <QPointer>

class QComboBox;
class QToolButton;

namespace shell {

// The charges report of one shift: a start and a stop hour of today. The two ends keep the hour
// last chosen for them from one opening to the next, and the empty date-time until one is.
class frmReportbyShift : public forms::Form {
    Q_OBJECT
public:
    frmReportbyShift();

    QDateTime ShiftStart() const { return m_start; }
    QDateTime ShiftStop() const { return m_stop; }

    // Print: closes the window, then requests the charges report for the shift.
    void Image1_Click();

    QPointer<QComboBox> cmbStartTime;
    QPointer<QComboBox> cmbStopTime;
    QPointer<QToolButton> Image1;
    QPointer<QToolButton> Image2;

    static constexpr int FormWidth = 4395;
    static constexpr int FormHeight = 2235;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    QDateTime m_start = zeroDateTimeValue();
    QDateTime m_stop = zeroDateTimeValue();
    static QDateTime zeroDateTimeValue();
};

} // namespace shell
