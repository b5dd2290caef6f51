// The demonstration window of the forms toolkit: a charge grid with its floating editor, as a
// screen builds it. Set CORVALE_DEMO_PNG to a file name to keep a picture of it.
#include "platform/db/Recordset.h"
#include "platform/forms/CellEditor.h"
#include "platform/forms/Colours.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Twips.h"

#include <QLabel>
#include <QTest>

class tst_FormsDemo : public QObject {
    Q_OBJECT
private slots:
    void chargeGridWithEditor() {
        QWidget window;
        window.setWindowTitle("Corvale");
        // A twip is 1/1440 inch, so the window is about 6.5 by 2.9 inches.
        forms::resizeTwips(&window, 9300, 4200);
        auto* band = new QLabel("  Charge Linen / Supplies", &window);
        // A label doesn't fill its background by default, so without this the band colour set in
        // the palette would not be painted.
        band->setAutoFillBackground(true);
        QPalette palette = band->palette();
        palette.setColor(QPalette::Window, forms::vbColor(0x009C6110));
        palette.setColor(QPalette::WindowText, Qt::white);
        band->setPalette(palette);
        forms::setGeometryTwips(band, 0, 0, 9300, 420);

        // The window owns the grid through its parent, so nothing here is deleted by hand.
        auto* flgQuery = new forms::FlexGrid(&window);
        flgQuery->setObjectName("flgQuery");
        forms::setGeometryTwips(flgQuery, 120, 600, 9000, 3300);
        flgQuery->setFixedCols(1);
        // Four fields fill columns 1 to 4, after the fixed column 0. The last record is blank and
        // serves as the line for new input.
        flgQuery->bind(db::Recordset({"itemid", "Description", "Quantity", "Amount"},
                                     {{"LIN001", "BED SHEET", "3", 37.5},
                                      {"LIN014", "PILLOW CASE", "1", 1000.0},
                                      {"", "", "", ""}}));
        flgQuery->setFormatString("  | CODE |  ITEM DESCRIPTION | QUANTITY | AMOUNT");
        // Five widths for four fields: the first is for the narrow fixed column, which also has
        // the blank first heading.
        const int widths[] = {10, 1000, 4500, 1200, 1300};
        for (int c = 0; c < 5; ++c)
            flgQuery->setColWidth(c, widths[c]);
        flgQuery->setColAlignment(3, forms::Align::Right);
        flgQuery->setRowHeightMin(315);
        flgQuery->setRow(2);
        // Cell colours and font apply to the current cell, so the column is moved along row 2.
        // Starting at 1 leaves the fixed column unmarked.
        for (int c = 1; c < 5; ++c) { // the way a flagged line is shown
            flgQuery->setCol(c);
            flgQuery->setCellBackColor(forms::vbColor(0x00C0FFC0));
            // Visual Basic colours keep red in the low byte, so this is pure red, not blue.
            flgQuery->setCellForeColor(forms::vbColor(0x000000FF));
            flgQuery->setCellFontBold(true);
        }

        auto* txtEnter = new forms::CellEditor(flgQuery);
        txtEnter->setKeyRules(forms::KeyRule::UpperCase);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The editor opens over the current cell, so row and column have to be set before it is
        // shown.
        flgQuery->setRow(3);
        flgQuery->setCol(1);
        txtEnter->showOverCurrentCell(10);
        QTest::keyClicks(txtEnter, "lin02");
        QCOMPARE(txtEnter->text(), QString("LIN02"));
        QVERIFY(txtEnter->isVisible());
        // The editor covers the current cell of the grid.
        const QRect cell = flgQuery->cellRectPixels(3, 1).translated(flgQuery->pos());
        // The cell rectangle is relative to the grid, so it was shifted by the grid's position to
        // compare it with the editor. Overlap is enough; borders may make the edges differ.
        QVERIFY(txtEnter->geometry().intersects(cell));

        const QString picture = qEnvironmentVariable("CORVALE_DEMO_PNG");
        // A picture that can't be written fails the test.
        if (!picture.isEmpty())
            QVERIFY(window.grab().save(picture));
    }
};

QTEST_MAIN(tst_FormsDemo)
#include "tst_formsdemo.moc"
