/*
 * Checks the report engine from the text of a definition to printed pages. ReportDefinition reads
 * the definition, bindParameters prepares the caller's values, layout or render turns rows into a
 * ReportDocument, and toPlainText flattens that for comparison: tabs between cells, newlines
 * between lines, form feeds between pages. ReportLayout does the same work in slices, over rows
 * given at once or over chunks read by key, and the viewer runs it while its window is in use.
 * Tests that need a database make their own temporary directory, so they share no rows.
 */
#include "TempDataDir.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportOutput.h"
#include "platform/reports/ReportRenderer.h"
#include "platform/reports/ReportViewerWidget.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using reports::ReportDefinition;
using reports::ReportDocument;

namespace {

// REPORT_FIXTURES comes from the build as a string literal, which is what lets it join the file
// name inside QStringLiteral.
const QString Sample = QStringLiteral(REPORT_FIXTURES "/ChargesByStation.rpt");

const reports::ReportTexts HospitalTexts = {{"CompanyName", "St. Example General Hospital"},
                                            {"CompanyAddress", "12 Sample Road, Testville"}};

// A definition with the given parameter fields (all text, default "d1", "d2", ...) whose data
// source is a procedure receiving every field in order.
QString probeDefinition(int fields) {
    QString text = "[Report]\nTitle = Probe\n[Parameters]\n";
    QStringList args;
    for (int i = 1; i <= fields; ++i) {
        // One arg() call replaces both %1 marks, so for two fields the lines read "P1 | Text | d1"
        // and "P2 | Text | d2", and the call becomes sp_ReportProbe({P1}, {P2}). With no fields
        // the argument list is empty.
        text += QStringLiteral("Param = P%1 | Text | d%1\n").arg(i);
        args << QStringLiteral("{P%1}").arg(i);
    }
    text += "[Source]\nCall = CORVALE..sp_ReportProbe(" + args.join(", ") + ")\n";
    text += "[Columns]\nColumn = Value | Value\n";
    return text;
}

// Fills a table whose rows each test one thing: Ward B comes first although groups print in key
// order, one name is too long for its column, one row lies in the last second of March and one in
// April. Amounts are whole cents, so 15050 prints as 150.50.
void createSampleTable(db::Connection& c) {
    c.execute("CREATE TABLE CORVALE..tbReportSample (Station TEXT, RoomID TEXT, Patient TEXT, "
              "TransDate TEXT, AmountCents INTEGER, Quantity INTEGER)");
    const QList<QVariantList> rows = {
        {"Ward B", "201", "Reyes, Ana", "2024-03-04 09:15:00", 15050, 2},
        {"Ward A", "101", "O'Brien, Liam", "2024-03-01 08:00:00", 3700, 1},
        {"Ward A", "102", "Santos, Maria Clara Josefina de los Angeles Villanueva",
         "2024-03-02 10:30:00", 12345, 3},
        {"Ward B", "202", "Cruz, Ben", "2024-03-31 23:59:59", 100, 1},
        {"Ward A", "101", "O'Brien, Liam", "2024-04-01 08:00:00", 99999, 9}, // outside March
    };
    for (const QVariantList& r : rows)
        c.execute("INSERT INTO CORVALE..tbReportSample VALUES (?, ?, ?, ?, ?, ?)", r);
}

// Takes the whole way from definition file to text: load, bind the values, run the source, lay out
// the pages, flatten them. Fewer values than parameters leave the remaining parameters at their
// defaults.
QString renderSample(db::Connection& c, const QVariantList& values) {
    return reports::toPlainText(
        reports::render(ReportDefinition::load(Sample), values, HospitalTexts, c));
}

} // namespace

// Qt Test runs these slots in the order of their declaration and pairs each _data slot with the
// test of the same name, so a new table of cases must follow that naming.
class tst_Reports : public QObject {
    Q_OBJECT

private slots:
    void valuesToFields_data();
    void valuesToFields();
    void dateValues_data();
    void dateValues();
    void malformedDefinition_data();
    void malformedDefinition();
    void missingFile();
    void documentedExampleParses();
    void renderedContent();
    void valuesAreBoundNotSubstituted();
    void pagesAndGroupTree();
    void layoutInSlices();
    void chunkedRead();
    void definitionDoesNotFitData();
    void cellFormats_data();
    void cellFormats();
    void directPrintWithoutPrinter();
    void pdfExport();
    void printedPages_data();
    void printedPages();
    void viewer();
    void viewerThatGrowsShowsTheTopOfThePage();
    void viewerLaysOutWhileShowing();
};

void tst_Reports::valuesToFields_data() {
    QTest::addColumn<int>("fields");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("received");

    QTest::addRow("three values for two fields: the third is ignored")
        << 2 << QStringList{"v1", "v2", "v3"} << QStringList{"v1", "v2"};
    QTest::addRow("two values for three fields: the third keeps its default")
        << 3 << QStringList{"v1", "v2"} << QStringList{"v1", "v2", "d3"};
    QTest::addRow("empty list: every field keeps its default")
        << 3 << QStringList{} << QStringList{"d1", "d2", "d3"};
    // Only a missing value falls back to the default. An empty text that was passed is handed on
    // as empty and does not become d1.
    QTest::addRow("an empty value is a value") << 2 << QStringList{""} << QStringList{"", "d2"};
    QTest::addRow("no fields") << 0 << QStringList{"v1"} << QStringList{};
}

void tst_Reports::valuesToFields() {
    QFETCH(int, fields);
    QFETCH(QStringList, values);
    QFETCH(QStringList, received);

    testsupport::TempDataDir dir;
    // Starts with a text no row expects. Otherwise a procedure that was never called would look
    // like one called without arguments, which is what "no fields" expects.
    QStringList got{"not called"};
    // The procedure is registered with this directory only and captures got by reference, so it
    // has to be called while this test is still running, as render does.
    dir->procedures().add(
        "CORVALE..sp_ReportProbe",
        [&](db::Connection&, const db::ProcedureArgs& args) {
            got = args.values();
            return db::Recordset({"Value"}, {{"row one"}});
        },
        false);

    const ReportDefinition def = ReportDefinition::parse(probeDefinition(fields), "Probe.rpt");
    const QString text =
        reports::toPlainText(reports::render(def, values, HospitalTexts, dir.connection()));
    // The arguments show what the source received; the row below shows that what it returned
    // reached the page.
    QCOMPARE(got, received);
    QVERIFY(text.contains("row one"));
}

