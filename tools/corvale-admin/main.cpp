// corvale-admin: creates data directories, builds the demo hospital, keeps user accounts and
// feeds the rows that the hospital's other programs would create (a discharge, a nurse's
// request, ...). It opens data directories in feed mode, which the program itself never does.

#include "CipherSettingsFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/settings/Settings.h"
#include "server/Server.h"
#include "server/demo/Demo.h"
#include "server/feeds/AccessCode.h"
#include "server/feeds/Feeds.h"
#include "server/procedures/Common.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sodium.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

namespace names = server::feeds::names;
using Args = QStringList;

// ---------------------------------------------------------------------------------------------
// The command line of one command: positional arguments (DIR first) and options.

struct Invocation {
    QStringList positional;
    QString date;
    bool admin = false;
    bool inactive = false;

    // Optional arguments left off the end read as empty text, so the builders below can ask for
    // every position they know. For "save-patient D 12 Cruz", arg(3) and arg(4) are both empty.
    QString arg(int i) const { return i < positional.size() ? positional[i] : QString(""); }
    QString dir() const { return arg(0); }
    // A date left out means now.
    QString dateOrNow() const { return date.isEmpty() ? server::nowIso() : date; }
};

// Thrown by parse for a malformed command line. It is kept apart from db::Error because main
// answers it with the command's usage and exit status 2, not 1.
struct UsageError {
    QString message;
};

void print(const QString& text) {
    std::cout << text.toStdString() << '\n';
}
// Goes to standard error so that redirected standard output holds only results.
void printError(const QString& text) {
    std::cerr << "corvale-admin: " << text.toStdString() << '\n';
}

// ---------------------------------------------------------------------------------------------
// Passwords: from standard input when it is not a terminal (one line), otherwise typed twice
// at a prompt without echo. Never echoed, printed or passed on the command line.

termios savedTerminal;
// Shared between readHiddenLine and the signal handler, hence the type. It is nonzero only while
// savedTerminal holds settings worth putting back.
volatile sig_atomic_t echoOff = 0;

// Runs in signal context, so it keeps to calls allowed there: tcsetattr, and _exit rather than
// exit, which would run destructors and flush streams. The status follows the shell convention, so
// SIGINT (2) ends with 130.
void restoreEchoAndExit(int signal) {
    if (echoOff)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    _exit(128 + signal);
}

// Reads one line from the terminal with echo off and puts the terminal back afterwards. The prompt
// goes to standard error so it stays visible when standard output is redirected. At end of input
// the result is empty, which readSecret rejects.
std::string readHiddenLine(const char* prompt) {
    std::cerr << prompt << std::flush;
    termios quiet{};
    if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0)
        throw db::Error(QStringLiteral("Cannot switch off the terminal's echo: ") +
                        QString::fromLocal8Bit(std::strerror(errno)));
    quiet = savedTerminal;
    // Only echo is switched off; line mode stays, so backspace still works and the read ends at
    // Enter.
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // The handlers and the flag are in place before echo goes off. In the opposite order, an
    // interrupt in between would end the program and leave the user's shell without echo.
    std::signal(SIGINT, restoreEchoAndExit);
    std::signal(SIGTERM, restoreEchoAndExit);
    echoOff = 1;
    // TCSAFLUSH also discards input typed but not yet read, so keys pressed before the prompt,
    // which were still echoed, do not become part of the secret.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::string line;
    std::getline(std::cin, line);
    // The terminal is restored before the flag is cleared. With the flag cleared first, a signal
    // arriving between the two would exit with echo still off.
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    echoOff = 0;
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // The user's Enter was not echoed, so the cursor is moved to the next line here.
    std::cerr << '\n';
    return line;
}

// Uses sodium_memzero because an ordinary memset on a string about to be destroyed may be
// optimized away. The length stays the same; only the bytes become zero.
void wipe(std::string& text) {
    sodium_memzero(text.data(), text.size());
}

