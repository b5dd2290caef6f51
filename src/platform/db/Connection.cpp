#include "Connection.h"

#include "CallTrace.h"
#include "Logging.h"
#include "ProcedureRegistry.h"
#include "SqlFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <atomic>
#include <memory>

namespace db {

namespace {

Connection::SchemaInstaller& schemaInstaller() {
    static Connection::SchemaInstaller installer;
    return installer;
}

// Companions SQLite may leave beside a database file; a new data directory must not inherit one,
// since a left-over journal would be played back into the fresh file.
const QStringList& companionSuffixes() {
    static const QStringList suffixes{"", "-journal", "-wal", "-shm"};
    return suffixes;
}

// A super-journal is written beside main.db while a transaction that changes several files
// commits: "main.db-mj" and eight hexadecimal digits with a 9 among them.
const QString& superJournalPattern() {
    static const QString pattern = QStringLiteral("main.db-mj*");
    return pattern;
}

QStringList superJournalsIn(const QString& dir) {
    static const QRegularExpression name(QStringLiteral("^main\\.db-mj[0-9A-Fa-f]{8}$"));
    QStringList found;
    const QStringList entries =
        QDir(dir).entryList({superJournalPattern()}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (name.match(entry).hasMatch())
            found << dir + u'/' + entry;
    return found;
}

quint32 bigEndian32(const QByteArray& bytes, qsizetype at) {
    return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16) |
           (quint32(quint8(bytes[at + 2])) << 8) | quint32(quint8(bytes[at + 3]));
}

// The super-journal a rollback journal names, or an empty text when it names none or its header
// has been cleared (a journal that is no longer hot). SQLite's file format puts the name at the
// journal's end: the name, its length and checksum (4 bytes each, big-endian), then the 8 bytes
// of the journal's magic number.
QString superJournalNamedBy(const QString& journalPath) {
    static const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = journal.size();
    if (size < 28 + 16 || journal.read(8) != magic)
        return {};
    if (!journal.seek(size - 16))
        return {};
    const QByteArray tail = journal.read(16);
    if (tail.size() != 16 || tail.mid(8) != magic)
        return {};
    const quint32 length = bigEndian32(tail, 0);
    const quint32 checksum = bigEndian32(tail, 4);
    if (length == 0 || length > 65536 || qint64(length) > size - 16 - 28)
        return {};
    if (!journal.seek(size - 16 - qint64(length)))
        return {};
    const QByteArray name = journal.read(length);
    if (name.size() != qsizetype(length))
        return {};
    // SQLite sums the name's bytes as its platform's char; accept either signedness.
    quint32 signedSum = 0, unsignedSum = 0;
    for (const char c : name) {
        signedSum += quint32(qint32(static_cast<signed char>(c)));
        unsignedSum += quint32(quint8(c));
    }
    if (checksum != signedSum && checksum != unsignedSum)
        return {};
    return QString::fromUtf8(name);
}

bool sameDirectory(const QString& a, const QString& b) {
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    const QString canonicalB = QFileInfo(b).canonicalFilePath();
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// A journal left by a transaction that was interrupted while it committed several files names
// its super-journal by the absolute path it was written at. Opened anywhere else (a copy, a move,
// a restore), SQLite would not find that file, take the transaction for committed and keep
// whatever half of it had reached each file. Such a directory is refused before anything in it
// is opened.
void checkJournalsBelongHere(const QString& dir) {
    for (const QString& name : Connection::fileNames()) {
        const QString journal = dir + u'/' + name + QStringLiteral("-journal");
        if (!QFileInfo::exists(journal))
            continue;
        const QString superJournal = superJournalNamedBy(journal);
        if (superJournal.isEmpty())
            continue;
        const QString writtenAt = QFileInfo(superJournal).absolutePath();
        if (sameDirectory(writtenAt, dir))
            continue;
        throw Error(QStringLiteral(
                        "The data directory %1 holds a transaction that was interrupted while it "
                        "was saved at %2 (%3). Open the data directory at %2 once, or copy it back "
                        "there, so that the transaction is undone; nothing was opened here.")
                        .arg(dir, writtenAt, journal));
    }
}

QString emptyText() {
    return QStringLiteral("");
}

QString errorText(const QSqlError& error) {
    if (!error.databaseText().isEmpty())
        return error.databaseText();
    if (!error.driverText().isEmpty())
        return error.driverText();
    return QStringLiteral("Unknown database error");
}

// Resets a cached statement once its caller is done with it, also when reading it failed, so
// it keeps no lock and runs afresh next time.
struct Finished {
    std::shared_ptr<QSqlQuery> statement;
    QSqlQuery& query;
    explicit Finished(std::shared_ptr<QSqlQuery> s) : statement(std::move(s)), query(*statement) {}
    ~Finished() { query.finish(); }
};

// What a value becomes as a procedure argument or a trace line.
QString argumentText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return emptyText();
    QString text = value.toString();
    return text.isNull() ? emptyText() : text;
}

// What a parameter binds as. Qt binds a null QString as NULL, which would turn an empty text box
// into a NOT NULL failure; only an invalid QVariant means NULL here.
QVariant bindable(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isNull() ? QVariant(emptyText()) : value;
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    }
    case QMetaType::QDateTime: {
        const QDateTime stamp = value.toDateTime();
        return stamp.isValid() ? QVariant(stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                               : QVariant();
    }
    default:
        return value;
    }
}

bool isIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Copies a quoted run (string literal or quoted identifier) starting at `from`; a doubled quote
// stays inside. Returns the index after the closing quote (or the end of the text).
qsizetype skipQuoted(const QString& sql, qsizetype from, QChar quote) {
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

QString rewriteUncached(const QString& sql) {
    const QStringList& schemas = Connection::schemaNames();
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        qsizetype end = i;
        if (c == u'\'' || c == u'"') {
            end = skipQuoted(sql, i, c);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            end = sql.indexOf(u'\n', i);
            end = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
        } else if (isIdentifierChar(c)) {
            end = i;
            while (end < n && isIdentifierChar(sql[end]))
                ++end;
            const QStringView word = QStringView(sql).mid(i, end - i);
            if (end + 1 < n && sql[end] == u'.' && sql[end + 1] == u'.') {
                for (const QString& schema : schemas) {
                    if (word.compare(schema, Qt::CaseInsensitive) == 0) {
                        out += schema;
                        out += u'.';
                        i = end + 2;
                        break;
                    }
                }
                if (i == end + 2)
                    continue;
            }
        } else {
            end = i + 1;
        }
        out += QStringView(sql).mid(i, end - i);
        i = end;
    }
    return out;
}

bool isBusyCode(int code) {
    code &= 0xff; // the primary code of an extended one
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Whether a statement failed because another connection held a lock. Read right after the
// failure, before anything else runs on the handle.
Error::Kind failureKind(sqlite3* handle, const QSqlError& error = QSqlError()) {
    bool numeric = false;
    const int native = error.nativeErrorCode().toInt(&numeric);
    if ((numeric && isBusyCode(native)) || (handle && isBusyCode(sqlite3_extended_errcode(handle))))
        return Error::Kind::Busy;
    return Error::Kind::Failed;
}

// Adds where a db::Error on its way up came from (the failing statement, the procedure it passed
// through): the log names it, the user never sees it. Call it only inside a catch block.
template <class Note> void noteWhere(const char* what, Note note) {
    try {
        throw;
    } catch (Error& error) {
        note(error);
        qCDebug(lcDb).noquote() << what << error.description() << "|" << error.context();
    } catch (...) {
    }
}

QString rolledBackMessage() {
    return QStringLiteral("The database rolled the transaction back; nothing of it was saved.");
}

} // namespace

struct Connection::Impl {
    QString connectionName;
    QSqlDatabase database;
    QString dataDirectory;
    Mode mode = Mode::Client;
    CallTrace trace;
    ProcedureRegistry procedures;
    sqlite3* handle = nullptr;
    int depth = 0;
    int busyTimeout = -1; // read from the connection when first asked

