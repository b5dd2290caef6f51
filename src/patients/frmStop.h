#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <functional>

class QPushButton;

namespace forms {
class FlexGrid;
}

namespace patients {

// "Stop Automatic Bed/TV Charging": the running extra-bed and TV charges of every patient; Update
// ends the chosen charge by its stop date alone (nothing is billed here). Behind a File menu
// item that is never shown.
class frmStop : public forms::Form {
    Q_OBJECT
public:
    frmStop();

    void LoadList();

    QPointer<forms::FlexGrid> grdTable;
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmClose;

    static constexpr int FormWidth = 8505;
    static constexpr int FormHeight = 4785;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    void Form_Resize() override;

private:
    void cmdSelect_Click();

    std::function<void()> m_layOut;
};

} // namespace patients