// Gets a secret for a command, and throws before the caller has changed anything if the entries
// differ or nothing was given. Spaces are kept as part of the secret, since the text is not
// trimmed.
QString readSecret(const char* what) {
    std::string first;
    if (isatty(STDIN_FILENO)) {
        first = readHiddenLine((std::string(what) + ": ").c_str());
        std::string second = readHiddenLine((std::string(what) + " again: ").c_str());
        // Compared before wiping, because wipe zeroes the bytes in place and the comparison would
        // then be meaningless.
        const bool same = first == second;
        wipe(second);
        if (!same) {
            wipe(first);
            throw db::Error(QStringLiteral("The two entries differ; nothing was changed."));
        }
    } else {
        std::getline(std::cin, first);
        // getline removes the newline but not the carriage return of a CRLF line, so a piped
        // "abc\r\n" would otherwise give a four-character secret that nobody could type at a
        // prompt.
        if (!first.empty() && first.back() == '\r')
            first.pop_back();
    }
    const QString secret = QString::fromStdString(first);
    wipe(first);
    // Also catches end of input, where the line stays empty. The label is lowered to fit the
    // sentence: "New password" gives "No new password given".
    if (secret.isEmpty())
        throw db::Error(QStringLiteral("No %1 given; nothing was changed.")
                            .arg(QString::fromLatin1(what).toLower()));
    return secret;
}

// ---------------------------------------------------------------------------------------------
// Data directories

std::unique_ptr<db::Connection> openExisting(const QString& dir) {
    // The one way the commands reach an existing data directory. The caller owns the connection,
    // which closes when the returned pointer goes out of scope.
    return db::Connection::openDirectory(dir, db::Connection::OpenPolicy::ExistingOnly,
                                         db::Connection::Mode::Feed);
}

