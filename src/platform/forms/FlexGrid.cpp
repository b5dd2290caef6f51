/*
 * Presents a table whose row and column numbers include the fixed cells, on top of a QTableView
 * that numbers only the data cells and shows the fixed ones as headers. The model holds texts and
 * styles, m_colWidths the chosen widths in twips, and m_row and m_col the current cell in grid
 * numbers. Changes made by code go from these members to the view through syncViewCurrent; moves
 * made by the user come back through currentChanged, with m_syncing keeping the two apart. After a
 * change of shape the order matters: model, width list, current cell, headers, column widths, then
 * the view.
 */
#include "FlexGrid.h"

#include "Error.h"
#include "Formats.h"
#include "Twips.h"
#include "platform/db/Recordset.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolTip>

namespace forms {

namespace {

// A twip is 1/1440 inch, so this is two thirds of an inch.
constexpr int kDefaultColWidthTwips = 960;
constexpr int kCaptionPaddingPixels = 12;

// How a value of a result appears in a cell: null as empty text, Booleans as True/False,
// numbers without separators, dates in the general date form.
QString cellText(const QVariant& value) {
    // Text first: almost every column of a list is text, and a null text reads as "" anyway.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    // Must come before the switch: a null value can still carry a type, and a null number would
    // otherwise show as 0.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return plainNumber(value.toDouble());
    case QMetaType::QDateTime:
        return generalDate(value.toDateTime());
    case QMetaType::QDate:
        return generalDate(value.toDate());
    default:
        return value.toString();
    }
}

// Cuts the alignment mark out of the caption and returns what it stood for. Blanks before the mark
// stay: "  ^Name" becomes "  Name", centred. A blank caption, or one without a mark, is left alone
// and gives General.
Align alignmentMark(QString& caption) {
    int i = 0;
    while (i < caption.size() && caption.at(i) == u' ')
        ++i;
    if (i >= caption.size())
        return Align::General;
    Align align;
    switch (caption.at(i).unicode()) {
    case '<':
        align = Align::Left;
        break;
    case '^':
        align = Align::Centre;
        break;
    case '>':
        align = Align::Right;
        break;
    default:
        return Align::General;
    }
    caption.remove(i, 1);
    return align;
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this)) {
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);
    // The grid lines are drawn by paintEvent with a cosmetic pen: one device pixel at every
    // scale, where the view's own one-pixel pen partly vanishes at fractional scales.
    setShowGrid(false);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        // Without this the style's minimum would widen narrow columns beyond the width asked for.
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        // The fixed cells are the headers: their clicks are the grid's clicks too.
        header->viewport()->installEventFilter(this);
    }
    horizontalHeader()->setDefaultSectionSize(twipsToPixels(kDefaultColWidthTwips));
    m_model->setBaseFont(font());
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit Click();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit DblClick();
    });
    // The original grid starts with two rows and two columns, one of each fixed.
    m_model->setFixed(1, 1);
    m_model->setCols(2);
    m_model->setRows(2);
    // One entry for each column, fixed ones included; -1 stands for the default width. The list
    // must be filled before applyHeaders and applyColumnWidths, which read it through colWidth.
    m_colWidths = {-1, -1};
    m_row = 1;
    m_col = 1;
    applyRowHeight();
    applyHeaders();
    applyColumnWidths();
    syncViewCurrent(false);
}

// Grid numbers count from the fixed row: with two rows, one of them fixed, 0 and 1 pass and 2
// throws.
void FlexGrid::checkRow(int row) const {
    if (row < 0 || row >= rows())
        throw Error(QStringLiteral("Invalid Row value"));
}

void FlexGrid::checkCol(int col) const {
    if (col < 0 || col >= cols())
        throw Error(QStringLiteral("Invalid Column value"));
}

void FlexGrid::checkCell(int row, int col) const {
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        throw Error(QStringLiteral("Subscript out of range"));
}

// Changes the row count without emitting RowColChange, even when the current row moves.
void FlexGrid::setRows(int newRows) {
    if (newRows < fixedRows())
        throw Error(QStringLiteral("Invalid Row value"));
    // Read before the model changes. When the first data row appears the current cell moves onto
    // it: with one fixed row, going from 1 row to 2 sets m_row to 1, while going from 3 to 4
    // leaves it where it was.
    const bool hadData = rows() > fixedRows();
    m_model->setRows(newRows);
    if (!hadData && newRows > fixedRows())
        m_row = fixedRows();
    clampCurrent();
    syncViewCurrent(false);
}