void tst_Reports::dateValues_data() {
    QTest::addColumn<QVariant>("value");
    // The two forms differ on purpose: SQL gets year-month-day, while the page shows
    // month/day/year.
    QTest::addColumn<QString>("bound"); // what a SELECT receives
    QTest::addColumn<QString>("shown"); // what the header shows

    QTest::addRow("month-first text") << QVariant("03/05/2024") << "2024-03-05"
                                      << "03/05/2024";
    QTest::addRow("one-digit day and month") << QVariant("3/5/2024") << "2024-03-05"
                                             << "03/05/2024";
    QTest::addRow("ISO text") << QVariant("2024-03-05") << "2024-03-05"
                              << "03/05/2024";
    QTest::addRow("a date-time value")
        << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30))) << "2024-03-05"
        << "03/05/2024";
    QTest::addRow("text with a time") << QVariant("3/5/2024 2:30:00 PM") << "2024-03-05"
                                      << "03/05/2024";
    // QString() is a null string and "" is not. The test compares isNull() as well as the text, so
    // an empty date has to reach SQL as NULL and not as empty text.
    QTest::addRow("empty: NULL") << QVariant("") << QString() << "";
}

void tst_Reports::dateValues() {
    QFETCH(QVariant, value);
    QFETCH(QString, bound);
    QFETCH(QString, shown);

    const ReportDefinition def = ReportDefinition::parse(
        "[Report]\nTitle = D\n[Parameters]\nParam = Day | Date | Today\n"
        "[Source]\nSelect = SELECT {Day} AS Day\n[Columns]\nColumn = Day | Day\n",
        "Dates.rpt");
    // Binds without running the source, so all three forms of one value can be looked at:
    // sqlValue, display and callValue.
    const QList<reports::ParameterValue> p = reports::bindParameters(def, {value});
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].sqlValue.isNull(), bound.isNull());
    QCOMPARE(p[0].sqlValue.toString(), bound);
    QCOMPARE(p[0].display, shown);
    if (!shown.isEmpty())
        QCOMPARE(p[0].callValue, shown); // procedures get the month-first form

    // No value is given, so the default Today applies. The third argument sets which day that is;
    // with a fixed leap day the test does not depend on the date it runs.
    const QList<reports::ParameterValue> defaults =
        reports::bindParameters(def, {}, QDate(2024, 2, 29));
    QCOMPARE(defaults[0].sqlValue.toString(), QString("2024-02-29"));

    // Month 13 and day 45 fit neither order of day and month. The message has to name the file,
    // the parameter and the value, so that the user can tell which entry was wrong.
    try {
        reports::bindParameters(def, {QVariant("13/45/2024")});
        QFAIL("an impossible date was accepted");
    } catch (const reports::Error& e) {
        QVERIFY2(e.description().contains("Dates.rpt") && e.description().contains("13/45/2024") &&
                     e.description().contains("Day"),
                 qPrintable(e.description()));
    }
}

void tst_Reports::malformedDefinition_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // part of the description, after the file name

    const QString head = "[Report]\nTitle = T\n";
    const QString source = "[Source]\nSelect = SELECT 1 AS A\n";
    const QString columns = "[Columns]\nColumn = A | A\n";
    QTest::addRow("unknown section") << head + "[Colums]\n"
                                     << "line 3: unknown section [Colums]";
    QTest::addRow("entry without =") << head + source + columns + "Column A\n"
                                     << "line 7: expected \"Key = value\"";
    QTest::addRow("unknown key") << head + "Titel = X\n" + source + columns
                                 << "line 3: unknown entry \"Titel\"";
    QTest::addRow("width not a number") << head + source + "[Columns]\nColumn = A | A | wide\n"
                                        << "line 6: the width \"wide\"";
    QTest::addRow("unknown parameter in SELECT")
        << head + "[Source]\nSelect = SELECT 1 AS A WHERE 1 = {Nope}\n" + columns
        << "line 4: {Nope} is not a parameter";
    // A bare question mark would be taken for a placeholder without a parameter behind it, so
    // parameters may be written only as {Name}.
    QTest::addRow("question mark in SELECT")
        << head + "[Source]\nSelect = SELECT ? AS A\n" + columns
        << "line 4: write parameters as {Name}";
    QTest::addRow("malformed call") << head + "[Source]\nCall = sp_NoDatabase(1)\n" + columns
                                    << "line 4: expected \"DB..sp_Name(arguments)\"";
    QTest::addRow("total of a text column") << head + source + columns + "[Totals]\nSum = A\n"
                                            << "line 8: the column \"A\" is not Money";
    // What is missing as a whole belongs to no line, so these messages carry no line number.
    QTest::addRow("no title") << "[Report]\n" + source + columns << "has no Title";
    QTest::addRow("no data source") << head + columns << "has no Call or Select";
    QTest::addRow("no columns") << head + source << "has no Column";
    // An indented line continues the entry above it, as a long Select does; on the first line
    // there is no entry to continue.
    QTest::addRow("indented first line") << "  Title = T\n"
                                         << "line 1: an indented line continues nothing";
    QTest::addRow("key of a call") << head + "[Source]\nCall = CORVALE..sp_X()\nKey = A\n" + columns
                                   << "a Key orders the rows of a Select";
    // A key must be a plain field name, so text that carries SQL of its own is refused while the
    // definition is read, before any query is made.
    QTest::addRow("key not a plain name")
        << head + source + "Key = A; DROP TABLE x\n" + columns
        << "line 5: a Key names a field of the rows, not \"A; DROP TABLE x\"";
    QTest::addRow("key of unknown order") << head + source + "Key = A | Newest\n" + columns
                                          << "line 5: a Key's order must be Ascending";
    // Keyed rows are laid out in the order they are read, so a definition with groups must also
    // say that the groups are not sorted.
    QTest::addRow("key with sorted groups")
        << head + source + "Key = A\n" + columns + "[Groups]\nGroup = A\n"
        << "its groups need SortGroups = No";
}

