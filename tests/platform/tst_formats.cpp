/*
 * Checks the date, clock and number text made by the forms formatting functions, and the reading
 * of such text back into values. The general date test goes both ways, so what is written for a
 * locale has to parse to the same moment under that locale. Several tests change the default
 * locale, which is shared by the whole process.
 */
#include "platform/forms/Formats.h"

#include <QLocale>
#include <QTest>

class tst_Formats : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row as well, so a locale set by one row can't leak into the next.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void monthFirstAndClock_data() {
        QTest::addColumn<QString>("locale");
        QTest::addRow("United States") << "en_US";
        QTest::addRow("Germany: still month first") << "de_DE";
    }
    void monthFirstAndClock() {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        // Month and day are different single digits, so a swapped order and a missing zero both
        // show up.
        const QDate day(2024, 3, 5);
        QCOMPARE(forms::toMmDdYyyy(day), QString("03/05/2024"));
        QCOMPARE(forms::toMmDYyyy(day), QString("03/5/2024"));
        QCOMPARE(forms::toMmDdYyyy(QDate()), QString());
        // The month name is checked under en_US alone. The 59 seconds are cut off, not rounded up
        // to 14:08.
        if (locale == "en_US")
            QCOMPARE(forms::clockText(QDateTime(day, QTime(14, 7, 59))),
                     QString("(05 March 2024)  14:07"));
    }

    void generalDate_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        const QDate day(2024, 3, 5);
        QTest::addRow("with a time")
            << "en_US" << QDateTime(day, QTime(14, 7, 9)) << "3/5/2024 2:07:09 PM";
        // A time of 00:00:00 is left out of the text, and the shorter text must still parse back
        // to midnight.
        QTest::addRow("exactly midnight: no time")
            << "en_US" << QDateTime(day, QTime(0, 0)) << "3/5/2024";
        QTest::addRow("one second past midnight")
            << "en_US" << QDateTime(day, QTime(0, 0, 1)) << "3/5/2024 12:00:01 AM";
        QTest::addRow("day-first workstation")
            << "en_GB" << QDateTime(day, QTime(14, 7, 9)) << "05/03/2024 14:07:09";
        QTest::addRow("two-digit year widened to four")
            << "de_DE" << QDateTime(day, QTime(0, 0)) << "05.03.2024";
    }
    void generalDate() {
        QFETCH(QString, locale);
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(forms::generalDate(when), text);
        // The procedures read the same form back to the same moment.
        QCOMPARE(forms::parseGeneralDate(text), when);
    }

    void parseDbDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("when");
        QTest::addRow("date only") << "03/05/2024" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        QTest::addRow("afternoon")
            << "03/05/2024 02:07:09 PM" << QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        QTest::addRow("just after midnight")
            << "12/31/2023 12:00:01 AM" << QDateTime(QDate(2023, 12, 31), QTime(0, 0, 1));
        QTest::addRow("null arrives as empty text") << "" << QDateTime();
        // Text in another layout, or naming a day that doesn't exist, gives an invalid QDateTime
        // like empty text does.
        QTest::addRow("ISO is not a returned form") << "2024-03-05" << QDateTime();
        QTest::addRow("no such day") << "02/30/2024" << QDateTime();
    }
    void parseDbDate() {
        QFETCH(QString, text);
        QFETCH(QDateTime, when);
        QCOMPARE(forms::parseDbDate(text), when);
    }

    void numbers() {
        QLocale::setDefault(QLocale("en_US"));
        QCOMPARE(forms::plainNumber(150), QString("150"));
        QCOMPARE(forms::plainNumber(37.5), QString("37.5"));
        // 0.125 is exact in binary, so this is a true tie: it rounds away from zero, where
        // half-to-even would give 0.12.
        QCOMPARE(forms::twoDecimals(0.125), QString("0.13"));
        QCOMPARE(forms::groupedTwoDecimals(1037.5), QString("1,037.50"));
        // Reading stops at the first character that can't continue the number, and text with no
        // leading number counts as 0.
        QCOMPARE(forms::leadingNumber("12abc"), 12.0);
        QCOMPARE(forms::leadingNumber(" 3.5 kg"), 3.5);
        QCOMPARE(forms::leadingNumber("abc"), 0.0);
        QVERIFY(forms::isNumeric(" 010 "));
        QVERIFY(!forms::isNumeric("12a"));
        QVERIFY(!forms::isNumeric(""));
    }
};

QTEST_MAIN(tst_Formats)
#include "tst_formats.moc"
