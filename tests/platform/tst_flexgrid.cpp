/*
 * Drives forms::FlexGrid through its own calls and checks the result both there and in the Qt
 * headers, model and viewport that show it. The grid counts its fixed rows and columns, while
 * model indexes and header sections start at the first data cell: with one of each fixed, model
 * index (2, 1) is the grid's row 3, column 2. The grid measures widths in twips and the header
 * sections in pixels, so the tests convert between the two. Tests with a _data function run once
 * for each row it adds, on a new grid each time.
 */
#include "platform/db/Recordset.h"
#include "platform/forms/Colours.h"
#include "platform/forms/Error.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Twips.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using forms::Align;
using forms::FlexGrid;

namespace {

// Alignments written as one character per column: G general, < left, ^ centre, > right.
QString alignments(const FlexGrid& grid) {
    // The switch has no default, so a value outside the four cases adds no character and the
    // string comes out shorter than cols(), which fails the comparison with the expected marks.
    QString marks;
    for (int c = 0; c < grid.cols(); ++c) {
        switch (grid.colAlignment(c)) {
        case Align::General:
            marks += u'G';
            break;
        case Align::Left:
            marks += u'<';
            break;
        case Align::Centre:
            marks += u'^';
            break;
        case Align::Right:
            marks += u'>';
            break;
        }
    }
    return marks;
}

// Reads through textMatrix, so the fixed cells are part of the result: entry 0 is the row header
// when one column is fixed, and row 0 gives the captions when one row is.
QStringList rowTexts(const FlexGrid& grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c)
        texts << grid.textMatrix(row, c);
    return texts;
}

// Two result rows chosen for their conversions to text: the null Station must show as an empty
// cell, 37.5 as "37.5" and the double 150.0 as "150", without a decimal part.
db::Recordset rooms() {
    return db::Recordset({"RoomID", "Station", "Rate"},
                         {{"101", "North", 37.5}, {"102", QVariant(), 150.0}});
}

} // namespace