    // Prepared statements by their text. Preparing a statement over the seven attached files
    // costs more than running most of them, and the same few run again and again (the main
    // window's polls every second); each is prepared once and reset after every use, so it
    // holds no lock between uses.
    QHash<QString, std::shared_ptr<QSqlQuery>> statements;

    ~Impl() {
        statements.clear();
        if (database.isValid()) {
            database.close();
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
        }
    }

    QString filePath(const QString& fileName) const { return dataDirectory + u'/' + fileName; }

    // True when SQLite ended our transaction on its own (it does on a full disk or an I/O
    // error); going on would run the rest of the action outside any transaction.
    bool transactionLost() const { return depth > 0 && sqlite3_get_autocommit(handle) != 0; }

    void checkTransaction() const {
        if (transactionLost())
            throw Error(rolledBackMessage());
    }

    void exec(const QString& sql) {
        char* message = nullptr;
        if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &message) !=
            SQLITE_OK) {
            const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(handle));
            const Error::Kind kind = failureKind(handle);
            sqlite3_free(message);
            throw Error(text, kind);
        }
    }

    // The statement prepared for this text, shared with the cache.
    std::shared_ptr<QSqlQuery> prepared(const QString& sql) {
        const auto it = statements.constFind(sql);
        if (it != statements.constEnd())
            return *it;
        if (statements.size() >= 512)
            statements.clear();
        auto query = std::make_shared<QSqlQuery>(database);
        query->setForwardOnly(true);
        if (!query->prepare(Connection::rewriteNames(sql)))
            throw Error(errorText(query->lastError()));
        statements.insert(sql, query);
        return query;
    }

    // Runs a statement; the caller reads it and then calls finish() (Finished does), which
    // resets the statement for its next use.
    std::shared_ptr<QSqlQuery> run(const QString& sql, const QVariantList& params) {
        checkTransaction();
        std::shared_ptr<QSqlQuery> query = prepared(sql);
        for (int i = 0; i < params.size(); ++i)
            query->bindValue(i, bindable(params[i]));
        if (!query->exec()) {
            const QString text = errorText(query->lastError());
            const Error::Kind kind = failureKind(handle, query->lastError());
            query->finish();
            throw Error(text, kind);
        }
        return query;
    }

    void traceStatement(const QString& sql, const QVariantList& params) {
        if (!trace.isEnabled())
            return;
        QStringList texts;
        texts.reserve(params.size());
        for (const QVariant& param : params)
            texts.append(argumentText(param));
        trace.record({TraceEntry::Kind::Statement, sql, CallTrace::redacted(sql, texts)});
    }

    // One value from a pragma, naming the file it is about in any failure.
    QString pragma(const QString& statement, const QString& fileName) {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.exec(statement))
            throw Error(filePath(fileName) + ": " + errorText(query.lastError()));
        return query.next() ? query.value(0).toString() : QString();
    }

    void open(const QString& dir, Mode openMode, OpenPolicy policy);
    void removeStaleSuperJournals();
    Recordset fetch(const QString& sql, const QVariantList& params);
};

