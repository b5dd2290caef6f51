/*
 * Writes small INI files into a temporary directory, loads them through Settings and checks what
 * comes out: the values, whether the settings count as usable, and the message for what is wrong.
 * Most cases come from a data table whose rows change one part of a valid file, so the expected
 * message can be tied to that part. The rest cover a missing file, two files layered in order and
 * a hashed prompt password. Each test builds its own directory and files, so the tests do not
 * depend on their order.
 */
#include "platform/settings/Settings.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <sodium.h>

using settings::Settings;

namespace {

// A cipher key and start value of the test's own; never a real one.
QString randomKey() {
    QString key;
    // Thirteen letters from A to Z is the form the valid row needs; bounded(26) gives 0 to 25, so
    // the last possible letter is Z.
    for (int i = 0; i < 13; ++i)
        key += QChar(u'A' + QRandomGenerator::global()->bounded(26));
    return key;
}

// bounded(240) gives 0 to 239, so the result lies from 16 to 255. The rows with 15 and 256 test
// just outside both ends.
int randomStart() {
    return 16 + QRandomGenerator::global()->bounded(240);
}

} // namespace

class tst_Settings : public QObject {
    Q_OBJECT
private slots:
    void validation_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QString>("problem"); // part of errors() or cipherProblem(); "" = none