void tst_Reports::malformedDefinition() {
    QFETCH(QString, text);
    QFETCH(QString, expected);

    // Goes through a real file, not parse(), because the message must also carry the full path the
    // definition was loaded from.
    QTemporaryDir dir;
    const QString path = dir.filePath("Broken.rpt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    // Closing writes out what is still buffered; without it load could find the file empty or cut
    // short.
    file.close();
    try {
        ReportDefinition::load(path);
        QFAIL("a malformed definition was accepted");
    } catch (const reports::Error& e) {
        QVERIFY2(e.description().contains(path), qPrintable(e.description()));
        QVERIFY2(e.description().contains(expected), qPrintable(e.description()));
    }
}

void tst_Reports::missingFile() {
    const QString path = QStringLiteral(REPORT_FIXTURES "/NoSuchReport.rpt");
    try {
        ReportDefinition::load(path);
        QFAIL("a missing file was accepted");
    } catch (const db::Error& e) { // reaches the general error rule like any database failure
        QCOMPARE(e.description(), "Report file " + path + " was not found.");
    }
}

// The format's README carries a full example; it must stay a definition the engine accepts.
void tst_Reports::documentedExampleParses() {
    QFile readme(QStringLiteral(REPORT_README));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The 4 skips the three backticks and the newline, so start is the # that opens the example.
    // If nothing is found, indexOf gives -1 and start becomes 3, which the check below refuses.
    const qsizetype start = text.indexOf("```\n#") + 4;
    const qsizetype end = text.indexOf("```", start);
    QVERIFY(start > 4 && end > start);
    const ReportDefinition def = ReportDefinition::parse(text.mid(start, end - start), "README.md");
    QCOMPARE(def.title, QString("Extra Linen Income"));
    QCOMPARE(def.parameters.size(), 2);
    // These are positions in def.parameters, in the order the SELECT uses them: first parameter,
    // then second.
    QCOMPARE(def.source.sqlParameters, (QList<int>{0, 1}));
    QCOMPARE(def.columns.size(), 3);
    QCOMPARE(def.groups.size(), 1);
    QCOMPARE(def.totals.size(), 2);
    QCOMPARE(def.header.size(), 5);
    QVERIFY(def.header[4].sameLine);

    // Its data source runs on a real data directory; day groups come out in date order across a
    // year's end although the list returns days month first.
    testsupport::TempDataDir dir;
    // January is inserted first, and month-first text would also sort 01/05/2025 before
    // 12/30/2024. December can lead only if the groups follow the real dates.
    const QList<QVariantList> lines = {{"2025-01-05 10:00:00", "Towel", 2, 5000},
                                       {"2024-12-30 09:00:00", "Towel", 1, 2500},
                                       {"2024-12-30 11:00:00", "Blanket", 1, 12000}};
    for (const QVariantList& l : lines)
        dir->execute(
            "INSERT INTO BILLING..tbBillDailyBill (RefNum, IDNum, ItemID, Description, Quantity, "
            "Amount, "
            "UserID, Source, TransDate) VALUES ('C00001Z', 'A1', 'X', ?, ?, ?, 'U1', 'L', ?)",
            {l[1], l[2], l[3], l[0]});
    // The period runs over the turn of the year and takes in all three lines.
    const QString out = reports::toPlainText(reports::render(
        def, QStringList{"12/01/2024", "01/31/2025"}, HospitalTexts, dir.connection()));
    const qsizetype december = out.indexOf("Charged on 12/30/2024");
    const qsizetype january = out.indexOf("Charged on 01/05/2025");
    QVERIFY2(december > 0 && january > december, qPrintable(out));
    QVERIFY(out.contains("Blanket\t1\t120.00"));
    // 3 is the number of lines, not the quantity, which would be 2 + 1 + 1 = 4. The amounts are in
    // cents and already cover the whole line: 5000 + 2500 + 12000 = 19500, printed as 195.00.
    QVERIFY(out.contains("Grand Total\n3\t195.00"));
}

void tst_Reports::renderedContent() {
    testsupport::TempDataDir dir;
    createSampleTable(dir.connection());
    const QString text = renderSample(dir.connection(), {"03/01/2024", "03/31/2024"});
    // Whole lines are compared below, so a stray cell or blank in a line fails the test where a
    // search inside the text would not.
    const QStringList lines = text.split('\n');

    QVERIFY2(lines.contains("St. Example General Hospital"), qPrintable(text));
    QVERIFY(lines.contains("12 Sample Road, Testville"));
    QVERIFY(lines.contains("Linen Charges by Station"));
    QVERIFY(lines.contains("From 03/01/2024 to 03/31/2024"));
    QVERIFY(lines.contains("Room\tPatient\tDate\tQty\tAmount"));
    // A long name wraps inside its column; the rest of the row stays on its first line.
    const qsizetype wrapped = lines.indexOf(QRegularExpression("^102\t.*"));
    QVERIFY2(wrapped > 0, qPrintable(text));
    const QStringList first = lines[wrapped].split('\t');
    QCOMPARE(first.size(), 5);
    // Puts the wrapped name together again from the first line's cell and the line after it. Where
    // the break falls depends on the fonts, so the test does not fix it.
    QCOMPARE(first[0] + " " + first[1] + " " + lines[wrapped + 1],
             QString("102 Santos, Maria Clara Josefina de los Angeles Villanueva"));
    QCOMPARE(first.mid(2), (QStringList{"03/02/2024", "3", "123.45"}));
    QStringList body = lines;
    // Takes both lines of the wrapped row out, so that the rest can be compared as one block
    // without knowing where the name breaks.
    body.remove(wrapped, 2);

    // Groups in key order, rows in the source's order, money formatted, period ends included.
    const QStringList expected = {
        "Station: Ward A",
        "101\tO'Brien, Liam\t03/01/2024\t1\t37.00",
        "Total for Ward A",
        "2\t4\t160.45",
        "Station: Ward B",
        "201\tReyes, Ana\t03/04/2024\t2\t150.50",
        "202\tCruz, Ben\t03/31/2024\t1\t1.00",
        "Total for Ward B",
        "2\t3\t151.50",
        "Grand Total",
        "4\t7\t311.95",
    };
    // The block starts at the first group heading. Its totals are rows, quantity and amount: Ward
    // A has 2 rows, 1 + 3 = 4 pieces and 37.00 + 123.45 = 160.45, still counting the row removed
    // above. With Ward B's 2, 3 and 151.50 the grand total is 4, 7 and 311.95.
    const qsizetype start = body.indexOf(expected.first());
    QVERIFY2(start >= 0, qPrintable(text));
    QCOMPARE(body.mid(start, expected.size()), expected);
    QVERIFY(!text.contains("999.99")); // the April row is outside the period
    // The page foot is the last line of the text, with the print time on the left and the page
    // number after a tab.
    QVERIFY(lines.last().endsWith("\tPage 1 of 1"));
    QVERIFY(lines.last().startsWith("Printed "));
}

void tst_Reports::valuesAreBoundNotSubstituted() {
    testsupport::TempDataDir dir;
    createSampleTable(dir.connection());
    // A quote in a value would break SQL text built from it; bound, it is just a name.
    const QString text =
        renderSample(dir.connection(), {"01/01/2024", "12/31/2024", "O'Brien, Liam"});
    QVERIFY2(text.contains("101\tO'Brien, Liam\t03/01/2024\t1\t37.00"), qPrintable(text));
    QVERIFY(text.contains("101\tO'Brien, Liam\t04/01/2024\t9\t999.99"));
    QVERIFY(!text.contains("Reyes"));
    // Both of this patient's rows fall in the wider period: 1 + 9 = 10 pieces and 37.00 + 999.99 =
    // 1,036.99.
    QVERIFY(text.contains("Grand Total\n2\t10\t1,036.99"));

    const QString none =
        renderSample(dir.connection(), {"01/01/2024", "12/31/2024", "x' OR '1'='1"});
    // Pasted into the SQL, this value would make the condition true for other rows. Bound, it is a
    // name nobody has, and a report without rows prints a notice and no totals.
    QVERIFY2(none.contains("No records to show."), qPrintable(none));
    QVERIFY(!none.contains("Grand Total"));
}

void tst_Reports::pagesAndGroupTree() {
    db::Recordset rows({"Station", "RoomID", "Patient", "TransDate", "Amount", "Quantity"}, {});
    QList<QVariantList> data;
    // Rows 0 to 199 are Ward A and the other 100 are Ward B, enough for Ward A to run over a page
    // end. The rows are built by hand, so no database is involved.
    for (int i = 0; i < 300; ++i)
        data.append({i < 200 ? "Ward A" : "Ward B", QString::number(100 + i),
                     "Patient " + QString::number(i), "2024-03-01", "1.00", 1});
    rows = db::Recordset(rows.columns(), data);
    const ReportDefinition def = ReportDefinition::load(Sample);
    const ReportDocument doc =
        reports::layout(def, reports::bindParameters(def, {}), HospitalTexts, rows);

    QVERIFY(doc.pageCount() >= 4);
    const QStringList pages = reports::toPlainText(doc).split('\f');
    // toPlainText puts a form feed between pages, so the parts must be as many as the pages.
    QCOMPARE(pages.size(), doc.pageCount());
    for (int p = 0; p < pages.size(); ++p) {
        // Every page carries the hospital, the captions and its number.
        QVERIFY(pages[p].contains("St. Example General Hospital"));
        QVERIFY(pages[p].contains("Room\tPatient\tDate\tQty\tAmount"));
        QVERIFY(pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(doc.pageCount())));
    }
    // A group cut by a page end repeats its heading on the next page with this mark.
    QVERIFY(pages[1].contains("Station: Ward A (continued)"));
    QVERIFY(pages.last().contains("Grand Total\n300\t300\t300.00"));

    QCOMPARE(doc.groups.size(), 2);
    QCOMPARE(doc.groups[0].text, QString("Station: Ward A"));
    // Group pages count from 0, unlike the printed page numbers, which count from 1.
    QCOMPARE(doc.groups[0].page, 0);
    QCOMPARE(doc.groups[1].text, QString("Station: Ward B"));
    // The newlines on both sides rule out a heading marked (continued): the tree must point to the
    // page where the group begins.
    QVERIFY(pages[doc.groups[1].page].contains("\nStation: Ward B\n"));
}

