#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// A fully fetched result: column names and rows of values. Nothing stays open on the database
// once a Recordset exists, so screens can keep it as long as they like.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, QList<QVariantList> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

    const QStringList& columns() const { return m_columns; }
    const QList<QVariantList>& rows() const { return m_rows; }
    int columnCount() const { return int(m_columns.size()); }
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // Column index by name, ignoring case; -1 when there is no such column.
    int columnIndex(const QString& name) const {
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QVariant value(int row, int column) const {
        if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
            return {};
        return m_rows[row][column];
    }
    // The named field of a row (the first row by default); a null QVariant when absent.
    QVariant field(const QString& name, int row = 0) const { return value(row, columnIndex(name)); }
    // Text of a field as a screen reads it: null reads as empty text.
    QString text(const QString& name, int row = 0) const { return field(name, row).toString(); }

    // Rows read after the first ones, with the same columns.
    void appendRows(const QList<QVariantList>& rows) { m_rows.append(rows); }
    // Frees a row's values that will not be read again; the row reads as empty after this.
    void releaseRow(int row) { m_rows[row] = QVariantList(); }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

} // namespace db
