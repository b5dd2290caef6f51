#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QLineEdit;
class QPushButton;

namespace forms {
class FlexGrid;
}

namespace patients {

// The supplies picker "Corvale (List of Items)": the user searches the linen and laundry
// supplies and picks one item for a line of the charge grid. Shown modally; the caller reads the
// chosen item from ItemCode, ItemDescription and ItemPrice afterwards ("" when closed without a
// choice).
class frmItemList : public forms::Form {
    Q_OBJECT
public:
    frmItemList();

    QString ItemCode() const { return m_itemCode; }
    QString ItemDescription() const { return m_itemDescription; }
    QString ItemPrice() const { return m_itemPrice; }

    // The text the next opening searches with; the charge grid hands over its editor's text.
    void setStartText(const QString& text) { m_startText = text; }

    // Enter in the search box.
    void Search();

    QPointer<QLineEdit> txtItem;
    QPointer<forms::FlexGrid> flgItemGrid;
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmdClose;

    static constexpr int FormWidth = 7110;
    static constexpr int FormHeight = 7590;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitItemGrid();
    void selectCurrentRow();

    QString m_itemCode;
    QString m_itemDescription;
    QString m_itemPrice;
    QString m_startText;
};

} // namespace patients
