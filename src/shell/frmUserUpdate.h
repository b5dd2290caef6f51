#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace forms {
class FlexGrid;
}

namespace shell {

// "User Updates": searches the log of the updates users made (the room-state changes the room
// screens log) and shows the entries found, with the current entry's changes below the grid.
class frmUserUpdate : public forms::Form {
    Q_OBJECT
public:
    frmUserUpdate();

    // The search type sent with every search; "All (Default)" keeps it "1".
    QString SearchType() const { return m_searchType; }

    // Runs the search for the search box's text and shows what it found.
    void Load_Grid();
    // The grid's seven columns with their captions and widths.
    void Grid_Init();
    // The Search button, and Enter in the search box.
    void cmdSearch_Click();

    QPointer<QLabel> lblLoading;
    QPointer<QLineEdit> txtSearch;
    QPointer<QPushButton> cmdSearch;
    QPointer<QPushButton> cmdNewSearch;
    QPointer<QPushButton> cmdExit;
    QPointer<QLabel> lblStartDate;
    QPointer<QLabel> lblEndDate;
    QPointer<QDateEdit> StartDate;
    QPointer<QDateEdit> EndDate;
    QPointer<QCheckBox> chkAll;
    QPointer<QCheckBox> chkDate;
    QPointer<forms::FlexGrid> grdLog;
    QPointer<QPlainTextEdit> txtChanges;

    static constexpr int FormWidth = 13500;
    static constexpr int FormHeight = 7935;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void cmdNewSearch_Click();
    void chkAll_Click();
    // The grid emptied to its caption row and one empty row, set up again.
    void clearGrid();
    void showChanges(int column);

    QString m_searchType = QStringLiteral("1");
};

} // namespace shell
