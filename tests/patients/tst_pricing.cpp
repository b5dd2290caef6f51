#include "ChargingFixture.h"
#include "patients/ChargePricing.h"
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"

#include <QtTest>

using chargingfixture::Hospital;

class tst_Pricing : public QObject {
    Q_OBJECT
private slots:
    void rateByRoomClass_data();
    void rateByRoomClass();
    void itemWithoutRate();
    void totals_data();
    void totals();
    void postedWholeNumbers_data();
    void postedWholeNumbers();
};

// The room class picks the rate column; a class outside A to F prices at 0 without a call.
void tst_Pricing::rateByRoomClass_data() {
    QTest::addColumn<QString>("roomClass");
    QTest::addColumn<QString>("item");
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("called");
    QTest::addRow("class A") << "A"
                             << "LIN03" << 150.0 << true;
    QTest::addRow("class B") << "B"
                             << "LIN03" << 130.0 << true;
    QTest::addRow("class C") << "C"
                             << "LIN03" << 110.0 << true;
    QTest::addRow("class D") << "D"
                             << "LIN03" << 90.0 << true;
    QTest::addRow("class E") << "E"
                             << "LIN03" << 75.0 << true;
    QTest::addRow("class F") << "F"
                             << "LIN03" << 60.0 << true;
    QTest::addRow("class F, a free item") << "F"
                                          << "LIN04" << 0.0 << true;
    QTest::addRow("class B, a fraction") << "B"
                                         << "LIN02" << 12.5 << true;
    QTest::addRow("item code with blanks and lower case") << "A"
                                                          << " lin01 " << 50.0 << true;
    QTest::addRow("unknown class") << "G"
                                   << "LIN03" << 0.0 << false;
    QTest::addRow("lower-case class") << "a"
                                      << "LIN03" << 0.0 << false;
    QTest::addRow("no class yet") << ""
                                  << "LIN03" << 0.0 << false;
}

void tst_Pricing::rateByRoomClass() {
    QFETCH(QString, roomClass);
    QFETCH(QString, item);
    QFETCH(double, rate);
    QFETCH(bool, called);
    Hospital hospital;
    hospital.connection().trace().clear();
    const std::optional<double> found =
        patients::LoadItemRate(hospital.connection(), roomClass, item);
    QVERIFY(found.has_value());
    QCOMPARE(*found, rate);
    const bool asked =
        hospital.connection().trace().calls().join("\n").contains("sp_Tamb_ItemCharge");
    QCOMPARE(asked, called);
    if (called) {
        const std::optional<patients::RateColumn> column = patients::RoomClassRateColumn(roomClass);
        QVERIFY(column.has_value());
        QCOMPARE(column->classArgument, roomClass);
    }
}

void tst_Pricing::itemWithoutRate() {
    Hospital hospital;
    QVERIFY(!patients::LoadItemRate(hospital.connection(), "A", "NOSUCH").has_value());
}

void tst_Pricing::totals_data() {
    QTest::addColumn<bool>("nurseMode");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("total");
    QTest::addRow("one line at two decimals") << false << QStringList{"37.5", ""} << "37.50";
    QTest::addRow("thousands separator") << false << QStringList{"37.5", "1000", ""} << "1,037.50";
    QTest::addRow("every line counts") << false << QStringList{"10", "", "20", ""} << "30.00";
    QTest::addRow("no lines") << false << QStringList{""} << "0.00";
    QTest::addRow("millions") << false << QStringList{"1234567.891"} << "1,234,567.89";
    QTest::addRow("nurse mode, no separators")
        << true << QStringList{"1000.00", "37.50"} << "1037.50";
    QTest::addRow("nurse mode, leading numbers only")
        << true << QStringList{"12abc", "x", ""} << "12.00";
}

void tst_Pricing::totals() {
    QFETCH(bool, nurseMode);
    QFETCH(QStringList, amounts);
    QFETCH(QString, total);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(nurseMode ? patients::nurseTotalText(amounts) : patients::normalTotalText(amounts),
             total);
}

void tst_Pricing::postedWholeNumbers_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("posted");
    QTest::addRow("fraction dropped") << "37.5"
                                      << "37";
    QTest::addRow("money text") << "150.00"
                                << "150";
    QTest::addRow("whole") << "3"
                           << "3";
    QTest::addRow("zero") << "0"
                          << "0";
    QTest::addRow("just below the next") << "99.99"
                                         << "99";
}

void tst_Pricing::postedWholeNumbers() {
    QFETCH(QString, cell);
    QFETCH(QString, posted);
    QCOMPARE(patients::wholeNumberText(cell), posted);
}

QTEST_GUILESS_MAIN(tst_Pricing)
#include "tst_pricing.moc"