// Spreads the rows evenly over three wards by integer division. For 300 rows, i = 99 gives 297 /
// 300 = 0, Ward A, and i = 100 gives 300 / 300 = 1, Ward B. The rows of a ward stand together.
static db::Recordset wardRows(int count) {
    QList<QVariantList> data;
    for (int i = 0; i < count; ++i)
        data.append({QStringLiteral("Ward %1").arg(QChar(u'A' + i * 3 / count)),
                     QString::number(100 + i), "Patient " + QString::number(i), "2024-03-01",
                     "1.00", 1});
    return db::Recordset({"Station", "RoomID", "Patient", "TransDate", "Amount", "Quantity"}, data);
}

// A report laid out a slice at a time reads exactly as the one laid out at once, page for page
// (groups broken by pages, totals, the page count); stopped early, it ends cleanly where it
// stopped.
void tst_Reports::layoutInSlices() {
    const ReportDefinition def = ReportDefinition::load(Sample);
    const auto parameters = reports::bindParameters(def, {});
    // The page foot prints the run time. Both layouts get the same one, or their texts would
    // differ by the clock.
    const QDateTime runTime(QDate(2024, 3, 5), QTime(9, 30));
    const db::Recordset rows = wardRows(300);
    const ReportDocument whole = reports::layout(def, parameters, HospitalTexts, rows, runTime);

    reports::ReportLayout sliced(def, parameters, HospitalTexts, rows, runTime);
    int slices = 0;
    // With a budget of 0, advance does a small piece of work and returns, giving true once the
    // report is finished. The call that finishes it is not counted.
    while (!sliced.advance(0))
        ++slices;
    QVERIFY(slices > 4);
    QCOMPARE(reports::toPlainText(sliced.document()), reports::toPlainText(whole));
    QCOMPARE(sliced.document().groups.size(), whole.groups.size());
    // Ward C starts well into the report, so its page number would show a slip in the paging
    // between slices.
    QCOMPARE(sliced.document().groups[2].page, whole.groups[2].page);

    reports::ReportLayout stopped(def, parameters, HospitalTexts, rows, runTime);
    // Goes on just until a second page exists, which leaves most of the 300 rows still to be laid
    // out.
    while (stopped.document().pageCount() < 2)
        stopped.advance(0);
    QVERIFY(stopped.progress() > 0 && stopped.progress() < 100);
    stopped.stop();
    QVERIFY(stopped.isFinished() && stopped.isStopped());
    const QStringList pages = reports::toPlainText(stopped.document()).split('\f');
    // The page count is settled when the layout stops: both pages say "of 2", not the number the
    // whole report would have had.
    QCOMPARE(pages.size(), 2);
    for (int p = 0; p < pages.size(); ++p)
        QVERIFY2(pages[p].contains(QStringLiteral("\tPage %1 of 2").arg(p + 1)),
                 qPrintable(pages[p].right(200)));
    // A grand total here would cover only some of the rows and yet read like the total of the
    // report.
    QVERIFY(!pages.last().contains("Grand Total"));
}