void FlexGrid::setCols(int newCols) {
    if (newCols < fixedCols())
        throw Error(QStringLiteral("Invalid Column value"));
    m_model->setCols(newCols);
    // Remaining columns keep their widths and new ones get the default. This has to precede the
    // apply calls below, which look up every column.
    m_colWidths.resize(newCols, -1);
    clampCurrent();
    applyHeaders();
    applyColumnWidths();
    syncViewCurrent(false);
}

void FlexGrid::setFixedRows(int n) {
    // At most one fixed row, since a single horizontal header shows it; setFixedCols has the same
    // limit for the vertical header.
    if (n < 0 || n > 1 || n > rows())
        throw Error(QStringLiteral("Invalid Row value"));
    m_model->setFixed(n, fixedCols());
    // Takes the current cell off a row that has just become fixed, provided there is a data row to
    // go to.
    if (m_row < n && rows() > n)
        m_row = n;
    applyHeaders();
    applyColumnWidths();
    syncViewCurrent(false);
}

void FlexGrid::setFixedCols(int n) {
    if (n < 0 || n > 1 || n > cols())
        throw Error(QStringLiteral("Invalid Column value"));
    m_model->setFixed(fixedRows(), n);
    if (m_col < n && cols() > n)
        m_col = n;
    applyHeaders();
    applyColumnWidths();
    syncViewCurrent(false);
}

// Moves the current row from code. Setting the same row again does nothing, so a handler that does
// so cannot set off another signal.
void FlexGrid::setRow(int row) {
    checkRow(row);
    if (row == m_row)
        return;
    m_row = row;
    // State and view are both in place before the signal, so a handler calling text() reads the
    // new cell. currentChanged stays silent during the sync, which leaves exactly one
    // RowColChange.
    syncViewCurrent(true);
    emit RowColChange();
}

void FlexGrid::setCol(int col) {
    checkCol(col);
    if (col == m_col)
        return;
    m_col = col;
    syncViewCurrent(true);
    emit RowColChange();
}

// Throws on a grid without rows or columns, where m_row or m_col rests at 0 with no cell behind
// it.
QString FlexGrid::text() const {
    return textMatrix(m_row, m_col);
}

void FlexGrid::setText(const QString& text) {
    setTextMatrix(m_row, m_col, text);
}

QString FlexGrid::textMatrix(int row, int col) const {
    checkCell(row, col);
    return m_model->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col);
    m_model->setText(row, col, text);
}

// Reads "<Code|^Room;First|Second": the part before the semicolon gives the column captions with
// their alignment, the part after it the texts of column 0 from row 1 down. The string is also
// kept because bind preserves captions when one was given.
void FlexGrid::setFormatString(const QString& format) {
    m_formatString = format;
    const int semicolon = format.indexOf(QLatin1Char(';'));
    const QString columnPart = semicolon < 0 ? format : format.left(semicolon);
    // A leading semicolon means row captions only, and the columns stay as they are. With no
    // semicolon at all the index is -1 and the whole string is column captions.
    if (semicolon != 0) {
        const QStringList captions = columnPart.split(QLatin1Char('|'));
        // Sets the column count outright, so a shorter format also removes columns, though never
        // the fixed one.
        setCols(qMax(int(captions.size()), fixedCols()));
        if (rows() == 0)
            setRows(1);
        const QFontMetrics metrics = horizontalHeader()->fontMetrics();
        for (int c = 0; c < captions.size(); ++c) {
            QString caption = captions[c];
            // The mark must go before the caption is stored and measured, or it would show and
            // widen the column.
            const Align align = alignmentMark(caption);
            m_model->setText(0, c, caption);
            m_model->setAlignment(c, align);
            m_colWidths[c] =
                pixelsToTwips(metrics.horizontalAdvance(caption) + kCaptionPaddingPixels);
        }
        applyHeaders();
        applyColumnWidths();
    }
    // Row 0 belongs to the column captions, so two row captions need three rows. Rows are added
    // here, never removed.
    if (semicolon >= 0) {
        const QStringList captions = format.mid(semicolon + 1).split(QLatin1Char('|'));
        if (rows() < 1 + captions.size())
            setRows(1 + int(captions.size()));
        if (cols() == 0)
            setCols(1);
        for (int r = 0; r < captions.size(); ++r)
            m_model->setText(1 + r, 0, captions[r]);
    }
}

