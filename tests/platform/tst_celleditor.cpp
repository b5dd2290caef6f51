/*
 * Exercises the text box that is laid over the current cell of a grid: where it sits, which text
 * it opens with and what Enter does. Typed keys pass the key rules first; Enter then hands the
 * text to the rule of the current column, and the rule, not the editor, writes it to the grid.
 * ChargeGrid sets up such rules and logs each commit, so the tests can compare the grid, the
 * editor and the log. Moving the grid's current cell does not move the editor by itself: a placing
 * call has to follow.
 */
#include "MessageRecorder.h"
#include "platform/db/Error.h"
#include "platform/forms/CellEditor.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Twips.h"

#include <QTest>
#include <memory>

using forms::CellEditor;
using forms::FlexGrid;
using forms::KeyRule;

namespace {

// A charge grid in a window, with its editor; the code column upper-cases, the quantity column
// takes digits only, and both write back and move on as a screen's rules would.
struct ChargeGrid {
    // Has to stay ahead of grid and txtEnter: members are initialised in the order they are
    // declared, and the grid takes the window as its parent.
    QWidget window;
    FlexGrid* grid = new FlexGrid(&window);
    CellEditor* txtEnter = new CellEditor(grid);
    QStringList committed; // "row,col=text" per Enter that reached a rule

    explicit ChargeGrid(bool shown = true) {
        window.resize(forms::twipsToPixels(9000), forms::twipsToPixels(4000));
        forms::setGeometryTwips(grid, 300, 600, 8400, 3000);
        grid->setFormatString("  | CODE |  ITEM DESCRIPTION | QUANTITY | AMOUNT");
        // Column widths in twips, in the order of the format string: column 1 is the code, 2 the
        // description, 3 the quantity and 4 the amount.
        const int widths[] = {10, 1000, 4500, 1200, 1300};
        for (int c = 0; c < 5; ++c)
            grid->setColWidth(c, widths[c]);
        grid->setRowHeightMin(315);
        // Row 1 gets a code and a description below; row 2 stays empty for the tests that type
        // into a blank cell.
        grid->setRows(3);
        grid->setTextMatrix(1, 1, "LIN001");
        grid->setTextMatrix(1, 2, "BED SHEET");
        // Makes the commit handler for one column. It writes to the row that is current when Enter
        // is pressed and logs the cell before moving on, so an entry such as "2,1=LIN002" names
        // the cell just written. The last call puts the editor on the next column and loads that
        // cell's text.
        auto writeAndMove = [this](int col) {
            return [this, col](const QString& text) {
                grid->setTextMatrix(grid->row(), col, text);
                committed << QString("%1,%2=%3").arg(grid->row()).arg(col).arg(text);
                grid->setCol(col + 1);
                txtEnter->placeOverCurrentCell();
            };
        };
        // Set for the editor as a whole. Column 1 brings no key rule of its own and still turns
        // lin002 into LIN002.
        txtEnter->setKeyRules(KeyRule::UpperCase);
        txtEnter->setColumnRule(1, {writeAndMove(1), {}, 0});
        // The last value caps the length at four characters. The 0 given for column 1 sets no cap,
        // as its six-character codes show.
        txtEnter->setColumnRule(3, {writeAndMove(3), KeyRule::DigitsOnly, 4});
        if (shown)
            window.show();
    }

    // Row and column must be set first, since the editor takes its place and its text from the
    // grid's current cell.
    void placeAt(int row, int col) {
        grid->setRow(row);
        grid->setCol(col);
        txtEnter->showOverCurrentCell();
    }
};

} // namespace

