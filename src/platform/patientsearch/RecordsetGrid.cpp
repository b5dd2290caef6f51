/*
 * Puts a recordset on screen through a table model and a view that owns it. The model keeps the
 * recordset whole and maps each grid column to a field position, so a cell is fetched and
 * formatted only when the view asks for it. A new recordset resets the model, after which the view
 * selects the first row; a double click or Enter reports the row through recordActivated.
 */
#include "RecordsetGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace patientsearch {

RecordsetModel::RecordsetModel(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

void RecordsetModel::setRecordset(db::Recordset rs) {
    beginResetModel();
    m_rs = std::move(rs);
    m_fieldIndex.clear();
    // Resolves the names once per recordset, as field positions may differ between queries; data()
    // then needs no lookup by name.
    for (const GridColumn& c : m_columns)
        m_fieldIndex << m_rs.columnIndex(c.field);
    endResetModel();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : m_rs.recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    // Before the first setRecordset, m_fieldIndex is empty although the columns are known, so the
    // size check covers that state too.
    if (role != Qt::DisplayRole || !index.isValid() || index.column() >= m_fieldIndex.size())
        return {};
    const QVariant value = m_rs.value(index.row(), m_fieldIndex[index.column()]);
    const GridColumn& column = m_columns[index.column()];
    return column.format ? column.format(value) : value.toString();
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? m_columns[section].caption : QString();
    return section + 1;
}

RecordsetGrid::RecordsetGrid(QList<GridColumn> columns, QWidget* parent)
    : QTableView(parent), m_columns(columns) {
    // m_columns has already taken its copy in the initialiser list, so the parameter can be moved
    // into the model.
    m_model = new RecordsetModel(std::move(columns), this);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < m_columns.size(); ++i)
        setColumnWidth(i, m_columns[i].width);
    connect(this, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { emit recordActivated(index.row()); });
}

void RecordsetGrid::setRecordset(db::Recordset rs) {
    m_model->setRecordset(std::move(rs));
    // Goes back to the configured widths, which also undoes any the user dragged.
    for (int i = 0; i < m_columns.size(); ++i)
        setColumnWidth(i, m_columns[i].width);
    if (m_model->rowCount() > 0)
        setCurrentRecord(0);
}

int RecordsetGrid::currentRecord() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void RecordsetGrid::setCurrentRecord(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    // Qt tracks the current index and the selection separately: currentRecord() reads the first,
    // the highlighted row shows the second.
    setCurrentIndex(index);
    selectRow(row);
}

void RecordsetGrid::keyPressEvent(QKeyEvent* event) {
    // Enter chooses the current row, as a double click does; the view alone would only move on.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRecord() >= 0) {
        // Returning before the base class sees the key keeps it from emitting activated for the
        // same press, which would raise recordActivated a second time.
        emit recordActivated(currentRecord());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace patientsearch