int FlexGrid::defaultColWidthTwips() const {
    return kDefaultColWidthTwips;
}

int FlexGrid::colWidth(int col) const {
    checkCol(col);
    return m_colWidths[col] < 0 ? defaultColWidthTwips() : m_colWidths[col];
}

// A negative width restores the default and zero hides the column. Unlike colWidth, a column
// outside the grid is ignored instead of throwing.
void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols())
        return;
    m_colWidths[col] = twips < 0 ? -1 : twips;
    // The fixed column is the vertical header and gets its width there; the others are sections of
    // the horizontal header.
    if (col < fixedCols())
        applyHeaders();
    else
        applyColumnWidths();
}

void FlexGrid::setColAlignment(int col, Align align) {
    checkCol(col);
    m_model->setAlignment(col, align);
}

void FlexGrid::setRowHeightMin(int twips) {
    m_rowHeightMinTwips = qMax(0, twips);
    applyRowHeight();
}

// Rows take the larger of the set minimum and the font's height plus 6 pixels, so a small minimum
// never cuts the text. The caption row gets only the minimum and may be taller.
void FlexGrid::applyRowHeight() {
    const int minimum = twipsToPixels(m_rowHeightMinTwips);
    const int natural = fontMetrics().height() + 6;
    verticalHeader()->setDefaultSectionSize(qMax(minimum, natural));
    horizontalHeader()->setMinimumHeight(qMax(minimum, 0));
}

// Shows the fixed cells as the view's headers. A zero width for column 0 hides the vertical header
// altogether.
void FlexGrid::applyHeaders() {
    horizontalHeader()->setVisible(fixedRows() > 0);
    if (fixedCols() > 0) {
        const int width = twipsToPixels(colWidth(0));
        verticalHeader()->setFixedWidth(width);
        verticalHeader()->setVisible(width > 0);
    } else {
        verticalHeader()->setVisible(false);
    }
}

void FlexGrid::applyColumnWidths() {
    QHeaderView* header = horizontalHeader();
    for (int c = fixedCols(); c < cols(); ++c) {
        // Header sections leave out the fixed column: with one fixed, grid column 3 is section 2.
        const int section = c - fixedCols();
        const int pixels = twipsToPixels(colWidth(c));
        if (pixels <= 0) {
            header->setSectionHidden(section, true);
        } else {
            header->setSectionHidden(section, false);
            header->resizeSection(section, pixels);
        }
    }
    // Runs last, because it shares out the space that the chosen widths leave over.
    widenCutDates();
}

// Grows date columns into unused width until their texts fit. Only the header sections change, so
// colWidth still reports the chosen width and the next applyColumnWidths starts from it again.
void FlexGrid::widenCutDates() {
    // Only dates: the other widths are the screen's, and a long description may well be cut.
    static const QRegularExpression date(QStringLiteral(R"(^\s*\d{1,4}[/-]\d{1,2}[/-]\d{1,4})"));
    // Only the first 200 data rows are measured, which bounds the work on a long list.
    constexpr int sampled = 200;
    QHeaderView* header = horizontalHeader();
    const int rowHeader = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    // Room for the scroll bar is set aside even while it is hidden. With 600 pixels inside, a 60
    // pixel row header, a 16 pixel scroll bar and 500 pixels of sections, 24 are spare.
    int spare = contentsRect().width() - rowHeader - verticalScrollBar()->sizeHint().width() -
                header->length();
    if (spare <= 0)
        return;
    const QFontMetrics metrics = fontMetrics();
    const int lastRow = qMin(rows(), fixedRows() + sampled);
    for (int c = fixedCols(); c < cols() && spare > 0; ++c) {
        const int section = c - fixedCols();
        if (header->isSectionHidden(section))
            continue;
        int needed = 0;
        for (int r = fixedRows(); r < lastRow; ++r) {
            const QString& text = m_model->text(r, c);
            if (text.isEmpty())
                continue;
            // A single text that is not a date rules the column out: needed falls to 0 and the
            // growth below turns negative. Empty cells do not count against it.
            if (!date.match(text).hasMatch()) {
                needed = 0;
                break;
            }
            needed = qMax(needed, metrics.horizontalAdvance(text) + kCaptionPaddingPixels);
        }
        // Columns are served from left to right: one that needs 90 pixels and has 70 takes 15 if
        // only 15 are spare, and later ones get nothing.
        const int growth = qMin(needed - header->sectionSize(section), spare);
        if (growth > 0) {
            header->resizeSection(section, header->sectionSize(section) + growth);
            spare -= growth;
        }
    }
}

