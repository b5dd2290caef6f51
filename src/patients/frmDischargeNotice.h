#pragma once

#include "platform/forms/Form.h"

#include <QIcon>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace patients {

// "Discharge Notice": every discharge notice of the patients still in the house, each with a
// cleared or not-cleared icon. Select hands the chosen notice's admission number (IDNum) to the
// clearing screen; the round between the two is run by openDischargeNotice (PatientScreens.h).
class frmDischargeNotice : public forms::Form {
    Q_OBJECT
public:
    frmDischargeNotice();

    // The admission number of the notice chosen by Select; "" at load and after Close. It stays
    // after the list has closed, for the clearing screen to read.
    QString IDNum() const { return m_idNum; }
    // True after Select; false at load and after Close.
    bool Valid() const { return m_valid; }

    // The image list's pictures, by key: "clear" (cleared) and "open" (not cleared).
    static QIcon imlStatus(const QString& key);

    QPointer<QTreeWidget> lvwRequest;
    QPointer<QLabel> imgCleared;
    QPointer<QLabel> imgNotCleared;
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmdClose;

    static constexpr int FormWidth = 10410;
    static constexpr int FormHeight = 4695;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void cmdSelect_Click();
    void cmdClose_Click();

    QString m_idNum;
    bool m_valid = false;
};

} // namespace patients