// Rows read a chunk at a time after the last row read lay out exactly as the same rows read at
// once: across chunk ends that fall inside runs of equal first keys, with groups continued over
// chunks. Rows added while the report is read neither shift the chunks nor come twice, and a
// chunk that cannot be read ends the report where it stopped and says why.
void tst_Reports::chunkedRead() {
    testsupport::TempDataDir dir;
    db::Connection& c = dir.connection();
    c.execute("CREATE TABLE CORVALE..tbChunked (Day TEXT, Num TEXT, Ward TEXT)");
    {
        // One transaction for all 1500 inserts, which is far quicker than committing each one. The
        // block ends it before any layout reads the table.
        db::Transaction t(c);
        // Three rows a day: chunk ends fall inside days, and the days group by ward.
        for (int i = 0; i < 1500; ++i)
            c.execute("INSERT INTO CORVALE..tbChunked VALUES (?, ?, ?)",
                      {QDate(2024, 1, 1).addDays(i / 3).toString(Qt::ISODate),
                       QStringLiteral("N%1").arg(i % 3 == 1 ? 1500 - i : i, 5, 10, QChar(u'0')),
                       QStringLiteral("Ward %1").arg(QChar(u'A' + i / 400))});
        t.commit();
    }
    // The %1 takes the Key lines, so the two definitions differ in nothing but how their rows are
    // read. The indented ORDER BY continues the Select line.
    const QString body = "[Source]\nSelect = SELECT Day, Num, Ward FROM CORVALE..tbChunked\n"
                         "  ORDER BY Day DESC, Num\n%1"
                         "[Columns]\nColumn = Day | Day\nColumn = Num | Num\n"
                         "[Groups]\nGroup = Ward\n[Totals]\nCount = Num\n";
    const QString head = "[Report]\nTitle = Chunked\nSortGroups = No\n";
    const ReportDefinition whole = ReportDefinition::parse(head + body.arg(""), "Whole.rpt");
    // The keys repeat the ORDER BY, direction included, because the next chunk starts after the
    // last row's key values. Day alone stands for three rows; Day and Num together name one row,
    // so no row is skipped or repeated at a chunk end.
    const ReportDefinition keyed = ReportDefinition::parse(
        head + body.arg("Key = Day | Descending\nKey = Num\n"), "Keyed.rpt");
    const QDateTime runTime(QDate(2024, 3, 5), QTime(9, 30));
    // The return type is spelled out because a lambda with a plain return would deduce a value,
    // not a reference to this connection.
    const auto connection = [&c]() -> db::Connection& { return c; };
    const QString expected = reports::toPlainText(
        reports::layout(whole, {}, HospitalTexts, reports::fetch(whole, {}, c), runTime));

    reports::ReportLayout read(keyed, {}, HospitalTexts, connection, runTime);
    // The number of rows is not known in advance when they are read by chunks, so there is no
    // percentage to give and -1 is returned.
    QCOMPARE(read.progress(), -1);
    // No advance() came before this: takeDocument lays out whatever is still missing and then
    // hands the document over.
    QCOMPARE(reports::toPlainText(read.takeDocument()), expected);

    // A row newer than any read so far, one among the rows already read and one still to come,
    // all added once the first pages are laid out.
    reports::ReportLayout during(keyed, {}, HospitalTexts, connection, runTime);
    during.advance(0);
    // If the report were finished already, the rows added below could not disturb anything and the
    // test would prove nothing.
    QVERIFY(!during.isFinished());
    // Days are read from the newest down. 2030 lies before the first row read, day 495 is the
    // fifth newest of days 499 to 0 and so already passed, and 2024-01-01 is the last day. There
    // N00001 falls between N00000 and N00002 and is still read.
    for (const QVariantList& row : QList<QVariantList>{
             {"2030-01-01", "N99999", "Ward Z"},
             {QDate(2024, 1, 1).addDays(495).toString(Qt::ISODate), "N00000", "Ward D"},
             {"2024-01-01", "N00001", "Ward A"}})
        c.execute("INSERT INTO CORVALE..tbChunked VALUES (?, ?, ?)", row);
    const QString text = reports::toPlainText(during.takeDocument());
    QVERIFY(!text.contains("N99999") &&
            !text.contains(QDate(2024, 1, 1).addDays(495).toString(Qt::ISODate) + "\tN00000"));
    QCOMPARE(text.count("2024-01-01\tN00001"), 1);
    // Every row that was there from the start, once.
    for (int i = 0; i < 1500; i += 7) {
        const QString row =
            QDate(2024, 1, 1).addDays(i / 3).toString(Qt::ISODate) +
            QStringLiteral("\tN%1").arg(i % 3 == 1 ? 1500 - i : i, 5, 10, QChar(u'0'));
        QVERIFY2(text.count(row) == 1, qPrintable(row));
    }

    reports::ReportLayout failing(keyed, {}, HospitalTexts, connection, runTime);
    // The table disappears before this layout's first advance(). Reading must then end the layout
    // instead of throwing out of advance(), which the viewer calls from its event loop.
    c.execute("DROP TABLE CORVALE..tbChunked");
    // advance() has to return true after a failure too; otherwise this loop would never end.
    while (!failing.advance(0)) {
    }
    QVERIFY(failing.isStopped());
    QVERIFY2(failing.failure().contains("tbChunked"), qPrintable(failing.failure()));
    QVERIFY(failing.document().pageCount() > 0);
    // A caller that wants the whole report gets the error here and not a partial document that
    // looks complete.
    QVERIFY_THROWS_EXCEPTION(db::Error, failing.takeDocument());
}