const QStringList& Connection::fileNames() {
    static const QStringList names{"main.db",    "corvale.db",    "patient_data.db", "billing.db",
                                   "station.db", "build_file.db", "password.db"};
    return names;
}

const QStringList& Connection::schemaNames() {
    static const QStringList names{"CORVALE", "PATIENT_DATA", "BILLING",
                                   "STATION", "BUILD_FILE",   "PASSWORD"};
    return names;
}

void Connection::setSchemaInstaller(SchemaInstaller installer) {
    schemaInstaller() = std::move(installer);
}

namespace {

bool isEmptyFileName(const QString& path) {
    return path.trimmed().isEmpty();
}

// Everything ExistingOnly needs before the driver touches the directory: SQLite creates a
// missing file on open and on ATTACH, so a wrong path would silently become an empty database.
void checkExistingDirectory(const QString& dir) {
    const QFileInfo info(dir);
    if (!info.exists())
        throw Error("The data directory does not exist: " + dir);
    if (!info.isDir())
        throw Error("The data directory is not a directory: " + dir);
    // SQLite writes its rollback journal beside each file.
    if (!info.isWritable())
        throw Error("The data directory is not writable: " + dir);
    static const QByteArray header("SQLite format 3\0", 16);
    for (const QString& name : Connection::fileNames()) {
        const QString path = dir + u'/' + name;
        const QFileInfo file(path);
        if (!file.exists())
            throw Error("A database file of the data directory is missing: " + path);
        if (!file.isFile())
            throw Error("Not a database file: " + path);
        // SQLite treats an empty file as a new database; here it means a data directory that
        // was never finished, which is no more usable than a missing file.
        if (file.size() == 0)
            throw Error("The database file is empty: " + path);
        QFile content(path);
        if (!content.open(QIODevice::ReadOnly))
            throw Error("The database file cannot be read: " + path);
        if (content.read(header.size()) != header)
            throw Error("The file is not a SQLite database: " + path);
        if (!file.isWritable())
            throw Error("The database file is not writable: " + path);
    }
    checkJournalsBelongHere(dir);
}

// Returns whether the directory itself had to be created.
bool prepareNewDirectory(const QString& dir) {
    const QFileInfo info(dir);
    bool created = false;
    if (info.exists() && !info.isDir())
        throw Error("The data directory is not a directory: " + dir);
    if (!info.exists()) {
        if (!QDir().mkpath(dir))
            throw Error("The data directory cannot be created: " + dir);
        created = true;
    }
    if (!QFileInfo(dir).isWritable())
        throw Error("The data directory is not writable: " + dir);
    for (const QString& name : Connection::fileNames()) {
        for (const QString& suffix : companionSuffixes()) {
            const QString path = dir + u'/' + name + suffix;
            const QFileInfo file(path);
            if (file.exists() || file.isSymLink())
                throw Error("The data directory already holds a database file: " + path);
        }
    }
    // A super-journal left there would be taken for one of the new files' transactions.
    const QStringList superJournals = superJournalsIn(dir);
    if (!superJournals.isEmpty())
        throw Error("The data directory already holds a database file: " + superJournals.first());
    return created;
}

// Undoes a CreateNew that failed half-way, so the directory can be created again.
void removeNewDirectory(const QString& dir, bool createdDirectory) {
    for (const QString& name : Connection::fileNames())
        for (const QString& suffix : companionSuffixes())
            QFile::remove(dir + u'/' + name + suffix);
    for (const QString& superJournal : superJournalsIn(dir))
        QFile::remove(superJournal);
    if (createdDirectory)
        QDir().rmdir(dir);
}

std::atomic<int> connectionCounter{0};

} // namespace

