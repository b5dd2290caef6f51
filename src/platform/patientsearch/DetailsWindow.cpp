/*
 * Builds a modal window in three bands: a form of captioned boxes, an optional list and a Close
 * button. The constructor lays out the empty form, addField fills it in the order of the calls,
 * and setList puts its label and grid between form and button.
 */
#include "DetailsWindow.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace patientsearch {

DetailsWindow::DetailsWindow(const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName("DetailsWindow");
    setWindowTitle(title);
    setModal(true);
    m_form = new QFormLayout;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName("cmdClose");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(buttons);
    setMinimumWidth(460);
}

void DetailsWindow::addField(const QString& objectName, const QString& caption,
                             const QString& value) {
    auto* box = new QLineEdit(value, this);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    // Shows the start of a value too long for the box.
    box->setCursorPosition(0);
    m_form->addRow(caption, box);
}

void DetailsWindow::setList(const QString& caption, QList<GridColumn> columns, db::Recordset rows) {
    auto* label = new QLabel(caption, this);
    label->setTextFormat(Qt::PlainText);
    auto* grid = new RecordsetGrid(std::move(columns), this);
    grid->setObjectName("grdList");
    grid->setRecordset(std::move(rows));
    grid->setMinimumHeight(140);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // The button row is the last layout item, so count() - 1 is the place just above it: the label
    // goes to 1 of 2, then the grid to 2 of 3.
    layout->insertWidget(layout->count() - 1, label);
    layout->insertWidget(layout->count() - 1, grid, 1);
    resize(qMax(width(), 780), 440);
}

} // namespace patientsearch
