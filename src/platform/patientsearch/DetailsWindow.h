#pragma once

#include "RecordsetGrid.h"

#include <QDialog>

class QFormLayout;

namespace patientsearch {

// A read-only view of one room or one patient: labelled fields and, below them, a list.
// Nothing in it writes.
class DetailsWindow : public QDialog {
    Q_OBJECT
public:
    DetailsWindow(const QString& title, QWidget* parent = nullptr);

    void addField(const QString& objectName, const QString& caption, const QString& value);
    void setList(const QString& caption, QList<GridColumn> columns, db::Recordset rows);

private:
    QFormLayout* m_form;
};

} // namespace patientsearch
