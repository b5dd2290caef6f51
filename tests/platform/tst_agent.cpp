#include "platform/agent/clsAgent.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The main window loads two assistant characters at start; whatever is (or is not) in the
// program folder, loading must neither fail nor show or run anything.
class tst_agent : public QObject {
    Q_OBJECT
private slots:
    void load_data() {
        QTest::addColumn<QString>("file"); // "" for none, "dir" for a folder of that name
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("loaded");
        QTest::addRow("character file present") << "Genie.acs" << QByteArray("ACSF....") << true;
        QTest::addRow("file missing") << "" << QByteArray() << false;
        QTest::addRow("empty file") << "Genie.acs" << QByteArray() << false;
        QTest::addRow("a folder of that name") << "dir" << QByteArray() << false;
    }
    void load() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QTemporaryDir programFolder;
        const QString path = programFolder.filePath("Genie.acs");
        if (file == "dir") {
            QVERIFY(QDir(programFolder.path()).mkdir("Genie.acs"));
        } else if (!file.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        agent::clsAgent Agent1;
        agent::clsCharacter* Genie = Agent1.Load("Genie", path);
        QVERIFY(Genie);
        QTEST(Genie->Loaded, "loaded");
        QVERIFY(!Genie->Visible());
        QCOMPARE(Agent1.Character("GENIE"), Genie);
        QVERIFY(!Agent1.Character("MERLIN"));
    }
};

QTEST_GUILESS_MAIN(tst_agent)
#include "tst_agent.moc"
