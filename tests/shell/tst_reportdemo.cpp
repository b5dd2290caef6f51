// The reports the report prompts and the reprint ask for, rendered on the demo hospital: each
// shows the demo's own rows and totals for today's period, from the folder its caller names.

#include "TempDataDir.h"

#include "platform/db/Connection.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportOutput.h"
#include "platform/reports/ReportRenderer.h"
#include "server/Server.h"
#include "server/demo/Demo.h"

#include <QDate>
#include <QTest>

// All rows share one demo hospital, built once before the first of them, so a test added here must
// not change its data.
class tst_ReportDemo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Registration comes first, before the data directory's connection is used for the build.
        server::registerAll();
        server::demo::build(m_dir.connection(), {QStringLiteral("demo-test-password"), {}});
    }

    void rendersDemoRows_data() {
        // The periods are worked out at run time from the current date. The shift report takes
        // full times, so its period runs from midnight to 23:59:59 to cover the whole day.
        const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        const QString shiftStart =
            QDateTime(QDate::currentDate(), QTime(0, 0)).toString("MM/dd/yyyy hh:mm:ss AP");
        const QString shiftStop =
            QDateTime(QDate::currentDate(), QTime(23, 59, 59)).toString("MM/dd/yyyy hh:mm:ss AP");
        QTest::addColumn<QString>("file"); // under the program folder
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("shown");
        QTest::addRow("rooms cleaned, a period")
            << "Reports/RoomsCleaned.rpt" << QStringList{"2", today, today}
            << QStringList{"206", "305", "Rooms cleaned in the period"};
        // The program folder has its own file of this name. It is called with one date where the
        // one under Reports gets two.
        QTest::addRow("rooms cleaned, one date (report menu)")
            << "RoomsCleaned.rpt" << QStringList{"2", today} << QStringList{"206", "305"};
        QTest::addRow("defective rooms")
            << "Reports/DefectiveRooms.rpt" << QStringList{today, today} << QStringList{"402"};
        QTest::addRow("room log") << "Reports/CorvaleLog.rpt" << QStringList{today, today}
                                  << QStringList{"Room 402", "Log entries"};
        // The station makes 425.00 of the 575.00 in total, so 150.00 must come from elsewhere;
        // seeing both figures shows that the group total and the grand total are summed
        // separately.
        QTest::addRow("income, summed by item")
            << "Reports/ExtraLinenIncome.rpt" << QStringList{today, today}
            << QStringList{"Towel",  "Toothbrush kit", "Total for 3rd Floor Station",
                           "425.00", "Total income",   "575.00"};
        QTest::addRow("charges by shift")
            << "ChargesReport.rpt" << QStringList{shiftStart, shiftStop, "1 Test Street"}
            << QStringList{"1 Test Street", "Charge slip C00005Z", "Total charges"};
        QTest::addRow("slip reprint")
            << "Reports/ChargingLinen.rpt" << QStringList{"C00008Z", "1 Test Street"}
            << QStringList{"C00008Z", "Blanket", "150.00"};
    }
    void rendersDemoRows() {
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(QStringList, shown);
        // The folder is fixed when the test is compiled, so the result does not depend on the
        // directory the test is started from.
        const auto definition =
            reports::ReportDefinition::load(QStringLiteral(REPORT_OUTPUT_DIR "/") + file);
        const QString text = reports::toPlainText(reports::render(
            definition, values, {{"CompanyName", "Demo Hospital"}}, m_dir.connection()));
        // Checked before the values, so an empty report fails for that reason and not for the
        // first missing text.
        QVERIFY2(!text.contains(QStringLiteral("No records to show.")), qPrintable(text));
        // This looks for the text anywhere in the report, not in a certain line or column.
        for (const QString& expected : shown)
            QVERIFY2(text.contains(expected),
                     qPrintable(expected + QStringLiteral(" in\n") + text));
    }

private:
    testsupport::TempDataDir m_dir;
};

QTEST_MAIN(tst_ReportDemo)
#include "tst_reportdemo.moc"