void tst_Reports::definitionDoesNotFitData() {
    const ReportDefinition def =
        ReportDefinition::parse("[Report]\nTitle = T\n[Source]\nSelect = SELECT 1 AS "
                                "A\n[Columns]\nColumn = Room | RoomID\n",
                                "Fit.rpt");
    try {
        // The SELECT is not run. layout() compares the columns with the fields of the rows it is
        // given, and the message lists those fields so that a misspelt one is easy to find.
        reports::layout(def, {}, {}, db::Recordset({"A"}, {{1}}));
        QFAIL("a column without its field was accepted");
    } catch (const reports::Error& e) {
        QCOMPARE(e.description(),
                 QString("Report file Fit.rpt: the column \"Room\" shows the field RoomID, which "
                         "the data source does not return (it returns: A)"));
    }
}

void tst_Reports::cellFormats_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");

    QTest::addRow("money with grouping") << "Money" << QVariant("1234567.5") << "1,234,567.50";
    QTest::addRow("negative money (a revocation)") << "Money" << QVariant("-37") << "-37.00";
    QTest::addRow("money from a number") << "Money" << QVariant(150.5) << "150.50";
    // A value that cannot be read as money is shown as it came, because a blank or 0.00 would hide
    // the problem.
    QTest::addRow("unreadable money stays as it is") << "Money" << QVariant("n/a") << "n/a";
    QTest::addRow("integer cents") << "Cents" << QVariant(123456) << "1,234.56";
    // The whole part is 0 and has no sign of its own, so the minus must be kept separately: -5
    // cents is -0.05, not 0.05.
    QTest::addRow("negative cents") << "Cents" << QVariant(-5) << "-0.05";
    QTest::addRow("ISO date") << "Date" << QVariant("2024-03-05 14:00:00") << "03/05/2024";
    QTest::addRow("list date") << "Date" << QVariant("03/05/2024") << "03/05/2024";
    QTest::addRow("date-time") << "DateTime" << QVariant("2024-03-05 14:07:09")
                               << "03/05/2024 02:07 PM";
    QTest::addRow("list date-time")
        << "DateTime" << QVariant("03/05/2024 02:07:09 PM") << "03/05/2024 02:07 PM";
    // No time is stored, so none is shown; 12:00 AM would claim a time nobody entered.
    QTest::addRow("date-time without a time")
        << "DateTime" << QVariant("2024-03-05") << "03/05/2024";
    QTest::addRow("NULL") << "Date" << QVariant() << "";
}

void tst_Reports::cellFormats() {
    QFETCH(QString, format);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);

    // The first column always shows "row", so there is a line to look for even if the formatted
    // value is empty. The format under test is the fifth part of the second Column entry.
    const ReportDefinition def = ReportDefinition::parse(
        "[Report]\nTitle = F\n[Source]\nSelect = SELECT 1 AS V\n[Columns]\nColumn = Key | "
        "K\nColumn = Value | V | 10 | Left | " +
            format + "\n",
        "Formats.rpt");
    const QString text = reports::toPlainText(
        reports::layout(def, {}, {}, db::Recordset({"K", "V"}, {{"row", value}})));
    // An empty last cell leaves no trailing tab, so for NULL the line is just "row".
    QVERIFY2(text.split('\n').contains(shown.isEmpty() ? QString("row") : "row\t" + shown),
             qPrintable(text));
}

void tst_Reports::directPrintWithoutPrinter() {
    // The case exists only where no default printer is set. Elsewhere the test is skipped, which
    // also keeps it from printing a real page.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this workstation has a default printer");
    const ReportDefinition def = ReportDefinition::load(Sample);
    // A report without rows still has its title, and the title is what the error message has to
    // name.
    const ReportDocument doc = reports::layout(
        def, {}, HospitalTexts,
        db::Recordset({"Station", "RoomID", "Patient", "TransDate", "Amount", "Quantity"}, {}));
    try {
        reports::printToDefaultPrinter(doc);
        QFAIL("printing without a printer reported success");
    } catch (const reports::Error& e) {
        QCOMPARE(e.description(), QString("There is no default printer to print the report \"Linen "
                                          "Charges by Station\" on."));
    }
}