class tst_CellEditor : public QObject {
    Q_OBJECT
private slots:
    void opensWithCellText_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addRow("filled code cell") << 1 << 1 << "LIN001";
        QTest::addRow("description cell") << 1 << 2 << "BED SHEET";
        QTest::addRow("empty quantity cell") << 2 << 3 << "";
    }
    void opensWithCellText() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        ChargeGrid f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.placeAt(row, col);
        QCOMPARE(f.txtEnter->text(), text);
        QVERIFY(f.txtEnter->isVisible());
        // The test never sets this name, so the editor must give it to itself.
        QCOMPARE(f.txtEnter->objectName(), QString("txtEnter"));
        // top = grid top + cell top - 20, left = grid left + cell left, the cell's size (twips,
        // within the one pixel that rounding allows).
        const QRect editor = forms::geometryTwips(f.txtEnter);
        const QRect grid = forms::geometryTwips(f.grid);
        const int pixel = forms::pixelsToTwips(1);
        QVERIFY(qAbs(editor.y() - (grid.y() + f.grid->cellTop() - 20)) <= pixel);
        QVERIFY(qAbs(editor.x() - (grid.x() + f.grid->cellLeft())) <= pixel);
        QVERIFY(qAbs(editor.width() - f.grid->cellWidth()) <= pixel);
        QVERIFY(qAbs(editor.height() - f.grid->cellHeight()) <= pixel);
    }

    // A screen places the editor while it loads, before its window is first shown: the grid
    // must already report where its cells will be, so the editor opens on its cell.
    void placedBeforeTheWindowShows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addRow("first data cell") << 1 << 1;
        QTest::addRow("quantity cell of the second row") << 2 << 3;
    }
    void placedBeforeTheWindowShows() {
        QFETCH(int, row);
        QFETCH(int, col);
        // Built without showing the window, so the positions below come from a grid that has not
        // been on screen yet.
        ChargeGrid f(false);
        f.grid->setRow(row);
        f.grid->setCol(col);
        f.txtEnter->placeOverCurrentCell(10);
        const QRect before = f.txtEnter->geometry();
        // Kept to prove that showing the window shifts neither the cell nor the editor.
        const QRect cellBefore = f.grid->cellRectPixels(row, col);
        f.txtEnter->show();
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QCOMPARE(f.grid->cellRectPixels(row, col), cellBefore);
        QCOMPARE(f.txtEnter->geometry(), before);
        // Placing again with the same argument must change nothing, so the position worked out
        // before showing was already the final one.
        f.txtEnter->placeOverCurrentCell(10);
        QCOMPARE(f.txtEnter->geometry(), before);
    }

    void enterCommitsThroughColumnRule_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("committed");
        QTest::addRow("code column, letters as capitals") << 1 << "lin002"
                                                          << "LIN002" << QStringList{"2,1=LIN002"};
        // Dropping the letters from 1a2b345 leaves 12345, and the limit of four cuts that to 1234.
        QTest::addRow("quantity column, digits only and at most four")
            << 3 << "1a2b345"
            << "1234" << QStringList{"2,3=1234"};
        QTest::addRow("column without a rule ignores Enter") << 2 << "towel"
                                                             << "" << QStringList{};
    }
    void enterCommitsThroughColumnRule() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QStringList, committed);
        ChargeGrid f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Row 2 is empty, so the editor holds just what is typed; in a filled cell the keys would
        // be added after the existing text.
        f.placeAt(2, col);
        QTest::keyClicks(f.txtEnter, typed);
        QTest::keyClick(f.txtEnter, Qt::Key_Return);
        QCOMPARE(f.grid->textMatrix(2, col), cell);
        QCOMPARE(f.committed, committed);
        if (!committed.isEmpty()) { // the rule moved the editor on, with the next cell's text
            QCOMPARE(f.grid->col(), col + 1);
            QCOMPARE(f.txtEnter->text(), f.grid->textMatrix(2, col + 1));
        }
    }

    void movingDropsUncommittedText() {
        ChargeGrid f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.placeAt(1, 1);
        // Typing continues behind the text the editor opened with, which gives LIN001X9.
        QTest::keyClicks(f.txtEnter, "X9");
        QCOMPARE(f.txtEnter->text(), QString("LIN001X9"));
        f.grid->setCol(2);
        // Placing reloads the text from the grid, so X9 is gone without the column's rule having
        // run.
        f.txtEnter->placeOverCurrentCell();
        QCOMPARE(f.txtEnter->text(), QString("BED SHEET"));
        f.grid->setCol(1);
        f.txtEnter->placeOverCurrentCell();
        // Back on the first cell the stored code shows again: the dropped text was neither kept by
        // the editor nor written to the grid.
        QCOMPARE(f.txtEnter->text(), QString("LIN001"));
        QCOMPARE(f.grid->textMatrix(1, 1), QString("LIN001"));
        QVERIFY(f.committed.isEmpty());
    }

    void failingRuleIsReported() {
        // Created before the key press so that it collects the message the editor reports.
        testsupport::MessageRecorder messages;
        ChargeGrid f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Column 2 has no rule until now. This one throws while the key press is handled, and the
        // editor has to catch the error itself, as Qt does not support exceptions leaving an event
        // handler.
        f.txtEnter->setColumnRule(2, {[](const QString&) { throw db::Error("no such item"); }});
        f.placeAt(1, 2);
        QTest::keyClick(f.txtEnter, Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{"no such item"});
        // The editor goes on working.
        f.grid->setCol(1);
        f.txtEnter->placeOverCurrentCell();
        QTest::keyClick(f.txtEnter, Qt::Key_Return);
        // The rule of column 1 still runs after the failure and commits the unchanged code.
        QCOMPARE(f.committed, QStringList{"1,1=LIN001"});
    }
};

// Widgets need a full QApplication, which this macro creates and the GUI-less variant does not.
QTEST_MAIN(tst_CellEditor)
#include "tst_celleditor.moc"
