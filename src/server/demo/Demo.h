#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The sample hospital of the demo data directory: reference rows, then what the hospital's
// other programs feed, then what the section's own procedures make, so every screen has
// something to show. Dates are relative to the moment of the build.
namespace server::demo {

// Taken from whoever builds the demo (a prompt, standard input, a test's random value); the
// demo holds no built-in secret.
struct DemoCredentials {
    QString password; // the sign-in password of every demo account
    // The posting confirmation's access code of every demo account, stored with the cipher
    // settings handed to server::feeds::setCipherSettings; empty: the accounts get none.
    QString accessCode;
};

// A demo account and what signing in with it shows.
struct DemoUser {
    QString id;
    QString note;
};
QList<DemoUser> users();

// Builds the demo hospital into a data directory that holds no rows yet (opened in feed mode),
// all in one transaction: a failure leaves the directory as it was. Throws db::Error.
void build(db::Connection& connection, const DemoCredentials& credentials);

} // namespace server::demo