class tst_FlexGrid : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this after each test function and each data row. The DPI that widthsInTwips sets
    // belongs to no single grid, so without the reset it would carry over into the tests that
    // follow.
    void cleanup() { forms::setLogicalDpi(0); }

    void formatString_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("aligns");

        // Captions are the pieces between the bars with their blanks kept, so the first is a
        // single blank and not an empty text. A piece without a mark gets the General alignment.
        QTest::addRow("leading blank caption of a fixed column")
            << " | Room # | Room Description | Station"
            << QStringList{" ", " Room # ", " Room Description ", " Station"} << "GGGG";
        // The mark counts although a blank stands before it, and only the mark is taken out: "
        // ^ItemCode " becomes " ItemCode " with both blanks left.
        QTest::addRow("centre mark after a blank")
            << " | ^ItemCode | Item Description | Unit Price "
            << QStringList{" ", " ItemCode ", " Item Description ", " Unit Price "} << "G^GG";
        QTest::addRow("left and centre marks")
            << "<Room # |^Transaction Date |<User Name|<Module |<Remarks"
            << QStringList{"Room # ", "Transaction Date ", "User Name", "Module ", "Remarks"}
            << "<^<<<";
        // Nothing stands before the bar, yet it still makes a column: two columns result, the
        // first with an empty caption and General alignment.
        QTest::addRow("right mark and empty caption")
            << "|>Amount" << QStringList{"", "Amount"} << "G>";
        QTest::addRow("two leading blanks kept")
            << "  | CODE |  ITEM DESCRIPTION | QUANTITY | AMOUNT"
            << QStringList{"  ", " CODE ", "  ITEM DESCRIPTION ", " QUANTITY ", " AMOUNT"}
            << "GGGGG";
    }
    void formatString() {
        QFETCH(QString, format);
        QFETCH(QStringList, captions);
        QFETCH(QString, aligns);
        FlexGrid grid;
        grid.setCols(12); // a wider grid shrinks to the captions
        grid.setFormatString(format);
        QCOMPARE(grid.cols(), captions.size());
        QCOMPARE(rowTexts(grid, 0), captions);
        QCOMPARE(alignments(grid), aligns);
        // Every caption gets room to show.
        for (int c = 1; c < grid.cols(); ++c)
            if (!captions[c].trimmed().isEmpty())
                QVERIFY(grid.colWidth(c) > 0);
    }

    // A twip is 1/1440 inch. At 96 DPI 1500 twips are 1500 * 96 / 1440 = 100 pixels, at 144 DPI
    // 150. Ten twips come to 0.67 of a pixel at 96 DPI and must still give 1, so a very narrow
    // column does not vanish.
    void widthsInTwips_data() {
        QTest::addColumn<qreal>("dpi");
        QTest::addColumn<int>("pixelsFor1500");
        QTest::addColumn<int>("pixelsFor10");
        QTest::addRow("96 DPI, 15 twips a pixel") << 96.0 << 100 << 1;
        QTest::addRow("144 DPI, 10 twips a pixel") << 144.0 << 150 << 1;
    }
    void widthsInTwips() {
        QFETCH(qreal, dpi);
        QFETCH(int, pixelsFor1500);
        QFETCH(int, pixelsFor10);
        forms::setLogicalDpi(dpi);
        FlexGrid grid;
        grid.setFormatString(" | CODE | DESCRIPTION | HIDDEN");
        // Column 0 is the fixed one, so its width shows as the width of the vertical header and
        // not as a section of the horizontal one.
        grid.setColWidth(0, 10);
        grid.setColWidth(1, 1500);
        grid.setColWidth(2, 4500);
        // Width 0 hides the column. Grid column 3 is the model's column 2, which is why
        // isColumnHidden is asked about 2 below.
        grid.setColWidth(3, 0);
        grid.setColWidth(9, 2500); // no such column: no error, no effect
        QCOMPARE(grid.cols(), 4);
        QCOMPARE(grid.colWidth(1), 1500);
        // Section 0 is grid column 1, the first one that is not fixed. Section 1 is grid column 2,
        // whose 4500 twips are three times 1500.
        QCOMPARE(grid.horizontalHeader()->sectionSize(0), pixelsFor1500);
        QCOMPARE(grid.horizontalHeader()->sectionSize(1), pixelsFor1500 * 3);
        QCOMPARE(grid.verticalHeader()->width(), pixelsFor10);
        QVERIFY(grid.isColumnHidden(2));
        // Widths outlive a bind for the columns that remain.
        grid.bind(rooms());
        QCOMPARE(grid.colWidth(1), 1500);
        QCOMPARE(grid.horizontalHeader()->sectionSize(0), pixelsFor1500);
    }

    // Captions the screen gave stay over the bound rows (a result column beyond them shows its
    // name); only a grid without captions shows the result's column names.
    void bindRecordset_data() {
        QTest::addColumn<int>("fixedCols");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        // Five captions meet one fixed and three result columns, so the grid shrinks to four
        // columns and " Remarks " goes. The fixed column takes no value from the result, and its
        // cells stay empty.
        QTest::addRow("fixed row-header column: from column 1")
            << 1 << " | Room # | Station | Rate | Remarks "
            << QStringList{" ", " Room # ", " Station ", " Rate "}
            << QStringList{"", "101", "North", "37.5"} << QStringList{"", "102", "", "150"};
        QTest::addRow("no fixed column: from column 0")
            << 0 << "Room #|Station|Rate" << QStringList{"Room #", "Station", "Rate"}
            << QStringList{"101", "North", "37.5"} << QStringList{"102", "", "150"};
        // The two captions cover the fixed column and RoomID. Columns 2 and 3 fall back to
        // "Station" and "Rate", the result's names without the blanks a caption would have.
        QTest::addRow("fewer captions than columns")
            << 1 << " | Room # " << QStringList{" ", " Room # ", "Station", "Rate"}
            << QStringList{"", "101", "North", "37.5"} << QStringList{"", "102", "", "150"};
        QTest::addRow("no captions: the result's names")
            << 1 << "" << QStringList{"", "RoomID", "Station", "Rate"}
            << QStringList{"", "101", "North", "37.5"} << QStringList{"", "102", "", "150"};
    }
    void bindRecordset() {
        QFETCH(int, fixedCols);
        QFETCH(QString, format);
        QFETCH(QStringList, header);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        FlexGrid grid;
        grid.setFixedCols(fixedCols);
        // An empty format is not passed on at all, so that row of data tests a grid that never had
        // captions.
        if (!format.isEmpty())
            grid.setFormatString(format);
        // Six rows with row 4 current are more than the result needs. The bind must cut the grid
        // to three rows, the captions and two rooms, and move the current cell, whose row is gone,
        // to the first data cell: row 1, column fixedCols.
        grid.setRows(6);
        grid.setRow(4);
        QVERIFY(grid.bind(rooms()));
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.cols(), fixedCols + 3);
        QCOMPARE(rowTexts(grid, 0), header);
        QCOMPARE(rowTexts(grid, 1), first);
        QCOMPARE(rowTexts(grid, 2), second);
        QCOMPARE(grid.row(), 1);
        QCOMPARE(grid.col(), fixedCols);
    }

    // A date column too narrow for its dates gets the width they need where the grid has
    // room; other columns keep the screen's width, which stays what ColWidth reads.
    void cutDatesWidenIntoFreeRoom() {
        FlexGrid grid;
        // The three visible columns take 600 twips each, which is 40 pixels at 96 DPI. That leaves
        // most of the 900 pixels free for the date column to grow into.
        grid.resize(900, 200);
        grid.setFormatString(" | Room # | Description | Discharge ");
        for (int col = 0; col < 4; ++col)
            grid.setColWidth(col, col == 0 ? 0 : 600);
        // The date arrives as text and not as a QDateTime. It lands in grid column 3, which is
        // header section 2; the description, just as badly cut, is section 1 and must keep its
        // width.
        grid.bind(
            db::Recordset({"RoomID", "Description", "Dcrdate"},
                          {{"101", "A very long room description", "12/28/2026 3:15:42 PM"}}));
        const QFontMetrics metrics = grid.fontMetrics();
        QHeaderView* header = grid.horizontalHeader();
        QVERIFY(header->sectionSize(2) >= metrics.horizontalAdvance("12/28/2026 3:15:42 PM"));
        QCOMPARE(header->sectionSize(1), forms::twipsToPixels(600));
        // The header section is wider by now, but the width read back is the one the screen set.
        QCOMPARE(grid.colWidth(3), 600);

        // The cut description shows whole where the pointer rests.
        grid.show();
        // The cell's rectangle and its global position are needed for the help event, so the
        // window has to be on screen and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QRect cell = grid.visualRect(grid.model()->index(0, 1));
        // Sent straight to the viewport, the event stands for a resting pointer without waiting
        // for Qt's hover delay. It needs the position twice, in viewport and in screen
        // coordinates.
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        grid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.viewport(), &help);
        QCOMPARE(QToolTip::text(), QString("A very long room description"));
        // The tool tip belongs to the whole application, so its text would still be there for a
        // later test.
        QToolTip::hideText();
    }

    void emptyResult_data() {
        QTest::addColumn<bool>("keepGrid");
        QTest::addRow("kept as it was when asked") << true;
        QTest::addRow("emptied to one blank row otherwise") << false;
    }
    void emptyResult() {
        QFETCH(bool, keepGrid);
        FlexGrid grid;
        grid.setFormatString(" | Room # | Station ");
        grid.bind(rooms());
        grid.setRow(2);
        // Binding put the current cell in the first data column, so row 2 now has its first data
        // cell coloured. Only a grid kept as it was may still show this colour.
        grid.setCellBackColor(forms::vbColor(0x00FF00FF));
        const db::Recordset none({"RoomID", "Station", "Rate"}, {});
        const bool bound = grid.bind(none, keepGrid ? FlexGrid::EmptyResult::KeepGrid
                                                    : FlexGrid::EmptyResult::Show);
        // The return value tells a screen whether the result was taken over: false means that the
        // grid was left alone.
        QCOMPARE(bound, !keepGrid);
        if (keepGrid) {
            QCOMPARE(grid.rows(), 3);
            QCOMPARE(rowTexts(grid, 2), (QStringList{"", "102", "", "150"}));
            QCOMPARE(grid.row(), 2);
            QCOMPARE(grid.cellBackColor(), QColor(255, 0, 255));
        } else {
            QCOMPARE(grid.rows(), 2);
            // The grid has three captions and four columns, so the last heading is the result's
            // own name, here as with a result that has rows.
            QCOMPARE(rowTexts(grid, 0), (QStringList{" ", " Room # ", " Station ", "Rate"}));
            QCOMPARE(rowTexts(grid, 1), (QStringList{"", "", "", ""}));
            QVERIFY(!grid.cellStyle(1, 1).back.isValid());
        }
    }

    void textMatrixAndCurrentCell() {
        FlexGrid grid;
        grid.setFormatString(" | CODE | QUANTITY | AMOUNT");
        grid.setRows(3);
        QSignalSpy moved(&grid, &FlexGrid::RowColChange);
        // Writing to a cell by its coordinates does not make it current and raises no event. The
        // two moves counted below come from setRow and setCol, one each.
        grid.setTextMatrix(2, 3, "150");
        grid.setRow(2);
        grid.setCol(3);
        QCOMPARE(moved.count(), 2);
        // text() and setText() work on the current cell, now (2, 3), the same cell that textMatrix
        // reaches by its coordinates.
        QCOMPARE(grid.text(), QString("150"));
        grid.setText("37.5");
        QCOMPARE(grid.textMatrix(2, 3), QString("37.5"));
        grid.setRow(2); // unchanged: no event
        QCOMPARE(moved.count(), 2);

        // Out of the grid: the original grid's run-time errors, the current cell unchanged.
        struct Case {
            std::function<void()> act;
            QString description;
        };
        // The grid has rows 0 to 2 and columns 0 to 3, so row 3 and column 4 are the first ones
        // outside. Moving the current cell and addressing a cell by its coordinates fail with
        // different descriptions.
        const QList<Case> errors = {
            {[&] { grid.setRow(3); }, "Invalid Row value"},
            {[&] { grid.setCol(-1); }, "Invalid Column value"},
            {[&] { grid.textMatrix(0, 4); }, "Subscript out of range"},
            {[&] { grid.setTextMatrix(5, 1, "x"); }, "Subscript out of range"},
        };
        for (const Case& c : errors) {
            try {
                c.act();
                QFAIL(qPrintable("no error for " + c.description));
            } catch (const forms::Error& e) {
                QCOMPARE(e.description(), c.description);
            }
        }
        QCOMPARE(grid.row(), 2);
        QCOMPARE(grid.col(), 3);

        // Cell colours of the current cell, a fixed one included (the caption row is coloured
        // like any other in some lists).
        grid.setRow(0);
        // Only the row was changed, so column 3 is still current and the colours go to cell (0,
        // 3). The low byte of the value is red and the third is blue: 0x00C0FFC0 gives (192, 255,
        // 192) and 0x000000FF is pure red.
        grid.setCellBackColor(forms::vbColor(0x00C0FFC0));
        grid.setCellForeColor(forms::vbColor(0x000000FF));
        grid.setCellFontBold(true);
        const forms::CellStyle caption = grid.cellStyle(0, 3);
        QCOMPARE(caption.back, QColor(192, 255, 192));
        QCOMPARE(caption.fore, QColor(255, 0, 0));
        QVERIFY(caption.bold);
        // The caption row is drawn by the header, so the colour has to be in the header data too.
        // Section 2 is grid column 3.
        QCOMPARE(
            grid.model()->headerData(2, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
            QColor(192, 255, 192));
    }

    void userClickMovesCurrentCell() {
        FlexGrid grid;
        grid.setFormatString(" | A | B | C");
        grid.setRows(4);
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy clicks(&grid, &FlexGrid::Click);
        QSignalSpy moved(&grid, &FlexGrid::RowColChange);
        const QModelIndex target = grid.model()->index(2, 1); // row 3, column 2
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(target).center());
        QCOMPARE(grid.row(), 3);
        QCOMPARE(grid.col(), 2);
        QCOMPARE(clicks.count(), 1);
        // One click reports the new row and column together in a single event, whereas setRow and
        // setCol raise one each.
        QCOMPARE(moved.count(), 1);
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(grid.row(), 2);
        // After code made the caption row current, a click on the cell that was current
        // before is a move again.
        grid.setRow(0);
        // Model index (1, 1) is grid cell (2, 2). A Qt view reports a change of its current index
        // only if the index differs, so a grid that went by this alone would miss a click on the
        // cell the view still held as current.
        const QModelIndex before = grid.model()->index(1, 1);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(before).center());
        QCOMPARE(grid.row(), 2);
        QCOMPARE(grid.col(), 2);
    }

    // The screens act on a click anywhere on the grid, its fixed cells included: a click there
    // raises the same events as on a data cell and leaves the current cell where it was.
    void fixedCellGestures_data() {
        QTest::addColumn<QString>("where"); // "caption", "row header", "data"
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("doubleClicks");
        QTest::addRow("click on the caption row") << "caption" << false << Qt::LeftButton << 1 << 0;
        // The second press of a double-click counts as DblClick and not as another Click, so one
        // of each is expected.
        QTest::addRow("double-click on the caption row")
            << "caption" << true << Qt::LeftButton << 1 << 1;
        QTest::addRow("right click on the caption row")
            << "caption" << false << Qt::RightButton << 0 << 0;
        QTest::addRow("click on the row-header column")
            << "row header" << false << Qt::LeftButton << 1 << 0;
        QTest::addRow("double-click on the row-header column")
            << "row header" << true << Qt::LeftButton << 1 << 1;
        QTest::addRow("double-click on a data cell, for comparison")
            << "data" << true << Qt::LeftButton << 1 << 1;
    }
    void fixedCellGestures() {
        QFETCH(QString, where);
        QFETCH(bool, doubleClick);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, clicks);
        QFETCH(int, doubleClicks);
        FlexGrid grid;
        grid.setFormatString(" | A | B | C");
        grid.setRows(4);
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The gestures below aim at row 3 and column 3. Starting from (2, 2) makes a moved cell
        // differ from one left alone in both row and column.
        grid.setRow(2);
        grid.setCol(2);
        // The headers are widgets of their own inside the grid. For a fixed cell the mouse events
        // must go to the header's viewport, with the point in that viewport's coordinates.
        QWidget* target = grid.viewport();
        QPoint point = grid.visualRect(grid.model()->index(2, 2)).center(); // row 3, column 3
        if (where == "caption") {
            QHeaderView* header = grid.horizontalHeader();
            target = header->viewport();
            point = QPoint(header->sectionViewportPosition(2) + header->sectionSize(2) / 2,
                           header->height() / 2);
        } else if (where == "row header") {
            QHeaderView* header = grid.verticalHeader();
            target = header->viewport();
            point = QPoint(header->width() / 2,
                           header->sectionViewportPosition(2) + header->sectionSize(2) / 2);
        }
        QSignalSpy clicked(&grid, &FlexGrid::Click);
        QSignalSpy doubleClicked(&grid, &FlexGrid::DblClick);
        // A double-click reaches a widget as a press and a release, then a double-click press
        // and its release.
        QTest::mouseClick(target, button, {}, point);
        if (doubleClick)
            QTest::mouseDClick(target, button, {}, point);
        QCOMPARE(clicked.count(), clicks);
        QCOMPARE(doubleClicked.count(), doubleClicks);
        QCOMPARE(grid.row(), where == "data" ? 3 : 2);
        QCOMPARE(grid.col(), where == "data" ? 3 : 2);
    }

    // Qt's own model tester watches every change the grid makes to its model and aborts at the
    // first index, count or signal that breaks the model contract (a view would mis-paint or
    // crash on it, long after the change that caused it).
    void modelKeepsQtsContract_data() {
        QTest::addColumn<int>("fixedRows");
        QTest::addColumn<int>("fixedCols");
        QTest::addRow("fixed row and column") << 1 << 1;
        QTest::addRow("fixed row only") << 1 << 0;
        QTest::addRow("fixed column only") << 0 << 1;
        QTest::addRow("nothing fixed") << 0 << 0;
    }
    // The tester is attached before the first change and ends the run by itself, so most steps
    // here need no check of their own: it is enough that they run. They go through the shapes
    // where row and column signals easily go wrong, above all down to nothing and up again.
    void modelKeepsQtsContract() {
        QFETCH(int, fixedRows);
        QFETCH(int, fixedCols);
        FlexGrid grid;
        QAbstractItemModelTester tester(grid.model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);

        grid.setFormatString(" | Room # | ^Station | >Rate ");
        grid.setFixedRows(fixedRows);
        grid.setFixedCols(fixedCols);
        grid.setRows(fixedRows);
        grid.addItem("A\t101\tNorth\t37.5");
        grid.setRows(6);
        // Writes each cell, fixed ones included, so that changes to header data and to data cells
        // are both signalled.
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c)
                grid.setTextMatrix(r, c, QStringLiteral("%1/%2").arg(r).arg(c));
        grid.setColAlignment(0, Align::Right);
        grid.setColAlignment(3, Align::Centre);
        // With a row and a column fixed, the three styled cells are a caption, a row header and a
        // data cell; with nothing fixed all of them are data cells. The empty style then takes the
        // last one back.
        grid.setCellStyle(0, 1, {forms::vbColor(0x000000FF), {}, true});
        grid.setCellStyle(3, 0, {{}, forms::vbColor(0x00FF0000), false});
        grid.setCellStyle(4, 2, {forms::vbColor(0x0000FF00), forms::vbColor(0x00FFFFFF), true});
        grid.setCellStyle(4, 2, {});
        // Makes the last row and the last column current, so that the shrinking below removes the
        // current cell itself.
        grid.setRow(5);
        grid.setCol(3);
        grid.setRows(fixedRows); // no data rows left, the captions stay
        grid.setRows(3);
        grid.setCols(fixedCols); // no data columns left
        grid.setCols(5);

        QVERIFY(grid.bind(rooms()));
        QVERIFY(grid.bind(rooms())); // the same shape again
        // The refused bind must leave the grid at three result columns; the next one, with the
        // same empty result, then cuts it down to a single column.
        QVERIFY(!grid.bind(db::Recordset({"RoomID"}, {}), FlexGrid::EmptyResult::KeepGrid));
        QVERIFY(grid.bind(db::Recordset({"RoomID"}, {})));
        grid.clear();
        grid.bind(rooms());
        // On a filled grid this turns the caption row and the row-header column into data and
        // back, so the model gains and loses a row and a column without any change to the grid's
        // own size.
        grid.setFixedRows(0);
        grid.setFixedCols(0);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        grid.clear();
        // With one row and one column fixed, a grid of one by one has no data cell left.
        grid.setRows(1);
        grid.setCols(1);
    }
};

QTEST_MAIN(tst_FlexGrid)
#include "tst_flexgrid.moc"