void tst_Reports::pdfExport() {
    testsupport::TempDataDir data;
    createSampleTable(data.connection());
    const ReportDocument doc =
        reports::render(ReportDefinition::load(Sample), QStringList{"03/01/2024", "03/31/2024"},
                        HospitalTexts, data.connection());

    QTemporaryDir dir;
    const QString path = dir.filePath("charges.pdf");
    reports::exportPdf(doc, path);
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.size() > 2000);
    // The newline after /Page matters: without it the count would also take in the /Type /Pages
    // entry of the page tree.
    QCOMPARE(bytes.count("/Type /Page\n"), doc.pageCount());
    // The document's title, which PDF keeps as UTF-16.
    const QByteArray title =
        QStringEncoder(QStringConverter::Utf16BE)(QStringLiteral("Linen Charges by Station"));
    QVERIFY(bytes.contains(title));

    // The folders in this path do not exist and exportPdf is not to create them. The error must
    // name the path, so that the user sees where the file was meant to go.
    const QString unwritable = dir.filePath("no/such/folder/charges.pdf");
    try {
        reports::exportPdf(doc, unwritable);
        QFAIL("writing into a missing folder reported success");
    } catch (const reports::Error& e) {
        QVERIFY2(e.description().contains(unwritable), qPrintable(e.description()));
    }
}

// The print dialog's page range is what comes out of the printer, not the whole report.
void tst_Reports::printedPages_data() {
    QTest::addColumn<int>("from"); // 0: all pages
    QTest::addColumn<int>("to");
    // The number of pages expected in the file, out of four. 3 to 9 is cut at the end to pages 3
    // and 4, which makes 2; 5 to 6 has nothing left and is refused.
    QTest::addColumn<int>("printed"); // -1: refused

    QTest::addRow("all pages") << 0 << 0 << 4;
    QTest::addRow("pages 2 to 3") << 2 << 3 << 2;
    QTest::addRow("the last page alone") << 4 << 4 << 1;
    QTest::addRow("a range past the end stops at the last page") << 3 << 9 << 2;
    QTest::addRow("a range after the last page") << 5 << 6 << -1;
}

void tst_Reports::printedPages() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, printed);

    QList<QVariantList> data;
    for (int i = 0; i < 300; ++i)
        data.append({"Ward A", QString::number(100 + i), "Patient " + QString::number(i),
                     "2024-03-01", "1.00", 1});
    const ReportDefinition def = ReportDefinition::load(Sample);
    ReportDocument doc = reports::layout(
        def, reports::bindParameters(def, {}), HospitalTexts,
        db::Recordset({"Station", "RoomID", "Patient", "TransDate", "Amount", "Quantity"}, data));
    // Exactly four pages, whatever the fonts of this workstation make of the rows.
    QVERIFY(doc.pageCount() >= 4);
    doc.pages = doc.pages.mid(0, 4);

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    // For 0 the printer keeps its default range, which is all pages.
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    if (printed < 0) {
        // The refusal has to come before printing starts, since a print job already begun could
        // leave an empty file behind; the next check looks for one.
        QVERIFY_THROWS_EXCEPTION(reports::Error, reports::print(doc, printer));
        QVERIFY(!QFile::exists(dir.filePath("printed.pdf")));
        return;
    }
    reports::print(doc, printer);
    QFile pdf(dir.filePath("printed.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QCOMPARE(bytes.count("/Type /Page\n"), printed);
}

void tst_Reports::viewer() {
    db::Recordset rows({"Station", "RoomID", "Patient", "TransDate", "Amount", "Quantity"}, {});
    QList<QVariantList> data;
    // Ward C starts only at row 90, so that its heading does not stand on the first page and
    // choosing it must turn the page.
    for (int i = 0; i < 120; ++i)
        data.append({i < 20   ? "Ward A"
                     : i < 90 ? "Ward B"
                              : "Ward C",
                     QString::number(100 + i), "Patient " + QString::number(i),
                     "2024-03-01 10:00:00", "12.50", 1});
    const ReportDefinition def = ReportDefinition::load(Sample);
    ReportDocument doc =
        reports::layout(def, reports::bindParameters(def, {"03/01/2024", "03/31/2024"}),
                        HospitalTexts, db::Recordset(rows.columns(), data));
    // Read now because the document is moved into the viewer below and must not be asked
    // afterwards.
    const int pages = doc.pageCount();
    QVERIFY(pages >= 2);

    reports::ReportViewerWidget viewer;
    viewer.resize(1100, 800);
    viewer.setDocument(std::move(doc));
    viewer.setGroupTreeVisible(true);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));

    QCOMPARE(viewer.pageCount(), pages);
    QCOMPARE(viewer.currentPage(), 1);
    QVERIFY(viewer.isGroupTreeVisible());
    QTreeWidget* tree = viewer.groupTree();
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(2)->text(0), QString("Station: Ward C"));

    // Choosing a group turns to the page its header is on.
    tree->setCurrentItem(tree->topLevelItem(2));
    // The group's page counts from 0 and the viewer's current page from 1, hence the + 1.
    QCOMPARE(viewer.currentPage(), viewer.document().groups[2].page + 1);
    QVERIFY(viewer.currentPage() > 1);

    // The actions are found by object name and triggered directly, so the names are part of what
    // this test relies on.
    viewer.findChild<QAction*>("actFirstPage")->trigger();
    QCOMPARE(viewer.currentPage(), 1);
    viewer.findChild<QAction*>("actNextPage")->trigger();
    QCOMPARE(viewer.currentPage(), 2);
    viewer.findChild<QAction*>("actLastPage")->trigger();
    QCOMPARE(viewer.currentPage(), pages);

    const qreal zoom = viewer.preview()->zoomFactor();
    viewer.findChild<QAction*>("actZoomIn")->trigger();
    QVERIFY(viewer.preview()->zoomFactor() > zoom);

    viewer.setGroupTreeVisible(false);
    QVERIFY(!viewer.isGroupTreeVisible());
    // Besides being hidden the tree is disabled, so it takes no keyboard input while out of sight.
    QVERIFY(!tree->isEnabled());

    // Under xvfb-run, CORVALE_REPORT_GRAB=<file.png> keeps a picture of the viewer to look at.
    if (const QString grab = qEnvironmentVariable("CORVALE_REPORT_GRAB"); !grab.isEmpty()) {
        viewer.setGroupTreeVisible(true);
        viewer.findChild<QAction*>("actFirstPage")->trigger();
        viewer.findChild<QAction*>("actFitWidth")->trigger();
        QTest::qWait(200);
        QVERIFY(viewer.grab().save(grab));
        viewer.findChild<QAction*>("actLastPage")->trigger();
        viewer.findChild<QAction*>("actFitPage")->trigger();
        QTest::qWait(200);
        // grab is const and replace() changes the string it is called on, so a copy is edited:
        // view.png gives view-last.png.
        QVERIFY(viewer.grab().save(QString(grab).replace(".png", "-last.png")));
    }
}

