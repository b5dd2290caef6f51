#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QLineEdit;

namespace forms {
class FlexGrid;
}

namespace rooms {

// The staff picker of the cleaning record: the active cleaning staff whose last name contains
// the typed text, narrowed at every keystroke. A click hands the member back and only hides the
// window, so the next opening shows it as it was; closing it by its close box unloads it.
class frmLoad_Corvalers : public forms::Form {
    Q_OBJECT
public:
    frmLoad_Corvalers();

    // The picked member: display name and staff number. They keep the last value set (by the
    // load or by a click) for the whole run.
    QString strName;
    qint16 intID = 0;

    void SearchCorvalers();

    QPointer<QLineEdit> txtSearch;
    QPointer<forms::FlexGrid> MSHFlexGrid1;

    static constexpr int FormWidth = 5595;
    static constexpr int FormHeight = 6090;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void setWidths();
    void MSHFlexGrid1_Click();
};

} // namespace rooms