void Connection::Impl::open(const QString& dir, Mode openMode, OpenPolicy policy) {
    dataDirectory = dir;
    mode = openMode;
    procedures.addAll(ProcedureRegistry::section());
    if (mode == Mode::Feed)
        procedures.addAll(ProcedureRegistry::feeds());

    connectionName = QStringLiteral("corvale-db-%1").arg(++connectionCounter);
    database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    if (!database.isValid())
        throw Error(QStringLiteral("The SQLite driver for Qt Sql is not installed."));
    const QString mainName = fileNames().first();
    database.setDatabaseName(filePath(mainName));
    if (!database.open())
        throw Error(filePath(mainName) + ": " + errorText(database.lastError()));

    const QVariant driverHandle = database.driver()->handle();
    if (driverHandle.isValid() && qstrcmp(driverHandle.typeName(), "sqlite3*") == 0)
        handle = *static_cast<sqlite3* const*>(driverHandle.constData());
    if (!handle)
        throw Error(QStringLiteral("The Qt Sql driver did not give a SQLite handle."));
    if (!registerSqlFunctions(handle))
        throw Error("Cannot register the SQL functions: " +
                    QString::fromUtf8(sqlite3_errmsg(handle)));

    pragma(QStringLiteral("PRAGMA busy_timeout=5000"), mainName);
    // Attaching reads main.db's own catalogue first, so a damaged main.db would fail the first
    // attach and be reported under corvale.db's name: read it here, under its own.
    pragma(QStringLiteral("SELECT count(*) FROM main.sqlite_master"), mainName);
    for (int i = 0; i < schemaNames().size(); ++i) {
        const QString& fileName = fileNames()[i + 1];
        QSqlQuery attach(database);
        // The path is bound, so a directory name with quotes in it cannot change the statement.
        if (!attach.prepare("ATTACH DATABASE ? AS " + schemaNames()[i]))
            throw Error(filePath(fileName) + ": " + errorText(attach.lastError()));
        attach.addBindValue(filePath(fileName));
        if (!attach.exec())
            throw Error(filePath(fileName) + ": " + errorText(attach.lastError()));
    }

    QStringList schemas{QStringLiteral("main")};
    schemas += schemaNames();
    for (int i = 0; i < schemas.size(); ++i) {
        const QString& schema = schemas[i];
        const QString& fileName = fileNames()[i];
        // Reading the catalogue makes a damaged file fail here, under its own name.
        pragma("SELECT count(*) FROM " + schema + ".sqlite_master", fileName);
        // Rollback journals, not WAL: only then is a commit across several files atomic.
        const QString journal = pragma("PRAGMA " + schema + ".journal_mode=DELETE", fileName);
        if (journal.compare(QStringLiteral("delete"), Qt::CaseInsensitive) != 0)
            throw Error(filePath(fileName) +
                        ": cannot switch to the rollback journal (journal mode is " + journal +
                        "); is another program using it?");
        // EXTRA: a commit that changes one file is durable only once its journal's removal has
        // reached the disk, which FULL leaves to chance; EXTRA syncs the directory after it.
        // Commits across several files sync the directory through their super-journal anyway.
        pragma("PRAGMA " + schema + ".synchronous=EXTRA", fileName);
        // CORVALE keeps the section's history, which the log searches read whole: with the
        // engine's default cache of 2 MB every such search reads all those pages from the file
        // again. The cache only grows as pages are read.
        if (schema == QLatin1String("CORVALE"))
            pragma("PRAGMA " + schema + ".cache_size=-65536", fileName);
        if (policy == OpenPolicy::CreateNew)
            // Writes the file's header, so a new directory holds seven real databases even
            // before a schema exists and opens again as an existing one.
            pragma("PRAGMA " + schema + ".user_version=0", fileName);
    }
    pragma(QStringLiteral("PRAGMA foreign_keys=ON"), mainName);
    if (policy == OpenPolicy::ExistingOnly)
        removeStaleSuperJournals();
}

