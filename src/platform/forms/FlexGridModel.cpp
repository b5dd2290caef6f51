#include "FlexGridModel.h"

#include <QBrush>

namespace forms {

namespace {

bool looksNumeric(const QString& text) {
    if (text.isEmpty())
        return false;
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

Qt::Alignment toQt(Align align, const QString& text) {
    switch (align) {
    case Align::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Centre:
        return Qt::AlignCenter;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Align::General:
        break;
    }
    return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int FlexGridModel::rowCount(const QModelIndex& parent) const {
    // The table is flat, so a valid parent has no children. With 5 rows of which 1 is fixed, the
    // view sees 4.
    return parent.isValid() ? 0 : rows() - m_fixedRows;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols - m_fixedCols;
}

QVariant FlexGridModel::cellData(int row, int col, int role) const {
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return text(row, col);
    case Qt::TextAlignmentRole:
        return int(toQt(alignment(col), text(row, col)));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole: {
        // Leaves before hashing a key when no cell is styled, since painting asks for these roles
        // very often.
        if (m_styles.isEmpty())
            return {};
        const auto it = m_styles.constFind(key(row, col));
        if (it == m_styles.constEnd())
            return {};
        if (role == Qt::FontRole) {
            if (!it->bold)
                return {};
            // The bold font starts from the base font, so the cell keeps its family and size.
            QFont f = m_baseFont;
            f.setBold(true);
            return f;
        }
        const QColor& c = role == Qt::ForegroundRole ? it->fore : it->back;
        // An invalid colour gives an empty variant, which leaves the view's own colour in force.
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    default:
        return {};
    }
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Body cells show no tooltip; header sections still get theirs, because headerData passes the
    // role on to cellData.
    if (role == Qt::ToolTipRole)
        return {};
    return cellData(index.row() + m_fixedRows, index.column() + m_fixedCols, role);
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (m_fixedRows == 0 || rows() == 0)
            return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
        const int col = section + m_fixedCols;
        if (col >= m_cols)
            return {};
        if (role == Qt::TextAlignmentRole && alignment(col) == Align::General)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        // A caption cut by its column's width can still be read whole.
        if (role == Qt::ToolTipRole) {
            const QString caption = text(0, col).trimmed();
            return caption.isEmpty() ? QVariant() : QVariant(caption);
        }
        return cellData(0, col, role);
    }
    const int row = section + m_fixedRows;
    if (m_fixedCols == 0 || row >= rows())
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (role == Qt::TextAlignmentRole && alignment(0) == Align::General)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return cellData(row, 0, role);
}

void FlexGridModel::setRows(int newRows) {
    const int old = rows();
    if (newRows == old)
        return;
    if (newRows > old) {
        // View rows that appear. With 1 fixed row, growing from 1 to 4 gives first 0 and last 2.
        // Growing from 0 to 1 gives last -1: only the caption row arrives, so a header signal
        // replaces the insert.
        const int first = qMax(old, m_fixedRows) - m_fixedRows;
        const int last = newRows - m_fixedRows - 1;
        const bool visible = last >= first && newRows > m_fixedRows;
        if (visible)
            beginInsertRows({}, first, last);
        // Cells are stored row after row, so resizing at the end leaves the existing ones in
        // place.
        m_cells.resize(qsizetype(newRows) * m_cols);
        m_rows = newRows;
        if (visible)
            endInsertRows();
        else
            emit headerDataChanged(Qt::Horizontal, 0, qMax(0, m_cols - m_fixedCols - 1));
        return;
    }
    // With 1 fixed row, shrinking from 5 to 2 removes view rows 1 to 3.
    const int first = qMax(newRows, m_fixedRows) - m_fixedRows;
    const int last = old - m_fixedRows - 1;
    const bool visible = last >= first;
    if (visible)
        beginRemoveRows({}, first, last);
    m_cells.resize(qsizetype(newRows) * m_cols);
    m_rows = newRows;
    // Without this, rows added later would take on the old colours.
    dropStylesOutside(newRows, m_cols);
    if (visible)
        endRemoveRows();
    if (newRows < m_fixedRows)
        emit headerDataChanged(Qt::Horizontal, 0, qMax(0, m_cols - m_fixedCols - 1));
}

void FlexGridModel::setCols(int newCols) {
    if (newCols == m_cols)
        return;
    beginResetModel();
    // A new width shifts the cells of every row but the first: going from 3 to 4 columns moves
    // cell (1, 0) from position 3 to 4. Hence a new list and a reset.
    QList<QString> cells(qsizetype(m_rows) * newCols);
    const int kept = qMin(m_cols, newCols);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < kept; ++c)
            cells[qsizetype(r) * newCols + c] = std::move(m_cells[qsizetype(r) * m_cols + c]);
    m_cells = std::move(cells);
    m_cols = newCols;
    if (m_align.size() > newCols)
        m_align.resize(newCols);
    dropStylesOutside(rows(), newCols);
    endResetModel();
}

void FlexGridModel::setFixed(int fixedRows, int fixedCols) {
    if (fixedRows == m_fixedRows && fixedCols == m_fixedCols)
        return;
    // The texts stay where they are; only the split between headers and body moves, which
    // renumbers the view's indexes.
    beginResetModel();
    m_fixedRows = fixedRows;
    m_fixedCols = fixedCols;
    endResetModel();
}

void FlexGridModel::replaceAll(QList<QString> cells, int rows, int cols) {
    Q_ASSERT(cells.size() == qsizetype(rows) * cols);
    beginResetModel();
    m_cells = std::move(cells);
    m_rows = rows;
    m_cols = cols;
    // Alignments of the remaining columns survive, while styles belong to the old contents and go.
    if (m_align.size() > cols)
        m_align.resize(cols);
    m_styles.clear();
    endResetModel();
}

QModelIndex FlexGridModel::viewIndex(int row, int col) const {
    if (row < m_fixedRows || col < m_fixedCols)
        return {};
    return index(row - m_fixedRows, col - m_fixedCols);
}

// Picks the signal by where the cell is shown. The corner shared by the fixed row and column has
// neither an index nor a section, so it sends none.
void FlexGridModel::notifyCell(int row, int col) {
    if (row < m_fixedRows && col >= m_fixedCols) {
        emit headerDataChanged(Qt::Horizontal, col - m_fixedCols, col - m_fixedCols);
    } else if (col < m_fixedCols && row >= m_fixedRows) {
        emit headerDataChanged(Qt::Vertical, row - m_fixedRows, row - m_fixedRows);
    } else if (row >= m_fixedRows && col >= m_fixedCols) {
        const QModelIndex i = viewIndex(row, col);
        emit dataChanged(i, i);
    }
}

void FlexGridModel::setText(int row, int col, const QString& text) {
    QString& cell = m_cells[qsizetype(row) * m_cols + col];
    // QString compares null and empty as equal, so nullness is checked separately to let one
    // replace the other.
    if (cell == text && cell.isNull() == text.isNull())
        return;
    cell = text;
    notifyCell(row, col);
}

void FlexGridModel::clearTexts() {
    beginResetModel();
    for (QString& cell : m_cells)
        cell.clear();
    m_styles.clear();
    endResetModel();
}

void FlexGridModel::setAlignment(int col, Align align) {
    // The list grows only as far as needed; columns beyond its end read as General.
    if (m_align.size() <= col)
        m_align.resize(col + 1, Align::General);
    m_align[col] = align;
    // Without a body row, rowCount() - 1 would be -1 and the index invalid.
    if (rows() > m_fixedRows && m_cols > m_fixedCols && col >= m_fixedCols)
        emit dataChanged(index(0, col - m_fixedCols), index(rowCount() - 1, col - m_fixedCols),
                         {Qt::TextAlignmentRole});
    if (col >= m_fixedCols)
        emit headerDataChanged(Qt::Horizontal, col - m_fixedCols, col - m_fixedCols);
}

CellStyle FlexGridModel::style(int row, int col) const {
    return m_styles.value(key(row, col));
}

void FlexGridModel::setStyle(int row, int col, const CellStyle& style) {
    // Plain styles are removed rather than stored, so the hash holds only cells that differ from
    // the default.
    if (style.isPlain())
        m_styles.remove(key(row, col));
    else
        m_styles.insert(key(row, col), style);
    notifyCell(row, col);
}

void FlexGridModel::dropStylesOutside(int rows, int cols) {
    for (auto it = m_styles.begin(); it != m_styles.end();) {
        // Undoes key(): cell (2, 3) has 2 in the upper 32 bits and 3 in the lower.
        const int r = int(it.key() >> 32);
        const int c = int(it.key() & 0xFFFFFFFFu);
        // erase returns the next entry, so the iterator advances by itself only when the entry is
        // kept.
        if (r >= rows || c >= cols)
            it = m_styles.erase(it);
        else
            ++it;
    }
}

} // namespace forms
