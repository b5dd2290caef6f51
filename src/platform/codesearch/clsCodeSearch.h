#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace codesearch {

// The code-search component. The program only prepares it at start-up (server name, search
// mode, its classes, the connection, the hospital name) and calls nothing else on it.
class clsCodeSearch {
public:
    QString MTS_Server;
    bool SearchMode = false;
    db::Connection* Connection = nullptr;
    QString CompanyName;

    void Initialize_Classes();
    bool classesInitialized() const { return m_initialized; }

private:
    bool m_initialized = false;
};

} // namespace codesearch
