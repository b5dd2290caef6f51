#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <array>

class QDateEdit;
class QPushButton;

namespace shell {

// The income report's period. Hands the dates back in strStartDate and strEndDate ("mm/dd/yyyy");
// Cancel leaves "CANCEL" as the start date, Esc and the close box leave both as they were.
class frmDateEntry : public forms::Form {
    Q_OBJECT
public:
    frmDateEntry();

    // The button array: 0 Ok, 1 Cancel.
    void cmdDate_Click(int index);

    QPointer<QDateEdit> dtStart;
    QPointer<QDateEdit> dtEnd;
    std::array<QPointer<QPushButton>, 2> cmdDate;

    static constexpr int FormWidth = 3600;
    static constexpr int FormHeight = 1785;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
};

} // namespace shell