// A process killed while it committed several files leaves its super-journal behind once
// SQLite has rolled the files back (reading each file above did so), and nothing else removes
// it. While this connection holds the write lock on all seven files no other connection is
// committing, so a super-journal that no journal names any more is such a left-over. A
// directory another workstation is writing is left as it is: the next opening tidies it.
void Connection::Impl::removeStaleSuperJournals() {
    const QStringList superJournals = superJournalsIn(dataDirectory);
    if (superJournals.isEmpty())
        return;
    const int previous = busyTimeout;
    sqlite3_busy_timeout(handle, BusyWait::PollMilliseconds);
    const bool locked =
        sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (locked) {
        // SQLite may have written the path with its links resolved.
        const auto canonical = [](const QString& path) {
            const QString resolved = QFileInfo(path).canonicalFilePath();
            return resolved.isEmpty() ? QDir::cleanPath(path) : resolved;
        };
        QSet<QString> named;
        for (const QString& name : fileNames()) {
            const QString superJournal =
                superJournalNamedBy(filePath(name) + QStringLiteral("-journal"));
            if (!superJournal.isEmpty())
                named.insert(canonical(superJournal));
        }
        for (const QString& superJournal : superJournals)
            if (!named.contains(canonical(superJournal)) && QFile::remove(superJournal))
                qCInfo(lcDb).noquote()
                    << "Removed a super-journal left by an interrupted commit:" << superJournal;
        // Rolled back, not committed: a commit would write a super-journal of its own.
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(handle, previous < 0 ? 5000 : previous);
}

Connection::Connection() : d(std::make_unique<Impl>()) {}

Connection::~Connection() = default;

std::unique_ptr<Connection> Connection::openDirectory(const QString& dataDir, OpenPolicy policy,
                                                      Mode mode) {
    if (isEmptyFileName(dataDir))
        throw Error(QStringLiteral("No data directory is set."));
    const QString dir = QDir::cleanPath(QFileInfo(dataDir).absoluteFilePath());
    bool createdDirectory = false;
    if (policy == OpenPolicy::ExistingOnly)
        checkExistingDirectory(dir);
    else
        createdDirectory = prepareNewDirectory(dir);

    std::unique_ptr<Connection> connection(new Connection());
    try {
        connection->d->open(dir, mode, policy);
        if (const SchemaInstaller& installer = schemaInstaller())
            installer(*connection);
        connection->d->trace.clear();
    } catch (...) {
        if (policy == OpenPolicy::CreateNew) {
            connection.reset();
            removeNewDirectory(dir, createdDirectory);
        }
        throw;
    }
    return connection;
}

Recordset Connection::open(const QString& sql, const QVariantList& params) {
    d->traceStatement(sql, params);
    try {
        return d->fetch(sql, params);
    } catch (...) {
        noteWhere("Statement failed:", [&](Error& error) { error.setStatement(sql); });
        throw;
    }
}

Recordset Connection::Impl::fetch(const QString& sql, const QVariantList& params) {
    const Finished finished(run(sql, params));
    QSqlQuery& query = finished.query;
    const QSqlRecord record = query.record();
    QStringList columns;
    columns.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        columns.append(record.fieldName(i));
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row.append(query.value(i));
        rows.append(std::move(row));
    }
    // A failure while stepping (a busy file, a function error) ends next() like the last row.
    if (query.lastError().type() != QSqlError::NoError)
        throw Error(errorText(query.lastError()), failureKind(handle, query.lastError()));
    return Recordset(std::move(columns), std::move(rows));
}

