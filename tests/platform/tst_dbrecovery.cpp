// What opening a data directory does with what an interrupted commit left behind: a commit across
// several files killed half-way is rolled back where it was written and refused anywhere else;
// a super-journal nothing names any more is removed; every file syncs as a one-file commit needs.

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include "TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using db::Connection;

namespace {

// A file system that stops the process at the first write to one file: a commit killed there
// has written and synced the files before it (the attach order) and none of that file.
struct StopFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool stopOnWrite;
};
sqlite3_vfs* realVfs = nullptr;
const char* stopAtFile = nullptr;

sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<StopFile*>(f)->real;
}

const sqlite3_io_methods stopMethods = {
    1,
    [](sqlite3_file* f) {
        const int rc = realOf(f)->pMethods ? realOf(f)->pMethods->xClose(realOf(f)) : SQLITE_OK;
        return rc;
    },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return realOf(f)->pMethods->xRead(realOf(f), b, n, o);
    },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        if (reinterpret_cast<StopFile*>(f)->stopOnWrite)
            _exit(0);
        return realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
    },
    [](sqlite3_file* f, sqlite3_int64 s) { return realOf(f)->pMethods->xTruncate(realOf(f), s); },
    [](sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* s) { return realOf(f)->pMethods->xFileSize(realOf(f), s); },
    [](sqlite3_file* f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); },
    [](sqlite3_file* f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); },
    [](sqlite3_file* f, int* r) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), r); },
    [](sqlite3_file* f, int op, void* a) {
        return realOf(f)->pMethods->xFileControl(realOf(f), op, a);
    },
    [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); },
    [](sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); },
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr};

int stopOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<StopFile*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->stopOnWrite = name && (flags & SQLITE_OPEN_MAIN_DB) && std::strstr(name, stopAtFile);
    const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods ? &stopMethods : nullptr;
    return rc;
}

// In a child process: one transaction that adds a row to station.db and to billing.db, killed
// when its commit first writes `stopAt` (station.db is committed before billing.db).
void killedInsideCommit(const QString& dir, const char* stopAt) {
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        realVfs = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs stopVfs = *realVfs;
        stopVfs.zName = "stop-at-write";
        stopVfs.szOsFile = int(sizeof(StopFile)) + realVfs->szOsFile;
        stopVfs.xOpen = stopOpen;
        stopAtFile = stopAt;
        sqlite3_vfs_register(&stopVfs, 0);
        sqlite3* handle = nullptr;
        sqlite3_open_v2(QString(dir + "/main.db").toUtf8().constData(), &handle,
                        SQLITE_OPEN_READWRITE, "stop-at-write");
        const QByteArray script =
            QStringLiteral("ATTACH '%1/station.db' AS STATION; ATTACH '%1/billing.db' AS BILLING;"
                           "BEGIN IMMEDIATE; INSERT INTO STATION.s VALUES (2); INSERT INTO "
                           "BILLING.b VALUES (2);"
                           "COMMIT;")
                .arg(dir)
                .toUtf8();
        sqlite3_exec(handle, script.constData(), nullptr, nullptr, nullptr);
        _exit(1); // the commit went through: the test's premise failed
    }
    int status = 0;
    waitpid(child, &status, 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

QStringList superJournals(const QString& dir) {
    return QDir(dir).entryList({"main.db-mj*"}, QDir::Files);
}

QStringList listing(const QString& dir) {
    QStringList entries;
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files, QDir::Name))
        entries << QStringLiteral("%1 %2").arg(info.fileName()).arg(info.size());
    return entries;
}

bool copyDirectory(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(from + "/" + name, to + "/" + name))
            return false;
    return true;
}

int rows(Connection& c, const QString& table) {
    return c.open("SELECT count(*) FROM " + table).value(0, 0).toInt();
}

} // namespace

class tst_dbrecovery : public QObject {
    Q_OBJECT

    // A data directory with one row in a station table and one in a billing table, closed.
    QString prepare(QTemporaryDir& temp) {
        const QString dir = temp.path() + "/data";
        auto c = Connection::openDirectory(dir, Connection::OpenPolicy::CreateNew);
        c->execute("CREATE TABLE STATION..s (x INTEGER)");
        c->execute("CREATE TABLE BILLING..b (x INTEGER)");
        c->execute("INSERT INTO STATION..s VALUES (1)");
        c->execute("INSERT INTO BILLING..b VALUES (1)");
        return dir;
    }

private slots:
    // Killed half-way through its commit, the transaction is undone where it was written, and its
    // super-journal goes with it.
    void interruptedCommitIsUndoneInPlace() {
        QTemporaryDir temp;
        const QString dir = prepare(temp);
        killedInsideCommit(dir, "billing.db");
        QCOMPARE(superJournals(dir).size(), 1);
        QVERIFY(QFileInfo::exists(dir + "/billing.db-journal"));

        auto c = Connection::openDirectory(dir);
        QCOMPARE(rows(*c, "STATION..s"), 1);
        QCOMPARE(rows(*c, "BILLING..b"), 1);
        QCOMPARE(superJournals(dir), QStringList{});
    }

    // A copy made right after such a kill cannot undo it (its journals name the super-journal at
    // the old place): it is refused, named where it was written, and left as it was; once opened
    // at that place, the copy taken then opens normally.
    void interruptedCommitCopiedElsewhereIsRefused() {
        QTemporaryDir temp;
        const QString dir = prepare(temp);
        killedInsideCommit(dir, "billing.db");
        const QString copy = temp.path() + "/copy";
        QVERIFY(copyDirectory(dir, copy));
        const QStringList before = listing(copy);
        try {
            Connection::openDirectory(copy);
            QFAIL("a copy with an interrupted commit of another place was opened");
        } catch (const db::Error& error) {
            QVERIFY2(
                error.description().contains("at " + QFileInfo(dir).canonicalFilePath() + " ") ||
                    error.description().contains("at " + dir + " "),
                qPrintable(error.description()));
        }
        QCOMPARE(listing(copy), before);

        Connection::openDirectory(dir).reset();
        const QString later = temp.path() + "/later";
        QVERIFY(copyDirectory(dir, later));
        auto c = Connection::openDirectory(later);
        QCOMPARE(rows(*c, "STATION..s"), 1);
        QCOMPARE(rows(*c, "BILLING..b"), 1);
    }

    // A super-journal that no journal names any more (its files were rolled back, or the kill
    // came before any journal named it) is removed at the next opening; a file whose name only
    // starts like one stays.
    void strayOnesAreRemovedOnOpen() {
        QTemporaryDir temp;
        const QString dir = prepare(temp);
        QFile stray(dir + "/main.db-mj1A2B3C9D");
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write(QString(dir + "/billing.db-journal").toUtf8() + '\0');
        stray.close();
        QFile other(dir + "/main.db-mjnotes.txt");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        auto c = Connection::openDirectory(dir);
        QCOMPARE(superJournals(dir), QStringList{"main.db-mjnotes.txt"});
    }

    // A commit that changes one file writes no super-journal, so only EXTRA makes it durable:
    // the journal's removal is synced with the directory.
    void everyFileSyncsItsDirectory() {
        testsupport::TempDataDir data;
        QStringList schemas{"main"};
        schemas += Connection::schemaNames();
        for (const QString& schema : schemas)
            QCOMPARE(data->open("PRAGMA " + schema + ".synchronous").value(0, 0).toInt(), 3);
    }
};

QTEST_GUILESS_MAIN(tst_dbrecovery)
#include "tst_dbrecovery.moc"
