#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace signin {

// The sign-in component: shows its own sign-in window, holds the run's one database connection
// and answers for the signed-in user.
class clsCurrentUser {
public:
    clsCurrentUser();
    ~clsCurrentUser();

    QString PasswordDeptCode; // the department the sign-in is made for ("QX")

    // Shows the sign-in window; returns when the user has signed in or given up.
    void ShowMain();
    bool Connected() const;
    // The one connection of the run; valid only while Connected().
    db::Connection& sqlconnection() const;
    QString employeecode() const; // as stored
    QString EmployeeName() const; // "Last, First Middle"
    // True only for a user whose account carries the administration right.
    bool CheckUserSettings() const;

    // What the connection is (for the report engine, which shares the connection).
    QString ServerName() const;
    QString Database() const;
    QString UserID() const;
    QString ServerPassword() const; // always empty: no credential is handed to reports

    // Signs in without the window (used by ShowMain and by tests). Returns an empty text when
    // accepted, otherwise the reason shown to the user (never saying whether the user ID or the
    // password was wrong).
    QString signIn(const QString& userId, const QString& password);
    // Adopts an already opened connection (tests; the data directory comes from the settings
    // otherwise).
    void setConnection(std::unique_ptr<db::Connection> connection);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace signin