bool FlexGrid::viewportEvent(QEvent* event) {
    // A cell too narrow for its text shows the whole text when the pointer rests on it.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Over empty space the index is invalid and its text empty, which ends in hiding the tip.
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = visualRect(index);
        if (index.isValid() && !text.isEmpty() &&
            fontMetrics().horizontalAdvance(text) + 6 > cell.width())
            QToolTip::showText(help->globalPos(), text, viewport(), cell);
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}

// Draws the grid lines over the cells the base class has painted. Rows and columns are the view's
// here, counted from the first data cell.
void FlexGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const int rowCount = m_model->rowCount();
    const int colCount = m_model->columnCount();
    if (rowCount == 0 || colCount == 0)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour =
        QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    QPen pen(colour, 0); // width 0: cosmetic
    painter.setPen(pen);
    const QRect area = viewport()->rect();
    const int lastRow = rowCount - 1;
    const int lastCol = colCount - 1;
    // Lines end with the last row and column, so the empty space beyond the data stays blank.
    const int bottom = qMin(area.bottom(), rowViewportPosition(lastRow) + rowHeight(lastRow) - 1);
    const int right =
        qMin(area.right(), columnViewportPosition(lastCol) + columnWidth(lastCol) - 1);
    // Starting at the first visible row and breaking off below the area keeps painting independent
    // of the list's length. Both lookups give -1 when no cell is there.
    int firstRow = rowAt(area.top());
    int firstCol = columnAt(area.left());
    if (firstRow < 0 || firstCol < 0)
        return;
    for (int r = firstRow; r <= lastRow; ++r) {
        // The line takes the last pixel row of the cell, not the first of the next.
        const int y = rowViewportPosition(r) + rowHeight(r) - 1;
        if (y > area.bottom())
            break;
        if (!isRowHidden(r))
            painter.drawLine(area.left(), y, right, y);
    }
    for (int c = firstCol; c <= lastCol; ++c) {
        if (isColumnHidden(c))
            continue;
        const int x = columnViewportPosition(c) + columnWidth(c) - 1;
        if (x > area.right())
            break;
        painter.drawLine(x, area.top(), x, bottom);
    }
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    widenCutDates();
}

// Gives the cell's place relative to the grid widget, not its viewport, so an editor beside the
// grid only has to add the grid's own position. Throws for a cell outside the grid.
QRect FlexGrid::cellRectPixels(int row, int col) const {
    checkCell(row, col);
    // The headers' and the viewport's places are laid out by the view only when it gets to it:
    // not at all while the window has never been shown (a screen places its editor during its
    // load), and only after the next event when the shape or the fixed cells just changed. Lay
    // them out now from the grid's size and its columns and rows, so the place is right at once.
    auto* self = const_cast<FlexGrid*>(this);
    self->ensurePolished();
    self->updateGeometries();
    int x, width, y, height;
    if (col < fixedCols()) {
        const QHeaderView* header = verticalHeader();
        x = header->geometry().x();
        // A hidden header may keep its last size, so hidden counts as width 0 explicitly.
        width = header->isHidden() ? 0 : header->width();
    } else {
        const int section = col - fixedCols();
        // The view's positions are relative to the viewport and follow scrolling, so a cell
        // scrolled out of sight gives a place outside the visible area.
        x = viewport()->geometry().x() + columnViewportPosition(section);
        width = isColumnHidden(section) ? 0 : columnWidth(section);
    }
    if (row < fixedRows()) {
        const QHeaderView* header = horizontalHeader();
        y = header->geometry().y();
        height = header->isHidden() ? 0 : header->height();
    } else {
        const int section = row - fixedRows();
        y = viewport()->geometry().y() + rowViewportPosition(section);
        height = rowHeight(section);
    }
    return QRect(x, y, width, height);
}

