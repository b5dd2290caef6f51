#pragma once

#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QTableView>
#include <functional>

namespace patientsearch {

struct GridColumn {
    QString caption;
    QString field;   // column of the recordset, by name
    int width = 100; // pixels
    // How a stored value is shown (a date as mm/dd/yyyy, say); the value as text by default.
    std::function<QString(const QVariant&)> format = {};
};

// Shows chosen columns of a recordset, read-only; nothing is copied per cell.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QList<GridColumn> columns, QObject* parent = nullptr);
    void setRecordset(db::Recordset rs);
    const db::Recordset& recordset() const { return m_rs; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<GridColumn> m_columns;
    QList<int> m_fieldIndex;
    db::Recordset m_rs;
};

// The list part of the search and view windows: one row selected at a time.
class RecordsetGrid : public QTableView {
    Q_OBJECT
public:
    explicit RecordsetGrid(QList<GridColumn> columns, QWidget* parent = nullptr);
    void setRecordset(db::Recordset rs);
    const db::Recordset& recordset() const { return m_model->recordset(); }
    int currentRecord() const; // -1 when none
    void setCurrentRecord(int row);

signals:
    void recordActivated(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    RecordsetModel* m_model;
    QList<GridColumn> m_columns;
};

} // namespace patientsearch
