#pragma once

#include "TempDataDir.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

namespace signin {
class clsCurrentUser;
}

// The state start-up leaves behind for the shell's screens: a data directory, a signed-in user
// on the client connection, and the run-wide values pointing at it.
namespace shelltest {

class Session {
public:
    // Signs in "QX001" ("Lopez, Carmen Diaz", department QX). The password is random.
    explicit Session(bool canEditUserSettings = false);
    ~Session();

    db::Connection& feed() { return m_dir.connection(); } // arranges rows, as other programs would
    db::Connection& client();                             // the signed-in user's connection
    signin::clsCurrentUser& user() { return *m_user; }

    // Stores a switch row for the employee: every switch on except those given (an invalid
    // QVariant stores NULL).
    void setSwitches(const QString& employee, const QMap<QString, QVariant>& values = {});
    void clearSwitches();
    // Puts the real procedures back on the client connection after a test replaced some.
    void restoreProcedures();

private:
    testsupport::TempDataDir m_dir;
    std::unique_ptr<signin::clsCurrentUser> m_user;
};

} // namespace shelltest
