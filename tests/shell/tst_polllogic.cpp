// What the polls decide from what the database answered, and how a failing poll is reported.

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Colours.h"
#include "shell/PollLogic.h"

#include <QTest>

using namespace shell::polls;

namespace {

// A one-column result: no row for an invalid value, a null field for a null one.
db::Recordset single(const QString& column, const QVariant& value, bool row = true) {
    if (!row)
        return db::Recordset({column}, {});
    return db::Recordset({column}, {QVariantList{value}});
}

} // namespace

class tst_polllogic : public QObject {
    Q_OBJECT

private slots:
    void outcomes_data() {
        QTest::addColumn<QString>("pendingRow"); // "none", "null" or a count
        QTest::addColumn<int>("pendingState");   // -1 unchanged, 0 hidden, 1 shown
        QTest::addColumn<int>("roomsWaiting");
        QTest::addColumn<QString>("activationRow");
        QTest::addColumn<bool>("activationsDue");

        QTest::addRow("3 pending, 2 to activate") << "3" << 1 << 1 << "2" << true;
        QTest::addRow("0 pending, 0 to activate") << "0" << 0 << 1 << "0" << false;
        QTest::addRow("no pending row keeps the button") << "none" << -1 << 1 << "2" << true;
        QTest::addRow("null counts read as 0") << "null" << 0 << 1 << "null" << false;
        QTest::addRow("no activation row reads as 0") << "1" << 1 << 1 << "none" << false;
        QTest::addRow("no room waiting") << "1" << 1 << 0 << "2" << true;
    }
    void outcomes() {
        QFETCH(QString, pendingRow);
        QFETCH(int, pendingState);
        QFETCH(int, roomsWaiting);
        QFETCH(QString, activationRow);
        QFETCH(bool, activationsDue);
        auto result = [](const QString& column, const QString& row) {
            if (row == "none")
                return single(column, {}, false);
            return single(column, row == "null" ? QVariant() : QVariant(row.toInt()));
        };
        const std::optional<bool> pending = requestsPending(result("TotalPending", pendingRow));
        QCOMPARE(pending.has_value() ? int(*pending) : -1, pendingState);

        const RoomsOutcome outcome =
            roomsOutcome(result("reccount", activationRow),
                         result("RoomsWaiting", QString::number(roomsWaiting)));
        QCOMPARE(outcome.roomsWait, roomsWaiting > 0);
        QCOMPARE(outcome.activationsDue, activationsDue);
    }

