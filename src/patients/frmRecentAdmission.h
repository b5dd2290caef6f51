#pragma once

#include "platform/forms/Form.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace forms {
class FlexGrid;
}

namespace patients {

// "List of Recent Admission": the patients admitted lately, with their number, read once as the
// window opens so that the section sees whose room needs linen. Read-only.
class frmRecentAdmission : public forms::Form {
    Q_OBJECT
public:
    frmRecentAdmission();

    QPointer<forms::FlexGrid> flgNewAdmissionGrid;
    QPointer<QLineEdit> txtTotalRecords;
    QPointer<QPushButton> cmdClose;

    static constexpr int FormWidth = 8175;
    static constexpr int FormHeight = 5130;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
};

} // namespace patients
