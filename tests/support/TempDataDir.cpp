#include "TempDataDir.h"

#include "platform/db/Error.h"
#include "server/Server.h"

namespace testsupport {

TempDataDir::TempDataDir(db::Connection::Mode mode) {
    if (!m_dir.isValid())
        throw db::Error("Cannot create a temporary folder: " + m_dir.errorString());
    // Every test directory gets the real schema and procedures, as the program would.
    server::registerAll();
    m_connection =
        db::Connection::openDirectory(m_dir.path(), db::Connection::OpenPolicy::CreateNew, mode);
}

TempDataDir::~TempDataDir() = default;

db::Connection& TempDataDir::reopen(db::Connection::Mode mode) {
    m_connection.reset();
    m_connection =
        db::Connection::openDirectory(m_dir.path(), db::Connection::OpenPolicy::ExistingOnly, mode);
    return *m_connection;
}

} // namespace testsupport