int Connection::execute(const QString& sql, const QVariantList& params) {
    d->traceStatement(sql, params);
    try {
        const Finished finished(d->run(sql, params));
        return finished.query.numRowsAffected();
    } catch (...) {
        noteWhere("Statement failed:", [&](Error& error) { error.setStatement(sql); });
        throw;
    }
}

void Connection::executeScript(const QString& sql) {
    d->checkTransaction();
    d->exec(rewriteUncached(sql));
}

Recordset Connection::call(const QString& procedure, const QVariantList& args) {
    QStringList values;
    values.reserve(args.size());
    for (const QVariant& arg : args)
        values.append(argumentText(arg));
    d->trace.record({TraceEntry::Kind::Call, procedure, CallTrace::redacted(procedure, values)});

    const Procedure* found = d->procedures.find(procedure);
    if (!found) {
        Error unknown("Unknown procedure: " + procedure);
        unknown.addProcedure(procedure);
        throw unknown;
    }
    // A copy, so a procedure that replaces its own entry (a test's fake) keeps running.
    const Procedure run = *found;
    const int outer = d->depth;
    beginTransaction(d->procedures.writes(procedure));
    try {
        Recordset result = run(*this, ProcedureArgs(values));
        if (d->depth != outer + 1)
            throw Error("Procedure " + procedure + " left a transaction open.");
        commitTransaction();
        return result;
    } catch (...) {
        noteWhere("Procedure failed:", [&](Error& error) { error.addProcedure(procedure); });
        while (d->depth > outer) {
            const int before = d->depth;
            try {
                rollbackTransaction();
            } catch (...) {
            }
            if (d->depth == before)
                break;
        }
        throw;
    }
}