    void switchValues_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("row");
        QTest::addColumn<int>("expected"); // -1: no row
        QTest::addRow("on") << QVariant(1) << true << 1;
        QTest::addRow("off") << QVariant(0) << true << 0;
        QTest::addRow("null is off") << QVariant() << true << 0;
        QTest::addRow("no row") << QVariant(1) << false << -1;
    }
    void switchValues() {
        QFETCH(QVariant, value);
        QFETCH(bool, row);
        QFETCH(int, expected);
        const std::optional<bool> on = switchOf(single("Engineering", value, row), "Engineering");
        QCOMPARE(on.has_value() ? int(*on) : -1, expected);
    }

    void requestButtonCycleRunsThroughTwelveColours() {
        const QList<unsigned> expected{0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040,
                                       0x004040, 0x008080, 0x00C0C0, 0x00FFFF, 0x80FFFF, 0xC0FFFF};
        RequestButtonCycle cycle;
        for (int lap = 0; lap < 2; ++lap) {
            for (int step = 0; step < 12; ++step) {
                QCOMPARE(cycle.step(), step);
                QCOMPARE(cycle.next(), forms::vbColor(expected[step]));
            }
        }
        QCOMPARE(cycle.step(), 0);
    }

    void panelCycleLeavesOtherColoursAlone() {
        QColor colour = forms::vbColor(0x800000);
        const QList<unsigned> order{0xFFC0C0, 0xFF8080, 0xFF0000, 0xC00000, 0x800000};
        for (unsigned next : order) {
            colour = nextPanelColour(colour);
            QCOMPARE(colour, forms::vbColor(next));
        }
        // The panel's own highlight colour is not in the cycle, so the panel never flashes.
        const QColor highlight(48, 140, 198);
        QCOMPARE(nextPanelColour(highlight), highlight);
    }

    void failingPollReportsOncePerOutage() {
        QStringList reported;
        PollRunner runner([&](const QString& d, const QString&) { reported << d; });
        bool fail = true;
        auto tick = [&] {
            if (fail)
                throw db::Error("disk I/O error");
        };
        for (int second = 0; second < 5; ++second) {
            QVERIFY(runner.run("pending", tick));
            QVERIFY(runner.run("rooms", tick));
        }
        QCOMPARE(reported, QStringList{"disk I/O error"});

        // One poll recovering while the other still fails is not the end of the outage.
        fail = false;
        runner.run("pending", tick);
        fail = true;
        runner.run("pending", tick);
        QCOMPARE(reported.size(), 1);

        fail = false;
        runner.run("pending", tick);
        runner.run("rooms", tick);
        QVERIFY(!runner.failing());
        fail = true;
        runner.run("rooms", tick);
        QCOMPARE(reported, (QStringList{"disk I/O error", "disk I/O error"}));
    }

    void busyDatabaseIsNoAnswerUntilItLasts() {
        QStringList reported;
        qint64 now = 0;
        PollRunner runner([&](const QString& d, const QString&) { reported << d; },
                          [&] { return now; });
        QString failure = "busy";
        int answered = 0;
        auto tick = [&] {
            if (failure == "busy")
                throw db::Error("database is locked", db::Error::Kind::Busy);
            if (failure == "broken")
                throw db::Error("disk I/O error");
            ++answered;
        };
        // A lock held elsewhere for a few seconds: each tick is simply not answered.
        for (; now < PollRunner::LastingBusyMilliseconds; now += 1000)
            QVERIFY(runner.run("rooms", tick));
        QVERIFY(reported.isEmpty());
        QVERIFY(!runner.failing());
        // Held as long as a user action would wait for it: an outage, told once.
        for (int second = 0; second < 5; ++second, now += 1000)
            runner.run("rooms", tick);
        QCOMPARE(reported, QStringList{"database is locked"});
        QVERIFY(runner.failing());

        // An answer ends it; a new lock starts counting afresh.
        failure.clear();
        runner.run("rooms", tick);
        QCOMPARE(answered, 1);
        QVERIFY(!runner.failing());
        failure = "busy";
        runner.run("rooms", tick);
        now += PollRunner::LastingBusyMilliseconds - 1;
        runner.run("rooms", tick);
        QCOMPARE(reported.size(), 1);
        // Any other failure is told at once, as before.
        failure = "broken";
        runner.run("pending", tick);
        QCOMPARE(reported, (QStringList{"database is locked", "disk I/O error"}));
    }

    void pollNeverRunsInsideItself() {
        int ticks = 0;
        bool skippedWhileRunning = false, skippedWhileReporting = false;
        PollRunner* self = nullptr;
        PollRunner runner([&](const QString&, const QString&) {
            // The message is open: a timer firing now must not run any poll.
            skippedWhileReporting = !self->run("rooms", [&] { ++ticks; });
        });
        self = &runner;
        runner.run("pending", [&] {
            ++ticks;
            skippedWhileRunning = !runner.run("pending", [&] { ++ticks; });
            throw db::Error("locked");
        });
        QVERIFY(skippedWhileRunning);
        QVERIFY(skippedWhileReporting);
        QCOMPARE(ticks, 1);
        // Once the message is gone the polls run again.
        QVERIFY(runner.run("rooms", [&] { ++ticks; }));
        QCOMPARE(ticks, 2);
    }
};

// QColor works without a GUI application, so a core application is enough here.
QTEST_GUILESS_MAIN(tst_polllogic)
#include "tst_polllogic.moc"
