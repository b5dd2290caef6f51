#pragma once

#include "RecordsetGrid.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace patientsearch {

// The one list window behind the room search, the patient search and the chooser of several
// matching admissions: a search box with what to search by, the list, OK and Cancel. OK is
// offered only on a row that may be chosen (an occupied room, say). It opens with the cursor in
// the search box; Enter there searches and never chooses: a row is chosen by Enter or a
// double-click in the list (Down moves there from the box), or by OK.
class SearchListWindow : public QDialog {
    Q_OBJECT
public:
    struct SearchBy {
        QString caption;
        // The rows for the typed text; the text reaches the database only as a bound value.
        std::function<db::Recordset(const QString& text)> rows;
    };
    using Choosable = std::function<bool(const db::Recordset& rs, int row)>;

    SearchListWindow(const QString& title, QList<SearchBy> searches, QList<GridColumn> columns,
                     QWidget* parent = nullptr);

    void setChoosable(Choosable choosable);
    void setHint(const QString& text);
    // Fills the box without searching.
    void setSearchText(int searchBy, const QString& text);
    // Fills the box and lists the rows at once.
    void search(int searchBy, const QString& text);
    // Shows rows already read (the chooser of several matches).
    void showRows(db::Recordset rs);

    // After exec() == Accepted: the chosen row of recordset().
    int chosenRow() const { return m_chosen; }
    const db::Recordset& recordset() const { return grid->recordset(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runSearch();
    void updateChoice();
    void choose(int row);

    QList<SearchBy> m_searches;
    Choosable m_choosable;
    int m_chosen = -1;

    QComboBox* cboSearchBy;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    RecordsetGrid* grid;
    QLabel* lblCount;
    QLabel* lblHint;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace patientsearch