        const QString program = "Title=Corvale\nDataDirectory=/var/lib/corvale\n";
        // Drawn once for the whole table, so a cipher row differs from the valid one in just the
        // part its name tells.
        const QString key = randomKey();
        const QString start = QString::number(randomStart());
        QTest::addRow("valid") << key << start << program << 0600 << true << "";
        // From here on the cipher rows still expect usable to be true: a refused cipher is
        // reported by cipherProblem() and does not make the program's settings unusable.
        QTest::addRow("key of 12 letters") << key.left(12) << start << program << 0600 << true
                                           << "[Cipher] Key must be exactly 13 characters long.";
        QTest::addRow("key of 14 letters") << key + "A" << start << program << 0600 << true
                                           << "[Cipher] Key must be exactly 13 characters long.";
        QTest::addRow("key in lower case") << key.toLower() << start << program << 0600 << true
                                           << "[Cipher] Key may hold only the upper-case letters";
        QTest::addRow("no key") << "" << start << program << 0600 << true
                                << "[Cipher] Key is not set.";
        QTest::addRow("start value 15")
            << key << "15" << program << 0600 << true
            << "[Cipher] StartValue must be a whole number from 16 to 255.";
        QTest::addRow("start value 256")
            << key << "256" << program << 0600 << true
            << "[Cipher] StartValue must be a whole number from 16 to 255.";
        // 0x20 is 32, which is inside 16 to 255, so it is the notation that is refused here and
        // not the size.
        QTest::addRow("start value in hexadecimal") << key << "0x20" << program << 0600 << true
                                                    << "[Cipher] StartValue must be a whole number";
        QTest::addRow("cipher in a file others can read")
            << key << start << program << 0644 << true << "can be read or changed by others";
        // The program section decides usable(): without a title, or with a relative directory as
        // in the next row, it turns false although the cipher part is valid.
        QTest::addRow("no title") << key << start << "DataDirectory=/var/lib/corvale\n"
                                  << 0600 << false << "[Program] Title is not set";
        QTest::addRow("relative data directory")
            << key << start << "Title=Corvale\nDataDirectory=data\n"
            << 0600 << false << "[Program] DataDirectory must be an absolute path";
    }
    void validation() {
        QFETCH(QString, key);
        QFETCH(QString, start);
        QFETCH(QString, program);
        QFETCH(int, mode);
        QFETCH(bool, usable);
        QFETCH(QString, problem);

        QTemporaryDir dir;
        const QString path = dir.filePath("corvale.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QString text = "[Program]\n" + program + "[Cipher]\n";
        // With an empty key the whole line is left out, so that row tests a missing entry and not
        // an empty value.
        if (!key.isEmpty())
            text += "Key=" + key + "\n";
        text += "StartValue=" + start + "\n";
        file.write(text.toUtf8());
        file.close();
        // Turns the octal mode into Qt's flags: 0600 gives the owner read and write, and 0644 adds
        // read for group and others. A single bit of a mask is enough to set its whole pair, so
        // 0640 would open the file to others as well. This must come before the load, which judges
        // the permissions.
        QVERIFY(QFile::setPermissions(
            path,
            QFileDevice::Permissions((mode & 0600 ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  : QFileDevice::Permissions()) |
                                     (mode & 0044 ? QFileDevice::ReadGroup | QFileDevice::ReadOther
                                                  : QFileDevice::Permissions()))));

        const Settings s = Settings::loadFile(path);
        QCOMPARE(s.usable(), usable);
        // Both sources are joined, so a row gives just the text it expects and not which of the
        // two methods reports it.
        const QString all = s.errors().join('\n') + '\n' + s.cipherProblem();
        if (problem.isEmpty()) {
            QVERIFY2(s.cipherValid(), qPrintable(s.cipherProblem()));
            QCOMPARE(s.cipherKey(), key);
            QCOMPARE(s.cipherStartValue(), start.toInt());
            QCOMPARE(s.title(), QString("Corvale"));
            QCOMPARE(s.dataDirectory(), QString("/var/lib/corvale"));
        } else {
            QVERIFY2(all.contains(problem), qPrintable(all));
        }
        // A refused cipher must read back as an empty key and 0, so a caller cannot pick up half
        // of it, such as a good start value beside a bad key.
        if (problem.startsWith("[Cipher]") || problem.contains("others")) {
            QVERIFY(!s.cipherValid());
            QCOMPARE(s.cipherKey(), QString());
            QCOMPARE(s.cipherStartValue(), 0);
        }
        // A secret never appears in a message.
        if (key.size() >= 4)
            QVERIFY(!all.contains(key, Qt::CaseInsensitive));
    }

    void missingFile() {
        QTemporaryDir dir;
        const Settings s = Settings::loadFile(dir.filePath("corvale.ini"));
        QVERIFY(!s.usable());
        // One error and no more: a missing file must not also bring a message for each value that
        // is not set.
        QCOMPARE(s.errors().size(), 1);
        QVERIFY2(s.errors().first().startsWith("No settings file was found"),
                 qPrintable(s.errors().first()));
        QVERIFY(!s.cipherValid());
    }

    void userFileOverridesSystemFile() {
        QTemporaryDir dir;
        const QString system = dir.filePath("system.ini");
        const QString user = dir.filePath("user.ini");
        QFile a(system), b(user);
        QVERIFY(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
        a.write("[Program]\nTitle=Corvale\nDataDirectory=/srv/corvale\n");
        b.write("[Program]\nDataDirectory=/home/ward/corvale\n");
        // Closing writes out what QFile still buffers; without it the load below could find empty
        // files.
        a.close();
        b.close();
        // Later files win value by value. Title comes from the first file because the last one has
        // none, while DataDirectory is replaced. The absent file in between does no harm and is
        // left out of filesRead().
        const Settings s = Settings::loadFiles({system, dir.filePath("absent.ini"), user});
        QVERIFY(s.usable());
        QCOMPARE(s.title(), QString("Corvale"));
        QCOMPARE(s.dataDirectory(), QString("/home/ward/corvale"));
        QCOMPARE(s.filesRead(), (QStringList{system, user}));
    }

    void promptPassword() {
        // sodium_init() returns 0 the first time, 1 if it was done before and -1 on failure, so 0
        // and 1 both pass.
        QVERIFY(sodium_init() >= 0);
        char hash[crypto_pwhash_STRBYTES];
        const QByteArray password = QByteArray::number(QRandomGenerator::global()->generate());
        // The lowest limits keep the test quick. The resulting string holds its own salt and
        // limits, so checking a password needs nothing else from here.
        QCOMPARE(crypto_pwhash_str(hash, password.constData(), password.size(),
                                   crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN),
                 0);
        QTemporaryDir dir;
        const QString path = dir.filePath("corvale.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written by hand, unquoted: the hash's commas must survive the INI reader.
        file.write("[Program]\nTitle=Corvale\nDataDirectory=/srv/corvale\n[Prompt]\nPasswordHash=" +
                   QByteArray(hash) + "\n");
        file.close();
        const Settings s = Settings::loadFile(path);
        QVERIFY2(s.promptPasswordSet(), qPrintable(s.promptPasswordProblem()));
        QVERIFY(s.verifyPromptPassword(QString::fromLatin1(password)));
        QVERIFY(!s.verifyPromptPassword(QString::fromLatin1(password) + "x"));
        QVERIFY(!s.verifyPromptPassword(QString()));

        // With no hash set, even the password that was right above must be refused.
        const Settings none = Settings::loadFile(dir.filePath("absent.ini"));
        QVERIFY(!none.promptPasswordSet());
        QVERIFY(!none.verifyPromptPassword(QString::fromLatin1(password)));
    }
};

QTEST_MAIN(tst_Settings)
#include "tst_settings.moc"