// A viewer opens small and is then maximised in the main window; the report's head must still be
// what the user sees, not the foot of the page.
void tst_Reports::viewerThatGrowsShowsTheTopOfThePage() {
    // No rows are needed, as a single page with its heading is enough to scroll.
    db::Recordset rows({"Station", "RoomID", "Patient", "TransDate", "Amount", "Quantity"}, {});
    const ReportDefinition def = ReportDefinition::load(Sample);
    ReportDocument doc =
        reports::layout(def, reports::bindParameters(def, {"03/01/2024"}), HospitalTexts, rows);
    reports::ReportViewerWidget viewer;
    // The document is set while the viewer is far smaller than a page, so the later growth makes
    // the preview work out its scroll range again.
    viewer.resize(300, 200);
    viewer.setDocument(std::move(doc));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.resize(1200, 900);
    QTest::qWait(100);

    const QList<QScrollBar*> bars = viewer.preview()->findChildren<QScrollBar*>();
    // A bar with maximum 0 has nothing to scroll, so the page fits and its head is in view.
    // Otherwise the position must stay in the top quarter of the range.
    for (const QScrollBar* bar : bars)
        if (bar->orientation() == Qt::Vertical && bar->maximum() > 0)
            QVERIFY2(bar->value() < bar->maximum() / 4, qPrintable(QString::number(bar->value())));
}

// A long report shows its first page while the rest is laid out between the window's events; the
// status line tells how far it is and its Stop ends the report there.
void tst_Reports::viewerLaysOutWhileShowing() {
    const ReportDefinition def = ReportDefinition::load(Sample);
    const auto parameters = reports::bindParameters(def, {});
    const db::Recordset rows = wardRows(3000);
    // Laid out in one go first, to learn how many pages the viewer must reach.
    const int pages = reports::layout(def, parameters, HospitalTexts, rows).pageCount();

    reports::ReportViewerWidget viewer;
    viewer.resize(800, 600);
    viewer.setGroupTreeVisible(true);
    viewer.setLayout(std::make_shared<reports::ReportLayout>(def, parameters, HospitalTexts, rows));
    QVERIFY(viewer.isLayingOut());
    // Asks isHidden() because the viewer itself is not shown yet: isVisible() would be false for
    // any child, whether it was hidden or not.
    QVERIFY(!viewer.statusLabel()->isHidden());
    QVERIFY(viewer.statusLabel()->text().startsWith("Laying out the report"));
    QCOMPARE(viewer.cursor().shape(), Qt::BusyCursor);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // Keeps the event loop running while it waits, and the layout needs that loop to go on. The 20
    // seconds are only a limit; the wait ends as soon as the layout does.
    QTRY_VERIFY_WITH_TIMEOUT(!viewer.isLayingOut(), 20000);
    QCOMPARE(viewer.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(viewer.pageCount(), pages);
    QCOMPARE(viewer.groupTree()->topLevelItemCount(), 3);
    QVERIFY(!viewer.statusLabel()->isVisible());
    QCOMPARE(viewer.findChild<QLabel*>("lblPageCount")->text(), QStringLiteral("of %1").arg(pages));

    // Starts over with a new layout, since the first one is finished. The Stop comes before the
    // test returns to the event loop, and yet there must be at least one page to show.
    viewer.setLayout(std::make_shared<reports::ReportLayout>(def, parameters, HospitalTexts, rows));
    QVERIFY(viewer.isLayingOut());
    QTest::mouseClick(viewer.findChild<QToolButton*>("cmdStopLayout"), Qt::LeftButton);
    QVERIFY(!viewer.isLayingOut());
    QVERIFY(viewer.pageCount() >= 1 && viewer.pageCount() < pages);
    QCOMPARE(viewer.statusLabel()->text(),
             QStringLiteral("Stopped: the report ends after page %1.").arg(viewer.pageCount()));

    // Saved while it is laid out, the PDF is written once the report is whole; a Stop calls off
    // what was to follow the layout.
    QTemporaryDir dir;
    const QString whole = dir.filePath("whole.pdf"), stopped = dir.filePath("stopped.pdf");
    viewer.setLayout(std::make_shared<reports::ReportLayout>(def, parameters, HospitalTexts, rows));
    viewer.savePdf(whole);
    // Nothing may be written yet, as a file made now would hold only the first pages.
    QVERIFY(!QFile::exists(whole));
    QVERIFY(viewer.statusLabel()->text().contains("it is saved to"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(whole), 20000);
    QCOMPARE(viewer.pageCount(), pages);

    viewer.setLayout(std::make_shared<reports::ReportLayout>(def, parameters, HospitalTexts, rows));
    viewer.savePdf(stopped);
    viewer.stopLayout();
    // Gives a save that was still pending the chance to run, so that the missing file shows it was
    // called off and not merely late.
    QTest::qWait(50);
    QVERIFY(!QFile::exists(stopped));
}

// The test class is declared in this source file, so its moc output is included below.
QTEST_MAIN(tst_Reports)
#include "tst_reports.moc"
