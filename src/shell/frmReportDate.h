#pragma once

#include "platform/forms/Form.h"

#include <QPointer>

class QDateEdit;
class QPushButton;

namespace shell {

// The period of a rooms report: a start and an end date, then the report the main window chose
// through strReportName (rooms cleaned, defective rooms or the room log).
class frmReportDate : public forms::Form {
    Q_OBJECT
public:
    frmReportDate();

    // Enter: for a known selector, closes the window and requests its report for the period;
    // for any other selector nothing happens.
    void cmdEnter_Click();

    QPointer<QDateEdit> StartDate;
    QPointer<QDateEdit> EndDate;
    QPointer<QPushButton> cmdEnter;
    QPointer<QPushButton> cmdClose;

    static constexpr int FormWidth = 4470;
    static constexpr int FormHeight = 2010;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
};

} // namespace shell
