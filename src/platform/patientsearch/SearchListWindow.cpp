/*
 * Runs a search dialog in which typed text becomes rows and one row becomes the caller's choice.
 * The caller supplies the searches as functions; runSearch calls the one picked in the combo box
 * and hands its rows to showRows, which fills the grid, the count and the state of OK. OK and an
 * activated row in the grid both end in choose, which records the row and closes the window.
 * setChoosable and the first rows must be in place before exec, and the chosen row is read from
 * the same recordset afterwards.
 */
#include "SearchListWindow.h"

#include "platform/db/Error.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace patientsearch {

SearchListWindow::SearchListWindow(const QString& title, QList<SearchBy> searches,
                                   QList<GridColumn> columns, QWidget* parent)
    : QDialog(parent), m_searches(std::move(searches)) {
    setObjectName("SearchListWindow");
    setWindowTitle(title);
    setModal(true);

    cboSearchBy = new QComboBox(this);
    cboSearchBy->setObjectName("cboSearchBy");
    // The entries are added in the order of m_searches, so the combo box index is also the index
    // runSearch uses there.
    for (const SearchBy& s : m_searches)
        cboSearchBy->addItem(s.caption);
    cboSearchBy->setVisible(m_searches.size() > 1);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName("txtSearch");
    // The limit also cuts text set from code, so setSearchText cannot put in more than 60
    // characters.
    txtSearch->setMaxLength(60);
    cmdSearch = new QPushButton(tr("&Search"), this);
    cmdSearch->setObjectName("cmdSearch");

    grid = new RecordsetGrid(std::move(columns), this);
    grid->setObjectName("grdList");

    lblCount = new QLabel(this);
    lblCount->setObjectName("lblCount");
    lblCount->setTextFormat(Qt::PlainText);
    lblHint = new QLabel(this);
    lblHint->setObjectName("lblHint");
    lblHint->setTextFormat(Qt::PlainText);
    lblHint->hide();

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the search box
    // would then press one of them besides running the search.
    for (QPushButton* b : {cmdSearch, cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Search:"), this));
    top->addWidget(cboSearchBy);
    top->addWidget(txtSearch, 1);
    top->addWidget(cmdSearch);

    // Not in a button box: it would make OK the window's default when the window shows, and an
    // Enter that searches would then also take the first row found.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCount, 1);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblHint);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    // Wide enough for every column and a vertical scroll bar, so no caption is cut short and no
    // column hides behind a horizontal scroll bar.
    const QMargins margins = layout->contentsMargins();
    const int rowHeader =
        grid->verticalHeader()->isHidden() ? 0 : grid->verticalHeader()->sizeHint().width();
    // For example, columns of 790 pixels, no row header, a scroll bar of 17 and a frame of 1 on
    // each side make 809; with margins of 9 and 9 the window needs 827 and opens at that width
    // instead of 820.
    const int listWidth = grid->horizontalHeader()->length() + rowHeader +
                          grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth();
    resize(std::max(820, listWidth + margins.left() + margins.right()), 460);

    connect(txtSearch, &QLineEdit::returnPressed, this, &SearchListWindow::runSearch);
    connect(cmdSearch, &QPushButton::clicked, this, &SearchListWindow::runSearch);
    connect(cboSearchBy, &QComboBox::currentIndexChanged, this, [this] {
        txtSearch->setFocus();
        txtSearch->selectAll();
    });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SearchListWindow::updateChoice);
    connect(grid, &RecordsetGrid::recordActivated, this, &SearchListWindow::choose);
    connect(cmdOK, &QPushButton::clicked, this, [this] { choose(grid->currentRecord()); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Up and Down in the search box move in the list, so a row can be reached from there by
    // the arrow keys and chosen with Enter.
    txtSearch->installEventFilter(this);

    updateChoice();
    txtSearch->setFocus();
}

bool SearchListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == txtSearch) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key press is used up by moving the focus to the list. With no rows there is nothing
        // to move to, so the key stays with the search box.
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && grid->recordset().recordCount() > 0) {
            grid->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// May be called after rows are shown: OK is worked out again for the current row under the new
// rule.
void SearchListWindow::setChoosable(Choosable choosable) {
    m_choosable = std::move(choosable);
    updateChoice();
}

void SearchListWindow::setHint(const QString& text) {
    lblHint->setText(text);
    lblHint->setVisible(!text.isEmpty());
}

void SearchListWindow::setSearchText(int searchBy, const QString& text) {
    // An index outside the list leaves the present choice alone; the text is still filled in.
    if (searchBy >= 0 && searchBy < cboSearchBy->count())
        cboSearchBy->setCurrentIndex(searchBy);
    txtSearch->setText(text);
}

void SearchListWindow::search(int searchBy, const QString& text) {
    setSearchText(searchBy, text);
    runSearch();
}

void SearchListWindow::showRows(db::Recordset rs) {
    grid->setRecordset(std::move(rs));
    // Counted from the grid, because rs has been moved from by now.
    const int n = grid->recordset().recordCount();
    lblCount->setText(n == 1 ? tr("1 found") : tr("%1 found").arg(n));
    updateChoice();
}

void SearchListWindow::runSearch() {
    const int by = cboSearchBy->currentIndex();
    if (by < 0 || by >= m_searches.size())
        return;
    db::Recordset rs;
    try {
        rs = m_searches[by].rows(txtSearch->text().trimmed());
    } catch (const db::Error& e) {
        // Clears the rows of the previous search so they cannot be taken for the result of this
        // one. The error text must be set afterwards, since showRows writes "0 found" into the
        // same label.
        showRows({});
        lblCount->setText(e.description());
        return;
    }
    showRows(std::move(rs));
}

void SearchListWindow::updateChoice() {
    const int row = grid->currentRecord();
    // Without a rule from setChoosable, having a current row is enough.
    cmdOK->setEnabled(row >= 0 && (!m_choosable || m_choosable(grid->recordset(), row)));
}

// Checks the row again because activating a row in the list gets here without passing the OK
// button, which may be disabled. A refused row leaves the window open.
void SearchListWindow::choose(int row) {
    if (row < 0 || row >= grid->recordset().recordCount())
        return;
    if (m_choosable && !m_choosable(grid->recordset(), row))
        return;
    // Set before accept() so that the caller finds it as soon as exec() returns.
    m_chosen = row;
    accept();
}

} // namespace patientsearch
