/*
 * Checks how charge-slip numbers are written, taken from their counters and kept unique when
 * several connections take them at once. Two schemes are covered: section numbers count in
 * tbTambChargeSlip, central ones in tbAdmNewLastNumber, whose row also holds their prefix. The
 * format test needs no database; the others build a new Hospital for each data row, take numbers
 * and mostly read the counter back with a query. The last two tests add competition, first from
 * two helper processes and then from a thread that holds a transaction. They rely on the fixture
 * starting the section counter at 1 and the central one at 41.
 */
#include "ChargingFixture.h"
#include "patients/ChargeSlipNumber.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QProcess>
#include <QSet>
#include <QtTest>

#include <atomic>
#include <thread>

using chargingfixture::Hospital;

// Qt Test calls a slot ending in _data first, then runs its partner once for each row added there.
class tst_SlipNumbers : public QObject {
    Q_OBJECT
private slots:
    void formats_data();
    void formats();
    void takes_data();
    void takes();
    void unavailable_data();
    void unavailable();
    void twoWorkstations_data();
    void twoWorkstations();
    void takeOutlastsALongLock_data();
    void takeOutlastsALongLock();
};

void tst_SlipNumbers::formats_data() {
    QTest::addColumn<bool>("central");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<qint64>("counter");
    QTest::addColumn<QString>("number");
    // The counter is written as qint64 because Qt Test requires a value's type to match its column
    // exactly. The section format takes no prefix, so that column stays empty.
    QTest::addRow("section, first") << false << "" << qint64(1) << "C00001Z";
    QTest::addRow("section, 7") << false << "" << qint64(7) << "C00007Z";
    // Five digits is a minimum width, not a limit: 1 is padded to 00001, while 123456 keeps all
    // six digits.
    QTest::addRow("section, more than five digits in full")
        << false << "" << qint64(123456) << "C123456Z";
    QTest::addRow("central, plain digits") << true << "P" << qint64(41) << "P41";
    QTest::addRow("central, no leading zeros") << true << "QX" << qint64(7) << "QX7";
}

void tst_SlipNumbers::formats() {
    QFETCH(bool, central);
    QFETCH(QString, prefix);
    QFETCH(qint64, counter);
    QFETCH(QString, number);
    QCOMPARE(central ? patients::centralSlipNumber(prefix, counter)
                     : patients::sectionSlipNumber(counter),
             number);
}

// Each take hands out the stored number and leaves the counter one higher.
void tst_SlipNumbers::takes_data() {
    QTest::addColumn<bool>("central");
    QTest::addColumn<QString>("setup"); // statement run on the fixture first
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("stored");
    QTest::addRow("section counter 7")
        << false << "UPDATE CORVALE..tbTambChargeSlip SET ChargeSlip = 7"
        << QStringList{"C00007Z", "C00008Z"} << "9";
    // With no row to read, numbering starts at 1 and the take has to create the row: after two
    // takes the stored value is 3.
    QTest::addRow("section table empty") << false << "DELETE FROM CORVALE..tbTambChargeSlip"
                                         << QStringList{"C00001Z", "C00002Z"} << "3";
    // The statement sets the prefix alone; 41 is the fixture's own counter. Three takes hand out
    // 41 to 43 and leave 44.
    QTest::addRow("central prefix P, counter 41")
        << true << "UPDATE PATIENT_DATA..tbAdmNewLastNumber SET Corvale = 'P'"
        << QStringList{"P41", "P42", "P43"} << "44";
}

void tst_SlipNumbers::takes() {
    QFETCH(bool, central);
    QFETCH(QString, setup);
    QFETCH(QStringList, numbers);
    QFETCH(QString, stored);
    Hospital hospital;
    hospital.connection().execute(setup);
    QStringList taken;
    for (int i = 0; i < numbers.size(); ++i)
        taken << patients::takeSlipNumber(hospital.connection(), central);
    QCOMPARE(taken, numbers);
    const QString counter =
        central ? "SELECT In_QXChargeslip AS N FROM PATIENT_DATA..tbAdmNewLastNumber"
                : "SELECT ChargeSlip AS N FROM CORVALE..tbTambChargeSlip";
    QCOMPARE(hospital.connection().open(counter).text("N"), stored);
}

// A central counter that cannot hand out a number hands out none and leaves the row alone.
void tst_SlipNumbers::unavailable_data() {
    QTest::addColumn<QString>("setup");
    QTest::addRow("no row") << "DELETE FROM PATIENT_DATA..tbAdmNewLastNumber";
    QTest::addRow("null prefix") << "UPDATE PATIENT_DATA..tbAdmNewLastNumber SET Corvale = NULL";
    QTest::addRow("null counter")
        << "UPDATE PATIENT_DATA..tbAdmNewLastNumber SET In_QXChargeslip = NULL";
}

