#pragma once

#include "FlexGridModel.h"

#include <QTableView>

namespace db {
class Recordset;
}

namespace forms {

// A grid that speaks the vocabulary the screens are written in: Rows/Cols, one fixed caption
// row and one fixed row-header column (or none), TextMatrix, the current cell Row/Col, a
// FormatString for captions, widths in twips, cell colours, and binding a Recordset.
//
// Rows and columns count the fixed ones: with a fixed row and column, the first data cell is
// (1, 1). A row or column outside the grid raises forms::Error ("Invalid Row value",
// "Invalid Column value", "Subscript out of range"), as the original grid's run-time errors did,
// so a handler that ignores such errors can be transcribed with forms::ignoringErrors.
//
// It keeps every cell as text in one model (no widget per cell), so tens of thousands of rows
// bind and scroll quickly.
class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    // Shape. Rows() >= FixedRows() and Cols() >= FixedCols(); one fixed row and one fixed
    // column at most.
    int rows() const { return m_model->rows(); }
    void setRows(int rows);
    int cols() const { return m_model->cols(); }
    void setCols(int cols);
    int fixedRows() const { return m_model->fixedRows(); }
    void setFixedRows(int fixedRows);
    int fixedCols() const { return m_model->fixedCols(); }
    void setFixedCols(int fixedCols);

    // The current cell. Setting it (to any cell, a fixed one too, as the colour loops do)
    // raises RowColChange when it changes and scrolls a data cell into view.
    int row() const { return m_row; }
    void setRow(int row);
    int col() const { return m_col; }
    void setCol(int col);
    // The current cell's text.
    QString text() const;
    void setText(const QString& text);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // "|" separates the columns' captions, which go into row 0; a leading "<", "^" or ">"
    // (after any blanks) aligns the column left, centred or right; text after ";" gives the
    // row captions of column 0. Sets Cols to the number of captions and each column's width
    // to fit its caption. Captions keep their blanks exactly.
    void setFormatString(const QString& format);
    QString formatString() const { return m_formatString; }

    // Column widths in twips; 0 hides the column. A column the grid does not have is ignored
    // (no error), since screens give widths for more columns than some grids hold.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    Align colAlignment(int col) const { return m_model->alignment(col); }
    void setColAlignment(int col, Align align);
    // The least height of every row, in twips.
    int rowHeightMin() const { return m_rowHeightMinTwips; }
    void setRowHeightMin(int twips);

    // The current cell's place within the grid, in twips: what the in-cell editor is put on.
    int cellLeft() const { return cellRectTwips(m_row, m_col).x(); }
    int cellTop() const { return cellRectTwips(m_row, m_col).y(); }
    int cellWidth() const { return cellRectTwips(m_row, m_col).width(); }
    int cellHeight() const { return cellRectTwips(m_row, m_col).height(); }
    QRect cellRectTwips(int row, int col) const;
    QRect cellRectPixels(int row, int col) const;

    // The current cell's colours and weight (colours come from forms::vbColor for &HBBGGRR).
    void setCellBackColor(const QColor& colour);
    void setCellForeColor(const QColor& colour);
    void setCellFontBold(bool bold);
    QColor cellBackColor() const { return cellStyle(m_row, m_col).back; }
    QColor cellForeColor() const { return cellStyle(m_row, m_col).fore; }
    bool cellFontBold() const { return cellStyle(m_row, m_col).bold; }
    CellStyle cellStyle(int row, int col) const;
    void setCellStyle(int row, int col, const CellStyle& style);

    // Empties every cell, captions included, and drops the colours; the shape stays.
    void clear();
    // Appends a row; a tab in the text separates the cells of the new row.
    void addItem(const QString& text = {});
    // Stops or resumes painting while many cells change.
    void setRedraw(bool on);
    bool redraw() const { return m_redraw; }

    // Binding a Recordset: its columns fill the grid from column FixedCols() (1 under a fixed
    // row-header column, else 0), one record per row below the fixed row, which keeps the
    // captions of the FormatString and shows the result's column names only where the grid was
    // given none. Cols becomes FixedCols() + the result's columns, Rows the fixed row
    // plus the records; column widths and alignments of the columns that remain are kept, the
    // cell colours go. An empty result leaves one empty row, or, with KeepGrid, leaves the grid
    // exactly as it was. The current cell becomes the first data cell. Returns whether the grid
    // was bound.
    enum class EmptyResult { Show, KeepGrid };
    bool bind(const db::Recordset& result, EmptyResult whenEmpty = EmptyResult::Show);

signals:
    // Enter on a data row raises DblClick (Click when the screen handles no double-click) and
    // Space raises Click (DblClick when it handles no click), so a list is worked by keyboard
    // like by mouse without code in the screen.
    //
    // A click anywhere on the grid's cells. On a data cell the current cell is already the
    // clicked one; on a fixed cell (the caption row, the row-header column) the current cell
    // stays as it was, as the original grid's did, so the handler acts on the current row.
    void Click();
    void DblClick();
    // The current cell changed, by the user or by setting Row/Col.
    void RowColChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void checkRow(int row) const;
    void checkCol(int col) const;
    void checkCell(int row, int col) const;
    void applyHeaders();
    void applyColumnWidths();
    // A date column too narrow for its dates is widened into the grid's free room, where there
    // is some; ColWidth keeps the width the screen gave.
    void widenCutDates();
    void applyRowHeight();
    void syncViewCurrent(bool scroll);
    void clampCurrent();
    int defaultColWidthTwips() const;

    FlexGridModel* m_model;
    int m_row = 0;
    int m_col = 0;
    QList<int> m_colWidths; // twips; -1 for the default width
    int m_rowHeightMinTwips = 0;
    QString m_formatString;
    bool m_redraw = true;
    bool m_syncing = false;
    // A left press on a fixed row or column not yet released, and a release that ends a
    // double-click there (which is no second Click).
    bool m_fixedPressed = false;
    bool m_fixedDoubleClicked = false;
};

} // namespace forms