// Only a directory that does not exist yet, or is empty, becomes a new data directory.
void refuseExisting(const QString& dir) {
    const QFileInfo target(dir);
    if (!target.exists())
        return;
    if (!target.isDir())
        throw db::Error(target.absoluteFilePath() +
                        QStringLiteral(" exists and is not a directory; nothing was changed."));
    // Hidden and system entries count as content, so a directory holding just a dot file is
    // refused. "." and ".." are left out, since they would make every directory look occupied.
    if (!QDir(dir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        throw db::Error(QStringLiteral("The directory ") + target.absoluteFilePath() +
                        QStringLiteral(" already exists and is not empty; nothing was changed."));
}

// A new data directory is built beside its final place and renamed into it once complete, so a
// failure halfway leaves nothing under the name, and an existing data directory is never touched.
QString createDataDirectory(const QString& requested,
                            const std::function<void(db::Connection&)>& fill) {
    // Made absolute and cleaned so that the parent and the last name can be split reliably: from
    // /work, "old/../demo/" becomes "/work/demo", with parent "/work" and name "demo".
    const QFileInfo target(QDir::cleanPath(QDir(requested).absolutePath()));
    const QString dir = target.absoluteFilePath();
    refuseExisting(dir);
    const QString parent = target.absolutePath();
    if (!QDir().mkpath(parent))
        throw db::Error(QStringLiteral("Cannot create the directory ") + parent);
    // Built in the target's own parent so the later rename stays within one file system, where it
    // is a single step. For "demo" the name is ".demo.new-" plus six random characters. Until
    // auto-removal is switched off, any exception deletes the partial directory.
    QTemporaryDir building(parent + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".new-XXXXXX"));
    if (!building.isValid())
        throw db::Error(QStringLiteral("Cannot create a directory in ") + parent +
                        QStringLiteral(": ") + building.errorString());
    {
        // The inner block closes the connection before the directory is renamed, so no database
        // file is still open under the temporary path.
        const auto connection = db::Connection::openDirectory(
            building.path(), db::Connection::OpenPolicy::CreateNew, db::Connection::Mode::Feed);
        if (fill)
            fill(*connection);
    }
    // An empty target passed the first check and is removed here to make way. rmdir refuses a
    // directory with content, so files that appeared during the build are kept and the command
    // stops.
    if (target.exists() && !QDir().rmdir(dir))
        throw db::Error(QStringLiteral("The directory ") + dir +
                        QStringLiteral(" is no longer empty; nothing was changed."));
    if (std::rename(QFile::encodeName(building.path()).constData(),
                    QFile::encodeName(dir).constData()) != 0)
        throw db::Error(QStringLiteral("Cannot move the new data directory to ") + dir +
                        QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
    // The directory now lives under its final name, so the temporary object has nothing left to
    // clean up.
    building.setAutoRemove(false);
    return dir;
}

// Prints one "column: value" line per cell, row after row with no separator. A result without rows
// prints nothing.
void printRows(const db::Recordset& result) {
    for (int row = 0; row < result.recordCount(); ++row)
        for (int column = 0; column < result.columnCount(); ++column)
            print(result.columns()[column] + QStringLiteral(": ") +
                  result.value(row, column).toString());
}

// ---------------------------------------------------------------------------------------------
// Commands

using Handler = std::function<void(const Invocation&)>;

// One row of the command table. findCommand matches the name, parse enforces the argument counts
// and options, help prints the texts, and main calls run.
struct Command {
    const char* name;
    const char* usage; // the arguments after the command's name
    const char* summary;
    int minArgs; // positional, DIR included
    int maxArgs;
    // The options parse accepts for this command. A new option needs an entry here and also a
    // branch in parse that stores it; with only the entry it would be accepted and ignored.
    QStringList options;
    Handler run;
};

// A command that calls one feed procedure with the arguments its builder makes.
Handler feed(const char* procedure, std::function<Args(const Invocation&)> arguments) {
    // Captured by value because the returned handler is kept in the static table long after feed
    // has returned.
    return [procedure, arguments](const Invocation& in) {
        const auto connection = openExisting(in.dir());
        // The values are passed by position, all as text, so each builder must follow the
        // procedure's parameter order, which often differs from the command line's.
        QVariantList values;
        for (const QString& value : arguments(in))
            values << value;
        printRows(connection->call(QString::fromLatin1(procedure), values));
    };
}

// The empty fill function leaves the directory as openDirectory creates it, with no rows added
// here.
void init(const Invocation& in) {
    print(QStringLiteral("Created the data directory ") + createDataDirectory(in.dir(), {}));
}

void printDemoUsers() {
    print(QStringLiteral("Demo sign-in user IDs (all with the password you gave):"));
    for (const server::demo::DemoUser& user : server::demo::users())
        print(QStringLiteral("  %1  %2").arg(user.id, user.note));
}

void demo(const Invocation& in) {
    // createDataDirectory repeats this check, since the directory could change while the password
    // is being typed.
    refuseExisting(in.dir()); // before asking for anything
    server::demo::DemoCredentials credentials;
    credentials.password = readSecret("Password for the demo users");
    // One secret to remember for a demo: it is also every demo user's access code, stored with
    // the program's cipher settings. Without valid settings no code could ever be confirmed, so
    // the users then get none (new-cipher-settings makes them).
    const settings::Settings programSettings = settings::Settings::load();
    // The access code stays empty when the settings are not valid, and that emptiness later
    // selects the closing message.
    if (programSettings.cipherValid()) {
        credentials.accessCode = credentials.password;
        // Set before the build starts, because the cipher settings are shared state rather than an
        // argument of build. They stay in force until cleared after the build.
        server::feeds::setCipherSettings(programSettings.cipherKey(),
                                         programSettings.cipherStartValue());
    }
    const QString dir = createDataDirectory(in.dir(), [&](db::Connection& connection) {
        server::demo::build(connection, credentials);
    });
    print(QStringLiteral("Created the demo hospital in ") + dir);
    printDemoUsers();
    server::feeds::clearCipherSettings();
    if (!credentials.accessCode.isEmpty())
        print(QStringLiteral(
            "The posting confirmation's access code of every demo user is the same password."));
    else
        print(
            QStringLiteral("The demo users have no access code for the posting confirmation: the "
                           "program's cipher settings are not valid (") +
            programSettings.cipherProblem() +
            QStringLiteral("). Run \"corvale-admin new-cipher-settings\", then set-access-code."));
}

// All six positions are required, so an empty middle name must be given as "". The last value says
// active, the reverse of the option: "add-user D 7 Cruz Ana B ER --inactive" sends 7, Cruz, Ana,
// B, ER, 0, 0.
void addUser(const Invocation& in) {
    const auto connection = openExisting(in.dir());
    connection->call(QString::fromLatin1(names::SaveUser),
                     {in.arg(1), in.arg(2), in.arg(3), in.arg(4), in.arg(5),
                      in.admin ? QStringLiteral("1") : QStringLiteral("0"),
                      in.inactive ? QStringLiteral("0") : QStringLiteral("1")});
    print(QStringLiteral("Saved user ") + in.arg(1).trimmed());
}

void setPassword(const Invocation& in) {
    // Opened before the prompt, so a directory that cannot be opened is reported before the user
    // types a password.
    const auto connection = openExisting(in.dir());
    const QString password = readSecret("New password");
    connection->call(QString::fromLatin1(names::SetPassword), {in.arg(1), password});
    print(QStringLiteral("Password set for ") + in.arg(1).trimmed());
}

// The code is enciphered with the program's own cipher settings, so that the confirmation's
// cipher text verifies; without valid settings nothing is asked for or changed.
void setAccessCode(const Invocation& in) {
    // Comes first because it throws when the settings are not valid, before the directory is
    // opened or a code is asked for.
    const server::feeds::CipherSettings cipher = admin::programCipherSettings();
    const auto connection = openExisting(in.dir());
    const QString code = readSecret("New access code");
    server::feeds::setCipherSettings(cipher.key, cipher.startValue);
    // The shared cipher settings are cleared on failure as well as on success, and the error then
    // goes on to main unchanged.
    try {
        connection->call(QString::fromLatin1(server::feeds::names::SetAccessCode),
                         {in.arg(1), code});
    } catch (...) {
        server::feeds::clearCipherSettings();
        throw;
    }
    server::feeds::clearCipherSettings();
    print(QStringLiteral("Access code set for ") + in.arg(1).trimmed());
}

// Random cipher settings for a new installation or a demo. Settings already valid are kept:
// replacing them would make every stored access code unconfirmable.
void newCipherSettings(const Invocation&) {
    bool created = false;
    admin::ensureCipherSettings(&created);
    if (created)
        print(QStringLiteral("New random access-code cipher settings were written to ") +
              settings::Settings::userFilePath());
    else
        print(QStringLiteral("The program's access-code cipher settings are valid and were kept."));
}

// Declared ahead because the table refers to help while help itself walks the table.
void help(const Invocation&);

// Built on the first call and constant afterwards, so the Command pointers findCommand hands out
// stay valid until the program ends.
const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"help", "", "list the commands", 0, 0, {}, help},
        {"init", "DIR", "create a new, empty data directory", 1, 1, {}, init},
        {"demo", "DIR", "create a new data directory holding the demo hospital", 1, 1, {}, demo},
        {"demo-users",
         "",
         "list the demo hospital's sign-in user IDs",
         0,
         0,
         {},
         [](const Invocation&) { printDemoUsers(); }},
        {"add-user",
         "DIR ID LAST FIRST MIDDLE DEPT [--admin] [--inactive]",
         "create or update a user account (--admin: may edit user settings)",
         6,
         6,
         {"--admin", "--inactive"},
         addUser},
        {"set-password",
         "DIR ID",
         "set a user's sign-in password (read from standard input or asked for)",
         2,
         2,
         {},
         setPassword},
        {"new-cipher-settings",
         "",
         "write random access-code cipher settings into the user's settings file, unless valid "
         "ones exist",
         0,
         0,
         {},
         newCipherSettings},
        {"set-access-code",
         "DIR ID",
         "set a user's access code for the posting confirmation (read from standard input or asked "
         "for; enciphered with the program's cipher settings)",
         2,
         2,
         {},
         setAccessCode},
        {"save-patient",
         "DIR HOSPNUM LAST [FIRST] [MIDDLE]",
         "register a patient or correct the name",
         3,
         5,
         {},
         feed(names::SavePatient,
              [](const Invocation& in) {
                  return Args{in.arg(1), in.arg(2), in.arg(3), in.arg(4)};
              })},
        {"admit",
         "DIR IDNUM HOSPNUM I|O [ROOM] [DOCTOR] [DIAGNOSIS] [--date DATE]",
         "admit a patient: in-patient (I) into a room, or out-patient (O)",
         4,
         7,
         {"--date"},
         feed(names::Admit,
              [](const Invocation& in) {
                  // The date goes fourth, ahead of the optional arguments: "admit D 501 77 I 12A"
                  // sends 501, 77, I, the current time, 12A and two empty texts.
                  return Args{in.arg(1), in.arg(2), in.arg(3), in.dateOrNow(),
                              in.arg(4), in.arg(5), in.arg(6)};
              })},
        {"transfer",
         "DIR IDNUM NEWROOM [--date DATE]",
         "move an in-patient to another room; the room left waits for cleaning",
         3,
         3,
         {"--date"},
         feed(names::Transfer,
              [](const Invocation& in) {
                  return Args{in.arg(1), in.arg(2), in.dateOrNow()};
              })},
        {"discharge",
         "DIR IDNUM [DISPOSITION] [FINALDIAGNOSIS] [--date DATE]",
         "discharge an admission; an in-patient's room waits for cleaning",
         2,
         4,
         {"--date"},
         feed(names::Discharge,
              [](const Invocation& in) {
                  // The date moves to second place: "discharge D 501 Home" sends 501, the current
                  // time, Home and an empty final diagnosis.
                  return Args{in.arg(1), in.dateOrNow(), in.arg(2), in.arg(3)};
              })},
        {"add-room-for-cleaning",
         "DIR IDNUM OLDROOM [NEWROOM] [PATIENTSTATUS] [DISPOSITION] [--date DATE]",
         "put a vacated room on the waiting-for-cleaning list",
         3,
         6,
         {"--date"},
         feed(names::AddRoomForCleaning,
              [](const Invocation& in) {
                  // The date sits between patient status and disposition, though on the command
                  // line it is an option outside the positions.
                  return Args{in.arg(1), in.arg(2),      in.arg(3),
                              in.arg(4), in.dateOrNow(), in.arg(5)};
              })},
        {"start-extra-bed",
         "DIR IDNUM CODE DESCRIPTION AMOUNT [SLIP] [--date DATE]",
         "start a running extra-bed charge at a daily amount (no SLIP: the next slip number)",
         5,
         6,
         {"--date"},
         feed(names::StartExtraBed,
              [](const Invocation& in) {
                  // The slip number is last on the command line, so it can be left out, but first
                  // for the procedure: "start-extra-bed D 501 XB Bed 350" sends an empty slip,
                  // then 501, XB, Bed, 350 and the current time.
                  return Args{in.arg(5), in.arg(1), in.arg(2),
                              in.arg(3), in.arg(4), in.dateOrNow()};
              })},
        {"add-er-admission",
         "DIR IDNUM OPDIDNUM HOSPNUM [ROOM] [STATUS] [--date DATE]",
         "add an emergency-room admission waiting for pick-up",
         4,
         6,
         {"--date"},
         feed(names::AddERAdmission,
              [](const Invocation& in) {
                  return Args{in.arg(1),      in.arg(2), in.arg(3),
                              in.dateOrNow(), in.arg(4), in.arg(5)};
              })},
        {"add-nurse-request",
         "DIR REQUESTNO IDNUM STATION REQUESTEDBY [Y|N] [REMARKS] [--date DATE]",
         "add a nurse station's request (Y: urgent)",
         5,
         7,
         {"--date"},
         feed(names::AddNurseRequest,
              [](const Invocation& in) {
                  // The date separates the required arguments from the optional urgency and
                  // remarks, which are sent as empty text when left out.
                  return Args{in.arg(1),      in.arg(2), in.arg(3), in.arg(4),
                              in.dateOrNow(), in.arg(5), in.arg(6)};
              })},
        {"add-nurse-request-line",
         "DIR REQUESTNO ITEMID QUANTITY",
         "add an item line to a pending request",
         4,
         4,
         {},
         feed(names::AddNurseRequestLine,
              [](const Invocation& in) {
                  return Args{in.arg(1), in.arg(2), in.arg(3)};
              })},
        {"add-discharge-notice",
         "DIR IDNUM [NURSE] [REMARKS] [--date DATE]",
         "add a nurse station's discharge notice (unbilled)",
         2,
         4,
         {"--date"},
         feed(names::AddDischargeNotice,
              [](const Invocation& in) {
                  // The procedure takes two date values, and a given --date fills both.
                  return Args{in.arg(1), in.dateOrNow(), in.dateOrNow(), in.arg(2), in.arg(3)};
              })},
        {"set-notice-billed",
         "DIR IDNUM [--date DATE]",
         "mark the admission's discharge notice billed",
         2,
         2,
         {"--date"},
         feed(names::SetNoticeBilled,
              [](const Invocation& in) {
                  return Args{in.arg(1), in.dateOrNow()};
              })},
    };
    return table;
}