const QString& Connection::dataDirectory() const {
    return d->dataDirectory;
}

Connection::Mode Connection::mode() const {
    return d->mode;
}

CallTrace& Connection::trace() {
    return d->trace;
}

ProcedureRegistry& Connection::procedures() {
    return d->procedures;
}

sqlite3* Connection::handle() {
    return d->handle;
}

QSqlDatabase& Connection::database() {
    return d->database;
}

void Connection::beginTransaction(bool immediate) {
    if (d->depth == 0) {
        d->exec(immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    } else {
        d->checkTransaction();
        d->exec(QStringLiteral("SAVEPOINT corvale_level_%1").arg(d->depth));
    }
    ++d->depth;
}

void Connection::commitTransaction() {
    if (d->depth == 0)
        throw Error(QStringLiteral("No transaction is open to commit."));
    d->checkTransaction();
    if (d->depth == 1)
        d->exec(QStringLiteral("COMMIT"));
    else
        d->exec(QStringLiteral("RELEASE corvale_level_%1").arg(d->depth - 1));
    --d->depth;
}

void Connection::rollbackTransaction() {
    if (d->depth == 0)
        throw Error(QStringLiteral("No transaction is open to roll back."));
    if (!d->transactionLost()) {
        try {
            if (d->depth == 1) {
                d->exec(QStringLiteral("ROLLBACK"));
            } else {
                const QString name = QStringLiteral("corvale_level_%1").arg(d->depth - 1);
                d->exec("ROLLBACK TO " + name);
                d->exec("RELEASE " + name);
            }
        } catch (const Error&) {
            // A rollback that failed because the transaction is already gone has done its job.
            if (!d->transactionLost())
                throw;
        }
    }
    --d->depth;
}

int Connection::transactionDepth() const {
    return d->depth;
}

int Connection::busyTimeout() const {
    if (d->busyTimeout < 0) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(d->handle, "PRAGMA busy_timeout", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            d->busyTimeout = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    return d->busyTimeout;
}

void Connection::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(d->handle, milliseconds);
    d->busyTimeout = milliseconds;
}

BusyWait::BusyWait(Connection& connection, int milliseconds)
    : m_connection(connection), m_previous(connection.busyTimeout()) {
    m_connection.setBusyTimeout(milliseconds);
}

BusyWait::~BusyWait() {
    m_connection.setBusyTimeout(m_previous);
}

QString Connection::rewriteNames(const QString& sql) {
    // The same few hundred statements run again and again; the rewrite is done once per text.
    thread_local QHash<QString, QString> cache;
    const auto it = cache.constFind(sql);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() > 4096)
        cache.clear();
    QString rewritten = rewriteUncached(sql);
    cache.insert(sql, rewritten);
    return rewritten;
}

Transaction::Transaction(Connection& connection, bool immediate) : m_connection(connection) {
    m_connection.beginTransaction(immediate);
}

Transaction::~Transaction() {
    if (m_done)
        return;
    try {
        m_connection.rollbackTransaction();
    } catch (...) {
        // A destructor must not throw; the failure that brought us here is already on its way.
    }
}

void Transaction::commit() {
    m_connection.commitTransaction();
    m_done = true;
}

} // namespace db
