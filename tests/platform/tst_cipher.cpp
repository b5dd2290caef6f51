#include "platform/cipher/Cipher.h"

#include <QTest>

// The cipher text is compared with stored access codes, so every byte of it is a contract. The
// fixed vectors were worked out by hand from the algorithm with an obviously fake key.
namespace {
const QString FakeKey = QStringLiteral("TESTKEYABCDEF");
}

class tst_Cipher : public QObject {
    Q_OBJECT

private slots:
    void vectors_data();
    void vectors();
    void roundTrip_data();
    void roundTrip();
    void unfitKeyOrStartValue();
};

void tst_Cipher::vectors_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("startValue");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");

    QTest::addRow("empty text: start value alone") << "E" << 0xA5 << ""
                                                   << "A5";
    QTest::addRow("one character") << "E" << 0xA5 << "A"
                                   << "A5B2";
    QTest::addRow("running value chains") << "E" << 0xA5 << "AB12"
                                          << "A5B2B1B1B7";
    QTest::addRow("byte below 16 gets a blank filler") << "E" << 0x1D << "A"
                                                       << "1D A";
    // 15 characters: the 14th and 15th use the key's first and second characters again.
    QTest::addRow("14th character reuses the key's first") << "E" << 0x5C << "NURSE01ROOM2014"
                                                           << "5CFE1130D756C3AD41D261EA58CE54CD";
    QTest::addRow("27th character reuses it again")
        << "E" << 0x40 << QString(27, u'Z')
        << "40CE6C95BB5DF2142FCB65FB132BD16990BE52E91D36D26E8CA3BB42";
    QTest::addRow("code 0 enciphers like code 255") << "E" << 0xA5 << QString(QChar(0)) << "A5F1";

    QTest::addRow("decipher") << "D" << 0 << "A5B2B1B1B7"
                              << "AB12";
    QTest::addRow("decipher reads a pair with its blank filler") << "D" << 0 << "1D A"
                                                                 << "A";
    QTest::addRow("decipher reads a pair without the filler") << "D" << 0 << "1D0A"
                                                              << "A";
    QTest::addRow("decipher: code 0 comes back as 255") << "D" << 0 << "A5F1"
                                                        << "\u00FF";
    // With a running value of 255, codes 0 and 255 give the same cipher byte, so 255 cannot come
    // back there. Kept as the algorithm has it: stored codes are letters and digits.
    QTest::addRow("code 255 after a running value of 255") << "E" << 0xFF << "\u00FF"
                                                           << "FF54";
    QTest::addRow("decipher: that byte comes back as code 0")
        << "D" << 0 << "FF54" << QString(QChar(0));
    QTest::addRow("decipher: empty text") << "D" << 0 << ""
                                          << "";
    QTest::addRow("decipher: one character") << "D" << 0 << "A"
                                             << "";
    QTest::addRow("decipher: two characters") << "D" << 0 << "A5"
                                              << "";
    QTest::addRow("decipher: odd length reads the last digit alone") << "D" << 0 << "A5B"
                                                                     << "\u00B9";
    QTest::addRow("decipher: odd length after a pair") << "D" << 0 << "A5B2C"
                                                       << "A\u0096";
    QTest::addRow("decipher: a pair that is no number counts as 0") << "D" << 0 << "A5ZZ"
                                                                    << "\u00AE";

    QTest::addRow("mode e") << "e" << 0xA5 << "AB12"
                            << "";
    QTest::addRow("mode d") << "d" << 0xA5 << "A5B2"
                            << "";
    QTest::addRow("empty mode") << "" << 0xA5 << "AB12"
                                << "";
    QTest::addRow("mode with a blank") << "E " << 0xA5 << "AB12"
                                       << "";
}

void tst_Cipher::vectors() {
    QFETCH(QString, mode);
    QFETCH(int, startValue);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(cipher::encryptDecrypt(mode, FakeKey, startValue, input), output);
}

void tst_Cipher::roundTrip_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("startValue");

    QTest::addRow("fake key, lowest start value") << FakeKey << 16;
    QTest::addRow("fake key, start value 254") << FakeKey << 254;
    // Another key and start value than the fake one (the program's real key is never in source).
    // Fixed, not drawn at random: with some keys a running cipher byte reaches 255 inside the
    // long text, where codes 0 and 255 encipher alike, and the round trip would fail now and then.
    QTest::addRow("second key, start value 200") << QStringLiteral("QWERTYUIOPASD") << 200;
}

void tst_Cipher::roundTrip() {
    QFETCH(QString, key);
    QFETCH(int, startValue);

    // Start values up to 254: see the row "code 255 after a running value of 255" above.
    // Every code 1..255 on its own, then all of them in one text so the key cycles many times.
    QString all;
    for (int code = 1; code <= 255; ++code) {
        const QString one{QChar(char16_t(code))};
        const QString enciphered = cipher::encryptDecrypt("E", key, startValue, one);
        QCOMPARE(enciphered.size(), 4);
        QCOMPARE(cipher::encryptDecrypt("D", key, 0, enciphered), one);
        all += one;
    }
    const QString enciphered = cipher::encryptDecrypt("E", key, startValue, all);
    QCOMPARE(enciphered.size(), 2 + 2 * all.size());
    QCOMPARE(enciphered, enciphered.trimmed());
    QCOMPARE(cipher::encryptDecrypt("D", key, 0, enciphered), all);
}

void tst_Cipher::unfitKeyOrStartValue() {
    QCOMPARE(cipher::encryptDecrypt("E", "SHORTKEY", 0xA5, "AB12"), QString());
    QCOMPARE(cipher::encryptDecrypt("E", FakeKey + "X", 0xA5, "AB12"), QString());
    QCOMPARE(cipher::encryptDecrypt("E", FakeKey, 15, "AB12"), QString());
    QCOMPARE(cipher::encryptDecrypt("E", FakeKey, 256, "AB12"), QString());

    QVERIFY(cipher::isValidKey(FakeKey));
    QVERIFY(!cipher::isValidKey("TESTKEYABCDEf"));
    QVERIFY(!cipher::isValidKey("TESTKEYABCDE"));
    QVERIFY(cipher::isValidStartValue(16) && cipher::isValidStartValue(255));
    QVERIFY(!cipher::isValidStartValue(15) && !cipher::isValidStartValue(256));
}

QTEST_APPLESS_MAIN(tst_Cipher)
#include "tst_cipher.moc"
