#pragma once

#include <QList>
#include <functional>

namespace db {
class Connection;
}

namespace server::schema {

// The schema this program writes. A new data directory gets it straight from the .sql files;
// an older one is brought to it by the migration steps.
constexpr int kVersion = 3;

// One step that moves a data directory from schema `from` to schema `from + 1`. A step writes
// its statements qualified (`CORVALE..tbCorvale`) and keeps every row.
struct Migration {
    int from;
    std::function<void(db::Connection&)> apply;
};

// The program's steps, oldest first. Whoever raises kVersion adds the step that leads to it,
// and changes the .sql files the same way, so a new directory and a migrated one agree.
const QList<Migration>& migrations();

// The connection's schema installer. A data directory without a schema version gets every
// table of the six databases and main.tbSchemaVersion = kVersion, in one transaction. One at
// kVersion is left untouched. An older one runs the migration steps in order, in one
// transaction. A newer one is refused with db::Error, and nothing is changed.
void install(db::Connection& connection);

// The same against a given target version and steps, so that tests can play an older directory
// meeting a newer program.
void install(db::Connection& connection, int version, const QList<Migration>& steps);

} // namespace server::schema
