#pragma once

#include "KeyFilter.h"

#include <QHash>
#include <QLineEdit>
#include <functional>

namespace forms {

class FlexGrid;

// The text box that floats over a grid's current cell (`txtEnter`). It lives beside the grid in
// the same container. Placing it puts the current cell's text into it, so whatever was typed and
// not yet committed is dropped; Enter commits through the rule of the column it stands in (a
// column without a rule ignores Enter).
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    struct ColumnRule {
        ColumnRule(std::function<void(const QString& text)> enter = {}, KeyRules keyRules = {},
                   int most = 0)
            : onEnter(std::move(enter)), keys(keyRules), maxLength(most) {}
        // Enter in this column, with the editor's text. Runs under the guard.
        std::function<void(const QString& text)> onEnter;
        // Key rules while the editor stands in this column, added to keyRules().
        KeyRules keys;
        // Most characters while in this column; 0 for no limit.
        int maxLength = 0;
    };

    explicit CellEditor(FlexGrid* grid, const QString& name = QStringLiteral("txtEnter"));
    FlexGrid* grid() const { return m_grid; }

    void setColumnRule(int col, ColumnRule rule);
    // Key rules in every column.
    void setKeyRules(KeyRules rules);
    KeyRules keyRules() const { return m_keys; }

    // Onto the current cell: text = the cell's text; top = grid top + cell top - 20 twips,
    // left = grid left + cell left, width = cell width (+ extraWidthTwips), height = cell
    // height. Visibility is left as it is.
    void placeOverCurrentCell(int extraWidthTwips = 0);
    // The same, then shows the editor in front of the grid and gives it the focus.
    void showOverCurrentCell(int extraWidthTwips = 0);

signals:
    // Every key pressed in the editor, before any key rule sees it.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyColumnKeys(int col);

    FlexGrid* m_grid;
    KeyFilter* m_filter;
    KeyRules m_keys;
    QHash<int, ColumnRule> m_rules;
};

} // namespace forms
