#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QStringList>

namespace forms {

// How a column's text sits in its cells. General puts numbers to the right and other text to
// the left, as the grid does when no alignment was asked for.
enum class Align { General, Left, Centre, Right };

// The colours and weight of one cell; an invalid colour means the grid's own.
struct CellStyle {
    QColor fore;
    QColor back;
    bool bold = false;
    bool isPlain() const { return !fore.isValid() && !back.isValid() && !bold; }
};

// The cells of a FlexGrid, fixed ones included, as one table of texts. Qt's view sees only the
// cells that are not fixed; the fixed row and column come out as header data, so they stay in
// place while the rows scroll. Only cells that were given a colour carry a style entry.
class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }

    // Shape changes. Growing adds empty cells; shrinking drops cells and their styles.
    void setRows(int rows);
    void setCols(int cols);
    void setFixed(int fixedRows, int fixedCols);
    // Replaces every cell at once (a bind): one reset for the whole table. The cells come row
    // after row, rows * cols of them.
    void replaceAll(QList<QString> cells, int rows, int cols);

    const QString& text(int row, int col) const { return m_cells[row * m_cols + col]; }
    void setText(int row, int col, const QString& text);
    // Empties every cell and drops every style; the shape stays.
    void clearTexts();

    Align alignment(int col) const { return col < m_align.size() ? m_align[col] : Align::General; }
    void setAlignment(int col, Align align);

    CellStyle style(int row, int col) const;
    void setStyle(int row, int col, const CellStyle& style);

    void setBaseFont(const QFont& font) { m_baseFont = font; }

private:
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
    QModelIndex viewIndex(int row, int col) const;
    void notifyCell(int row, int col);
    QVariant cellData(int row, int col, int role) const;
    void dropStylesOutside(int rows, int cols);

    // Row after row, fixed cells included: one allocation for the whole table, however long.
    QList<QString> m_cells;
    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    QList<Align> m_align;
    QHash<quint64, CellStyle> m_styles;
    QFont m_baseFont;
};

} // namespace forms
