#pragma once

#include "platform/forms/Form.h"

#include <QDateTime>
#include <QPointer>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;

namespace shell {

// The report menu: one button per report, enabled by the user's switches, a help panel that
// tells what the button under the mouse prints, and the date and shift entry of the two reports
// that ask for them.
class frmReports : public forms::Form {
    Q_OBJECT
public:
    frmReports();

    // The help panel for the mouse over target (the window or one of its buttons).
    void mouseOver(QWidget* target);

    QDateTime ShiftStart() const { return m_start; }
    QDateTime ShiftStop() const { return m_stop; }

    QPointer<QPushButton> cmdRptRoomAvailability;
    QPointer<QPushButton> cmdRptRoomsCleaned;
    QPointer<QPushButton> cmdRptRoomsClosed;
    QPointer<QPushButton> cmdRptDefectiveRooms;
    QPointer<QPushButton> cmdRptChargesReport;
    QPointer<QPushButton> cmdRptIncomeReport;
    QPointer<QPushButton> cmdClose;
    QPointer<QLabel> Image2;
    QPointer<QFrame> fmeLabel;
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblDescription;
    QPointer<QFrame> fmeReporDate;
    QPointer<QDateEdit> DTPicker1;
    QPointer<QPushButton> cmdEnter;
    QPointer<QFrame> fmeShift;
    QPointer<QComboBox> cmbStartTime;
    QPointer<QComboBox> cmbStopTime;
    QPointer<QPushButton> EnterShift;

    static constexpr int FormWidth = 7860;
    static constexpr int FormHeight = 5250;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Closes the window, then requests the report from the program folder.
    void closeAndRequest(const QString& file, const QStringList& values);
    void EnterShift_Click();

    QDateTime m_start;
    QDateTime m_stop;
};

} // namespace shell