// Each setup breaks the counter row in a different way, and all of them must end in the same error
// text.
void tst_SlipNumbers::unavailable() {
    QFETCH(QString, setup);
    Hospital hospital;
    hospital.connection().execute(setup);
    try {
        patients::takeCentralSlipNumber(hospital.connection());
        QFAIL("a number was handed out");
    } catch (const db::Error& error) {
        QCOMPARE(error.description(), QString("Charge Slip number not available."));
    }
    // The failed take must not leave a transaction open on the connection.
    QCOMPARE(hospital.connection().transactionDepth(), 0);
}

// Two workstations taking numbers at the same moment never get the same one, and no take is
// lost: the counter ends exactly 1000 further on.
void tst_SlipNumbers::twoWorkstations_data() {
    // The same word picks the counter here and is passed to the helper process.
    QTest::addColumn<QString>("scheme");
    QTest::addRow("section counter") << "section";
    QTest::addRow("central counter") << "central";
}

void tst_SlipNumbers::twoWorkstations() {
    QFETCH(QString, scheme);
    constexpr int perWorkstation = 500;
    Hospital hospital;
    QProcess first, second;
    // Both processes are started before either is waited for; waiting inside this loop would run
    // them one after the other and nothing would compete.
    for (QProcess* p : {&first, &second})
        p->start(QStringLiteral(SLIP_TAKER),
                 {hospital.dir().path(), QString::number(perWorkstation), scheme});
    for (QProcess* p : {&first, &second}) {
        QVERIFY(p->waitForFinished(120000));
        // The helper's error output becomes the failure message.
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    }
    QSet<QString> numbers;
    int taken = 0;
    for (QProcess* p : {&first, &second}) {
        // The helper prints one number per line; skipping empty parts keeps the final line break
        // from counting as a number.
        const QStringList lines =
            QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), perWorkstation);
        taken += int(lines.size());
        for (const QString& line : lines)
            numbers.insert(line);
    }
    // The set drops repeats, so one number handed out twice would leave 999 entries against 1000
    // taken.
    QCOMPARE(int(numbers.size()), taken);
    const QString counter =
        scheme == "central" ? "SELECT In_QXChargeslip AS N FROM PATIENT_DATA..tbAdmNewLastNumber"
                            : "SELECT ChargeSlip AS N FROM CORVALE..tbTambChargeSlip";
    const int start = scheme == "central" ? 41 : 1;
    // Unique numbers alone would not show a counter that moved too far. From 1 it must reach 1001,
    // from 41 it must reach 1041.
    QCOMPARE(hospital.connection().open(counter).field("N").toInt(), start + taken);
}

// Another workstation holds the write lock for longer than one wait for it: the take waits
// again instead of telling the user no number is available, and takes the next number once.
void tst_SlipNumbers::takeOutlastsALongLock_data() {
    twoWorkstations_data();
}

void tst_SlipNumbers::takeOutlastsALongLock() {
    QFETCH(QString, scheme);
    Hospital hospital;
    std::atomic<bool> locked{false};
    // The thread opens its own connection to the same folder, as a second workstation would. Its
    // transaction ends when the lambda returns, about 350 ms after the flag is set.
    std::thread other([&] {
        auto workstation = db::Connection::openDirectory(hospital.dir().path());
        db::Transaction transaction(*workstation);
        locked = true;
        QThread::msleep(350);
    });
    const int before = scheme == "central" ? 41 : 1;
    // The take must not start before the other transaction is open, or it could finish without
    // meeting the lock.
    while (!locked)
        QThread::msleep(1);
    // One wait of 200 ms runs out while the lock is still held for roughly another 150 ms, so a
    // single wait cannot succeed but a second one can.
    hospital.connection().setBusyTimeout(200);
    QString number;
    try {
        number = scheme == "central" ? patients::takeCentralSlipNumber(hospital.connection())
                                     : patients::takeSectionSlipNumber(hospital.connection());
    } catch (const db::Error& error) {
        // QFAIL leaves the function, and destroying a thread that was not joined ends the program,
        // so the join comes first on this path too.
        other.join();
        QFAIL(qPrintable(error.description()));
    }
    other.join();
    QVERIFY(!number.isEmpty());
    const QString counter =
        scheme == "central" ? "SELECT In_QXChargeslip AS N FROM PATIENT_DATA..tbAdmNewLastNumber"
                            : "SELECT ChargeSlip AS N FROM CORVALE..tbTambChargeSlip";
    // One step further, 41 to 42 or 1 to 2, shows that the repeated wait did not count twice.
    QCOMPARE(hospital.connection().open(counter).field("N").toInt(), before + 1);
}

// No widgets are used here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_SlipNumbers)
#include "tst_slipnumbers.moc"