void help(const Invocation&) {
    print(QStringLiteral("Usage: corvale-admin COMMAND [ARGUMENTS]\n"));
    for (const Command& command : commands()) {
        const QString line =
            QLatin1String(command.name) + QLatin1Char(' ') + QLatin1String(command.usage);
        // Trimmed because a command without arguments, such as "help", would otherwise end in a
        // space.
        print(QStringLiteral("  ") + line.trimmed());
        print(QStringLiteral("        ") + QLatin1String(command.summary));
    }
    print(QStringLiteral(
        "\nDATE: M/D/YYYY [h:mm[:ss] [AM|PM]] or YYYY-MM-DD [HH:MM[:SS]]; left out, it is now.\n"
        "Passwords and access codes are read from standard input when it is not a terminal."));
}

// Matches the whole name, case included, with no abbreviations; null means there is no such
// command.
const Command* findCommand(const QString& name) {
    for (const Command& command : commands())
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

// Sorts the words after the command name into arguments and options, which may be mixed in any
// order. It touches no data, so a UsageError from here means nothing has been done.
Invocation parse(const Command& command, const QStringList& words) {
    Invocation in;
    bool optionsEnded = false; // after "--" every word is an argument, even one starting "--"
    for (int i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // Only the first "--" is dropped; a later one is an ordinary argument. This is how a value
        // that itself starts with "--" can be given.
        if (!optionsEnded && word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // A single dash does not mark an option, so "-5" counts as an argument.
        if (optionsEnded || !word.startsWith(QLatin1String("--"))) {
            in.positional << word;
            continue;
        }
        if (!command.options.contains(word))
            throw UsageError{QStringLiteral("unknown option ") + word};
        if (word == QLatin1String("--date")) {
            if (i + 1 >= words.size() || words[i + 1].trimmed().isEmpty())
                throw UsageError{QStringLiteral("--date needs a date")};
            // Steps over the date so it is not counted as an argument as well. When --date is
            // repeated, the last one wins.
            in.date = words[++i];
        } else if (word == QLatin1String("--admin")) {
            in.admin = true;
        } else if (word == QLatin1String("--inactive")) {
            in.inactive = true;
        }
    }
    // Checked after the loop, so options never count. "transfer D 501 12B --date 2024-01-05" has
    // three arguments, exactly what that command needs.
    if (in.positional.size() < command.minArgs || in.positional.size() > command.maxArgs)
        throw UsageError{QStringLiteral("wrong number of arguments")};
    return in;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList words = app.arguments().mid(1);
    // Running without a command prints the same list as "help" but exits with 2, so a script can
    // tell the two apart.
    if (words.isEmpty()) {
        help({});
        return 2;
    }
    const QString name = words.takeFirst();
    const Command* command = findCommand(name);
    if (!command) {
        printError(
            QStringLiteral("unknown command \"%1\"; run \"corvale-admin help\" for the list.")
                .arg(name));
        return 2;
    }
    try {
        const Invocation in = parse(*command, words);
        // Runs before the handler because the handlers open directories and call procedures by
        // name.
        server::registerAll();
        command->run(in);
    } catch (const UsageError& error) {
        printError(error.message);
        std::cerr << "usage: corvale-admin " << command->name << ' ' << command->usage << '\n';
        return 2;
    } catch (const db::Error& error) {
        // Status 1 means the command was well formed but failed; 2 is kept for mistakes in the
        // command line.
        printError(error.description());
        return 1;
    }
    return 0;
}
