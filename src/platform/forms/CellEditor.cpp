/*
 * Lays a line edit over the current cell of a grid, fills it with that cell's text and passes what
 * was typed to the current column's rule on Enter. The key filter and the length limit follow the
 * grid's column, but they are worked out again only when the editor is placed or a rule is set,
 * not when the grid's current cell moves.
 */
#include "CellEditor.h"

#include "FlexGrid.h"
#include "Guard.h"
#include "Twips.h"

#include <QKeyEvent>

namespace forms {

CellEditor::CellEditor(FlexGrid* grid, const QString& name)
    : QLineEdit(grid->parentWidget()), m_grid(grid) {
    setObjectName(name);
    hide();
    m_filter = attachKeyFilter(this, {});
    // Installed after the key filter, so it sees every key first.
    installEventFilter(this);
}

void CellEditor::setColumnRule(int col, ColumnRule rule) {
    m_rules.insert(col, std::move(rule));
    applyColumnKeys(m_grid->col());
}

void CellEditor::setKeyRules(KeyRules rules) {
    m_keys = rules;
    applyColumnKeys(m_grid->col());
}

void CellEditor::applyColumnKeys(int col) {
    const auto it = m_rules.constFind(col);
    if (it == m_rules.constEnd()) {
        m_filter->setRules(m_keys);
        // 32767 is QLineEdit's own default, set again to lift a limit left by the previous column.
        setMaxLength(32767);
        return;
    }
    m_filter->setRules(m_keys | it->keys);
    setMaxLength(it->maxLength > 0 ? it->maxLength : 32767);
}

void CellEditor::placeOverCurrentCell(int extraWidthTwips) {
    applyColumnKeys(m_grid->col());
    setText(m_grid->text());
    const QRect grid = geometryTwips(m_grid);
    // The grid's own position is added because the editor is its sibling and is placed in their
    // parent's coordinates.
    setGeometryTwips(this, grid.x() + m_grid->cellLeft(), grid.y() + m_grid->cellTop() - 20,
                     m_grid->cellWidth() + extraWidthTwips, m_grid->cellHeight());
}

void CellEditor::showOverCurrentCell(int extraWidthTwips) {
    placeOverCurrentCell(extraWidthTwips);
    show();
    raise();
    setFocus();
}

bool CellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        emit KeyDown(key->key(), key->modifiers());
    }
    return QLineEdit::eventFilter(watched, event);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted even when the column has no rule, so that Enter does not travel on to the
        // parent widget.
        event->accept();
        const auto it = m_rules.constFind(m_grid->col());
        if (it != m_rules.constEnd() && it->onEnter) {
            const auto rule = it->onEnter; // the rule may replace the rules while it runs
            const QString typed = text();
            guard([&] { rule(typed); });
        }
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace forms