QRect FlexGrid::cellRectTwips(int row, int col) const {
    return pixelsToTwips(cellRectPixels(row, col));
}

CellStyle FlexGrid::cellStyle(int row, int col) const {
    checkCell(row, col);
    return m_model->style(row, col);
}

void FlexGrid::setCellStyle(int row, int col, const CellStyle& style) {
    checkCell(row, col);
    m_model->setStyle(row, col, style);
}

// Changes one property of the current cell and writes the whole style back, so the others survive.
// cellStyle does the range check for the direct model call below.
void FlexGrid::setCellBackColor(const QColor& colour) {
    CellStyle s = cellStyle(m_row, m_col);
    s.back = colour;
    m_model->setStyle(m_row, m_col, s);
}

void FlexGrid::setCellForeColor(const QColor& colour) {
    CellStyle s = cellStyle(m_row, m_col);
    s.fore = colour;
    m_model->setStyle(m_row, m_col, s);
}

void FlexGrid::setCellFontBold(bool bold) {
    CellStyle s = cellStyle(m_row, m_col);
    s.bold = bold;
    m_model->setStyle(m_row, m_col, s);
}

void FlexGrid::clear() {
    m_model->clearTexts();
    // Starts again from the chosen widths, which takes back any widening done for dates.
    applyColumnWidths();
    syncViewCurrent(false);
}

// Appends a row and fills it from tab-separated text, starting at column 0: with a fixed column,
// the first piece lands there. Pieces beyond the last column are dropped.
void FlexGrid::addItem(const QString& text) {
    const int row = rows();
    // If this is the first data row, setRows also makes it the current one.
    setRows(row + 1);
    if (text.isEmpty())
        return;
    const QStringList cells = text.split(QLatin1Char('\t'));
    for (int c = 0; c < cells.size() && c < cols(); ++c)
        m_model->setText(row, c, cells[c]);
}

void FlexGrid::setRedraw(bool on) {
    m_redraw = on;
    setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

// Replaces the contents with a result, one data row for each record, placed after the fixed
// column. Returns false, with the grid untouched, only when the result is empty and the caller
// asked to keep it.
bool FlexGrid::bind(const db::Recordset& result, EmptyResult whenEmpty) {
    if (result.isEmpty() && whenEmpty == EmptyResult::KeepGrid)
        return false;
    const int fr = fixedRows();
    const int fc = fixedCols();
    const int newCols = fc + result.columnCount();
    // An empty result still gets one blank data row, so there is always a row for the current
    // cell.
    const int newRows = fr + qMax(1, result.recordCount());
    // Cells lie row after row in one list, so every row must add exactly newCols entries or all
    // later ones shift.
    QList<QString> cells;
    cells.reserve(qsizetype(newRows) * newCols);
    if (fr > 0) {
        // Captions the screen gave (its FormatString) stay: users read those, not the list's
        // column names, which show only where the screen gave none.
        const bool captioned = !m_formatString.isEmpty();
        // Captions are taken from the old model contents, so this has to happen before replaceAll.
        const int oldCols = cols();
        for (int c = 0; c < newCols; ++c) {
            if (captioned && c < oldCols)
                cells.append(m_model->text(0, c));
            else if (c >= fc)
                cells.append(result.columns().value(c - fc));
            else
                cells.append(QString());
        }
    }
    for (const QVariantList& record : result.rows()) {
        for (int i = 0; i < fc; ++i)
            cells.append(QString());
        // A record shorter than the column list is padded with empty texts.
        for (int i = 0; i < result.columnCount(); ++i)
            cells.append(i < record.size() ? cellText(record[i]) : QString());
    }
    // Fills in the blank row: with one fixed row and column and three result columns, the 4
    // caption cells grow to 2 x 4 = 8.
    if (result.isEmpty())
        cells.resize(qsizetype(newRows) * newCols);
    m_model->replaceAll(std::move(cells), newRows, newCols);
    m_colWidths.resize(newCols, -1);
    // The current cell goes to the first data cell and the view scrolls there, but RowColChange is
    // not emitted; a caller that follows the current row has to act on the return.
    m_row = fr;
    m_col = newCols > fc ? fc : 0;
    applyHeaders();
    applyColumnWidths();
    syncViewCurrent(true);
    return true;
}

// Pulls the current cell back inside after the grid has shrunk. With no rows or columns left it
// rests at 0, which checkCell then refuses.
void FlexGrid::clampCurrent() {
    if (m_row >= rows())
        m_row = qMax(0, rows() - 1);
    if (m_col >= cols())
        m_col = qMax(0, cols() - 1);
}

// Makes the view's current cell and selection follow m_row and m_col. Callers that only change the
// shape pass false, so the list does not jump.
void FlexGrid::syncViewCurrent(bool scroll) {
    if (m_row < fixedRows() || m_col < fixedCols() || m_row >= rows() || m_col >= cols()) {
        // A fixed cell is current (a loop colouring the caption row): the view has no current
        // cell then, so a click on any data cell afterwards is seen as a move.
        m_syncing = true;
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
        m_syncing = false;
        return;
    }
    const QModelIndex index = m_model->index(m_row - fixedRows(), m_col - fixedCols());
    // setCurrentIndex calls currentChanged before it returns; the flag marks that call as the
    // grid's own, not a move by the user.
    m_syncing = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
    if (scroll)
        scrollTo(index);
}

// Takes over moves made in the view by mouse or keyboard. View index 0, 0 becomes grid cell 1, 1
// when one row and one column are fixed.
void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid())
        return;
    const int row = current.row() + fixedRows();
    const int col = current.column() + fixedCols();
    if (row == m_row && col == m_col)
        return;
    m_row = row;
    m_col = col;
    emit RowColChange();
}

