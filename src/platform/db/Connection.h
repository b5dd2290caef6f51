#pragma once

#include "Error.h"
#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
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
        CreateNew     // create the files of a new data directory (the directory must be empty)
    };

    // Opens (or creates) a data directory and brings its schema up to date.
    // Throws db::Error naming the file that could not be opened.
    static std::unique_ptr<Connection> openDirectory(const QString& dataDir,
                                                     OpenPolicy policy = OpenPolicy::ExistingOnly,
                                                     Mode mode = Mode::Client);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A SELECT (or any statement returning rows), fully fetched. Params bind to `?` in order.
    Recordset open(const QString& sql, const QVariantList& params = {});
    // A statement without rows; returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // A stored procedure by name (`CORVALE..sp_Name`, any case), with positional text arguments.
    // Each call is atomic: it runs inside a savepoint. Unknown names throw db::Error.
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

    // Transactions nest: the outermost begins/commits, inner ones use savepoints.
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

// LIKE patterns for `LIKE ? ESCAPE '\'`: `\`, `%` and `_` in the text match literally.
QString likeEscape(const QString& text);
QString likeContains(const QString& text); // %text%
QString likePrefix(const QString& text);   // text%

} // namespace db
