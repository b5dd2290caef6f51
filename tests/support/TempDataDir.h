#pragma once

#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A fresh data directory in a temporary folder, opened in Feed mode so tests can create the rows
// other hospital programs would. The folder and its files go away with the object.
class TempDataDir {
public:
    explicit TempDataDir(db::Connection::Mode mode = db::Connection::Mode::Feed);
    ~TempDataDir();

    db::Connection& connection() { return *m_connection; }
    db::Connection* operator->() { return m_connection.get(); }
    QString path() const { return m_dir.path(); }

    // Closes the connection and opens the same directory again as an existing one, to check
    // what really reached the files.
    db::Connection& reopen(db::Connection::Mode mode = db::Connection::Mode::Feed);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_connection;
};

} // namespace testsupport