// Turns left-button events on the headers into Click and DblClick. The current cell does not move,
// so a handler still reads the row that was current before.
bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool onFixedCells =
        watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport();
    if (!onFixedCells ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
         type != QEvent::MouseButtonDblClick) ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QTableView::eventFilter(watched, event);

    // The same sequence as on a data cell: Click at the release of a press made here, DblClick
    // at the second press, and no Click at the release that ends the double-click.
    bool click = false;
    bool doubleClick = false;
    if (type == QEvent::MouseButtonPress) {
        // A new press also clears the double-click mark, in case the release that should have done
        // so never arrived here.
        m_fixedPressed = true;
        m_fixedDoubleClicked = false;
    } else if (type == QEvent::MouseButtonDblClick) {
        m_fixedPressed = true;
        m_fixedDoubleClicked = true;
        doubleClick = true;
    } else {
        // A release counts only after a press on the fixed cells, so dragging in from elsewhere
        // does not click.
        click = m_fixedPressed && !m_fixedDoubleClicked;
        m_fixedPressed = false;
        m_fixedDoubleClicked = false;
    }
    // A handler may close the window and take the grid with it.
    const QPointer<FlexGrid> alive(this);
    if (doubleClick)
        emit DblClick();
    else if (click)
        emit Click();
    // Once the grid is gone, neither its members nor the base class may be touched.
    if (!alive)
        return true;
    return QTableView::eventFilter(watched, event);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    // Enter and Space on a row do what the mouse does there, so every list that opens a row on
    // a double-click or picks one on a click can be worked by keyboard alone: Enter stands for
    // the double-click where the screen handles one, Space for the click.
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool space = key == Qt::Key_Space;
    // The keypad's Enter carries KeypadModifier, so that one is disregarded; Ctrl, Shift or Alt
    // leaves the key to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((enter || space) && plain && m_row >= fixedRows() && m_row < rows()) {
        const bool onDouble = isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::DblClick));
        const bool onClick = isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::Click));
        // With nobody connected to either signal, the key keeps its usual meaning in the view.
        if (onDouble || onClick) {
            // Accepted before the signal, and nothing of the grid is used after it, since a
            // handler may destroy the grid.
            event->accept();
            // Enter prefers DblClick and falls back to Click; Space prefers Click and falls back
            // to DblClick. With only Click connected, both keys emit Click.
            if (enter ? onDouble : !onClick)
                emit DblClick();
            else
                emit Click();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// Row heights follow a new font, but column widths measured from captions in setFormatString are
// not measured again.
void FlexGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_model->setBaseFont(font());
        applyRowHeight();
    }
}

} // namespace forms
