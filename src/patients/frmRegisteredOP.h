#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace forms {
class FlexGrid;
}

namespace patients {

// "Registered OutPatients": the registered out-patients, searched by last name or admission
// number. Select puts the chosen one into the charge entry screen's patient boxes with the room
// "OPD", which marks an out-patient, and opens that screen when it is not open.
class frmRegisteredOP : public forms::Form {
    Q_OBJECT
public:
    frmRegisteredOP();

    // The last search, kept for the run: it comes back into the search box each time the
    // picker opens and is the criterion of every load.
    QString strOPSearch() const { return m_search; }

    QPointer<QComboBox> cmbSearch;
    QPointer<QLineEdit> txtSearch;
    QPointer<forms::FlexGrid> grdTable;
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmdExit;

    static constexpr int FormWidth = 9180;
    static constexpr int FormHeight = 6945;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadList();
    void SetUpGrid();
    void cmdSelect_Click();

    QString m_search;
};

} // namespace patients
