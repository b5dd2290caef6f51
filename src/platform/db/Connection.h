#pragma once

#include "Error.h"
#include "Recordset.h"
#include "TextMatch.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

struct sqlite3;
class QSqlDatabase;

namespace db {

class CallTrace;
class ProcedureRegistry;

// The one connection of the run. It opens a data directory (a small main file and the six
// databases attached under their names) and runs statements written as `CORVALE..tbCorvale`.
class Connection {
public:
    enum class Mode {
        Client, // the program: the section's procedures only
        Feed    // the admin tool, the demo builder and tests: also the feed procedures
    };
    enum class OpenPolicy {
        ExistingOnly, // refuse a directory that does not hold a data directory
        CreateNew     // create the files of a new data directory (created when missing); refused
                      // when the directory already holds any of them, so nothing is overwritten
    };

    // The seven files of a data directory, main.db first, and the schema names the six others
    // are attached under (in the same order, without main).
    static const QStringList& fileNames();
    static const QStringList& schemaNames();

    // Opens (or creates) a data directory and brings its schema up to date.
    // Throws db::Error naming the file that could not be opened. ExistingOnly never creates or
    // changes a file before every one of the seven has been found to be a SQLite database.
    static std::unique_ptr<Connection> openDirectory(const QString& dataDir,
                                                     OpenPolicy policy = OpenPolicy::ExistingOnly,
                                                     Mode mode = Mode::Client);

    // Run on every connection right after it opened, outside any transaction (it opens its own):
    // the server side registers the function that creates or upgrades the schema.
    using SchemaInstaller = std::function<void(Connection&)>;
    static void setSchemaInstaller(SchemaInstaller installer);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A SELECT (or any statement returning rows), fully fetched. Params bind to `?` in order.
    // A QString binds as text (a null QString too: as ""); an invalid QVariant binds NULL;
    // QDate and QDateTime bind as the stored ISO forms "yyyy-MM-dd" / "yyyy-MM-dd HH:mm:ss".
    // One statement per text.
    Recordset open(const QString& sql, const QVariantList& params = {});
    // A statement without rows; returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // Several statements separated by `;`, without parameters (schema files, migrations).
    // Not traced. Never for text that holds a value from outside.
    void executeScript(const QString& sql);
    // A stored procedure by name (`CORVALE..sp_Name`, any case), with positional text arguments.
    // Each call is atomic: it runs inside a savepoint, or, outside any transaction, in its own
    // transaction (BEGIN IMMEDIATE for a writer, deferred for a reader). Arguments become text
    // (an invalid QVariant becomes ""). Unknown names throw db::Error.
    Recordset call(const QString& procedure, const QVariantList& args = {});

    const QString& dataDirectory() const;
    Mode mode() const;
    CallTrace& trace();
    // This connection's own copy of the registry (the section's procedures, plus the feeds in
    // Feed mode), so a test can replace one entry without touching other connections.
    ProcedureRegistry& procedures();
    // The driver's handle, for the few things Qt Sql does not do (functions, savepoints).
    sqlite3* handle();
    QSqlDatabase& database();

    // How long a statement waits for a lock another connection holds before it fails with a
    // busy db::Error. User actions wait several seconds; see BusyWait for the polls.
    int busyTimeout() const;
    void setBusyTimeout(int milliseconds);

    // Transactions nest: the outermost begins/commits, inner ones use savepoints. When the
    // database itself rolled the transaction back (a full disk, an I/O error), every further
    // statement and the commit throw until the outermost level has been rolled back.
    void beginTransaction(bool immediate = true);
    void commitTransaction();
    void rollbackTransaction();
    int transactionDepth() const;

    // Rewrites `NAME..` (the six database names, any case, outside string literals) to `NAME.`.
    static QString rewriteNames(const QString& sql);

private:
    Connection();
    struct Impl;
    std::unique_ptr<Impl> d;
};

// RAII transaction: rolls back unless commit() was called. Nested use becomes a savepoint.
class Transaction {
public:
    explicit Transaction(Connection& connection, bool immediate = true);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& m_connection;
    bool m_done = false;
};

// Sets the connection's wait for locks while it lives, then puts the previous wait back. The
// main window's polls run on the window's thread every second: they wait only a moment, so a
// lock held elsewhere costs a tick's answer rather than a frozen window.
class BusyWait {
public:
    static constexpr int PollMilliseconds = 100;

    BusyWait(Connection& connection, int milliseconds);
    ~BusyWait();
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

private:
    Connection& m_connection;
    int m_previous;
};

} // namespace db
