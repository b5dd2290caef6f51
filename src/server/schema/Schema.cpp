#include "Schema.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <sqlite3.h>

// The resource initialiser has to be named from the global namespace.
// The .sql files live in a resource of this static library, which nothing else references, so
// the resource has to be registered by hand; its initialiser is named from the global namespace.
static bool loadSchemaResources() {
    Q_INIT_RESOURCE(serverschema);
    return true;
}

namespace server::schema {

namespace {

const QString kSchemaVersionTable =
    QStringLiteral("CREATE TABLE IF NOT EXISTS main.tbSchemaVersion ("
                   " Version INTEGER NOT NULL,"
                   " AppliedAt TEXT NOT NULL)");

// Statements of the installer are the program's own housekeeping, not something a user did, so
// they stay out of the connection's trace that tests read.
class TracePause {
public:
    explicit TracePause(db::CallTrace& trace) : m_trace(trace), m_was(trace.isEnabled()) {
        m_trace.setEnabled(false);
    }
    ~TracePause() { m_trace.setEnabled(m_was); }
    TracePause(const TracePause&) = delete;
    TracePause& operator=(const TracePause&) = delete;

private:
    db::CallTrace& m_trace;
    bool m_was;
};

QString directoryText(db::Connection& connection) {
    return QDir::toNativeSeparators(connection.dataDirectory());
}

int skipBlanksAndComments(const QString& text, int pos) {
    while (pos < text.size()) {
        if (text[pos].isSpace()) {
            ++pos;
        } else if (text.mid(pos, 2) == QLatin1String("--")) {
            const int end = text.indexOf(QLatin1Char('\n'), pos);
            pos = end < 0 ? int(text.size()) : end + 1;
        } else if (text.mid(pos, 2) == QLatin1String("/*")) {
            const int end = text.indexOf(QLatin1String("*/"), pos + 2);
            pos = end < 0 ? int(text.size()) : end + 2;
        } else {
            break;
        }
    }
    return pos;
}

// Splits a schema file at the `;` that end statements; sqlite3_complete knows about quotes,
// comments and trigger bodies, so a `;` inside them does not split.
QStringList splitStatements(const QString& text, const QString& file) {
    QStringList statements;
    const QByteArray utf8 = text.toUtf8();
    qsizetype start = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != ';')
            continue;
        const QByteArray candidate = utf8.mid(start, i - start + 1);
        if (sqlite3_complete(candidate.constData())) {
            statements << QString::fromUtf8(candidate);
            start = i + 1;
        }
    }
    const QString rest = QString::fromUtf8(utf8.mid(start));
    if (skipBlanksAndComments(rest, 0) < rest.size())
        throw db::Error(QStringLiteral("The schema file %1 ends inside a statement.").arg(file));
    return statements;
}

// The files name their objects unqualified, so that each file reads as the plain schema of its
// database; here every CREATE is placed into the database the file belongs to. Indexes and views
// then refer to tables of that same database, which is what SQLite requires of them.
QString qualified(const QString& statement, const QString& database, const QString& file) {
    static const QRegularExpression create(
        QStringLiteral(R"(CREATE\s+(?:UNIQUE\s+)?(?:TABLE|INDEX|VIEW)\s+(?:IF\s+NOT\s+EXISTS\s+)?)"
                       R"(([A-Za-z_]\w*)\b(?!\s*\.))"),
        QRegularExpression::CaseInsensitiveOption);
    const int head = skipBlanksAndComments(statement, 0);
    const QRegularExpressionMatch match =
        create.match(statement, head, QRegularExpression::NormalMatch,
                     QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch())
        throw db::Error(QStringLiteral("The schema file %1 holds a statement that is not an "
                                       "unqualified CREATE TABLE, INDEX or VIEW: %2")
                            .arg(file, statement.mid(head, 60).simplified()));
    const qsizetype name = match.capturedStart(1);
    return statement.left(name) + database + QLatin1Char('.') + statement.mid(name);
}

QString schemaScript(const QString& database) {
    const QString file = database + QStringLiteral(".sql");
    QFile source(QStringLiteral(":/server/schema/") + file);
    if (!source.open(QIODevice::ReadOnly))
        throw db::Error(
            QStringLiteral("The schema file %1 is missing from the program.").arg(file));
    QStringList script;
    for (const QString& statement : splitStatements(QString::fromUtf8(source.readAll()), file))
        script << qualified(statement, database, file);
    return script.join(QLatin1Char('\n'));
}

// The recorded version, or nothing for a directory that has none yet.
std::optional<int> storedVersion(db::Connection& connection) {
    const db::Recordset table = connection.open(QStringLiteral(
        "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = 'tbSchemaVersion'"));
    if (table.isEmpty())
        return std::nullopt;
    const db::Recordset rows =
        connection.open(QStringLiteral("SELECT Version FROM main.tbSchemaVersion"));
    if (rows.isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const int version = rows.value(0, 0).toInt(&isNumber);
    if (rows.recordCount() > 1 || !isNumber)
        throw db::Error(QStringLiteral("The data directory %1 is damaged: its schema version "
                                       "cannot be read from %2.")
                            .arg(directoryText(connection), db::Connection::fileNames().first()));
    return version;
}

void createAll(db::Connection& connection, int version) {
    const QStringList& databases = db::Connection::schemaNames();
    const QStringList& files = db::Connection::fileNames();
    // Tables without a version mean the files came from somewhere else; adding ours beside
    // theirs would only make a mixture nobody can read.
    for (int i = 0; i < databases.size(); ++i) {
        const db::Recordset objects = connection.open(
            QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(databases[i]));
        if (objects.value(0, 0).toInt() > 0)
            throw db::Error(QStringLiteral("The data directory %1 has no schema version, yet its "
                                           "file %2 already holds tables. It was not made by "
                                           "this program; nothing was changed.")
                                .arg(directoryText(connection), files.value(i + 1)));
    }
    connection.executeScript(kSchemaVersionTable);
    for (const QString& database : databases)
        connection.executeScript(schemaScript(database));
    connection.execute(QStringLiteral("INSERT INTO main.tbSchemaVersion (Version, AppliedAt) "
                                      "VALUES (?, datetime('now', 'localtime'))"),
                       {version});
}

void migrate(db::Connection& connection, int stored, int version, const QList<Migration>& steps) {
    QList<const Migration*> path;
    for (int from = stored; from < version; ++from) {
        const auto step = std::find_if(steps.begin(), steps.end(),
                                       [from](const Migration& m) { return m.from == from; });
        if (step == steps.end())
            throw db::Error(QStringLiteral("The data directory %1 holds schema %2, which this "
                                           "program cannot bring up to schema %3; nothing was "
                                           "changed.")
                                .arg(directoryText(connection))
                                .arg(stored)
                                .arg(version));
        path << &*step;
    }
    for (const Migration* step : path)
        step->apply(connection);
    connection.execute(QStringLiteral("UPDATE main.tbSchemaVersion "
                                      "SET Version = ?, AppliedAt = datetime('now', 'localtime')"),
                       {version});
}

[[noreturn]] void refuseNewer(db::Connection& connection, int stored, int version) {
    throw db::Error(QStringLiteral("The data directory %1 was written by a newer version of the "
                                   "program (schema %2); this program knows schema %3. Use the "
                                   "newer program, or another data directory.")
                        .arg(directoryText(connection))
                        .arg(stored)
                        .arg(version));
}

} // namespace

const QList<Migration>& migrations() {
    static const QList<Migration> steps = {
        // 1 -> 2: searches ignore case beyond A to Z, through indexes on the folded text; the
        // patient searches read the current in-patients only.
        {1,
         [](db::Connection& c) {
             c.executeScript(QStringLiteral(R"(
                 DROP INDEX PATIENT_DATA..ixPatientLastName;
                 CREATE INDEX PATIENT_DATA..ixAdmissionCurrent ON tbAdmission (HospNum)
                     WHERE PatientType = 'I' AND DischargeDate IS NULL;
                 CREATE INDEX BUILD_FILE..ixCoRoomFolded ON tbCoRoom (fold_case(RoomID));
                 CREATE INDEX CORVALE..ixSupplyItemFolded ON tbTambSupplyItem (fold_case(itemid));
             )"));
         }},
        // 2 -> 3: the lists of cleanings and of defective or on-hold periods over a period (the
        // reports' modes) find their rows by date instead of reading the whole history, and the
        // extra-bed lists their running charges, the notice and cancellation lists the open
        // admissions.
        {2,
         [](db::Connection& c) {
             c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS CORVALE..ixRoomCleanedDate "
                                      "ON tbTambRoomCleaned (DateCleaned)"));
             c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS CORVALE..ixDefectiveRoomTagged "
                                      "ON tbTambDefectiveRoom (DateTagged)"));
             // The extra-bed lists read the running charges alone.
             c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS CORVALE..ixExtraBedRunning "
                                      "ON tbTambExtraBed (Transdate) WHERE stopdate IS NULL"));
             // The discharge-notice and cancellation lists start from the open admissions.
             c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS PATIENT_DATA..ixAdmissionOpen "
                                      "ON tbAdmission (IDNum) WHERE PatientType IN ('I', 'O') "
                                      "AND DischargeDate IS NULL"));
         }},
        // 3 -> 4: the pick-up list reads the emergency-room admissions still waiting, and the
        // out-patient picker the open out-patient registrations, each through an index of its
        // own; the income and charges reports find a period's billing lines by their date
        // instead of reading every line the hospital has billed, the room history log a
        // period's entries, and the user-updates search a module's entries and every entry's
        // remarks through a narrow copy of them; the hospital-number search finds the current
        // in-patients by a prefix of the folded number, and the reprint search patients by a
        // prefix of the folded last name; the report of discharges reads the discharged
        // in-patients in its order.
        {3,
         [](db::Connection& c) {
             c.execute(
                 QStringLiteral("CREATE INDEX IF NOT EXISTS PATIENT_DATA..ixERAdmittingWaiting "
                                "ON tbER_Admitting_Communication (RequestDate) "
                                "WHERE Corvaler IS NULL OR Corvaler = ''"));
             c.execute(
                 QStringLiteral("CREATE INDEX IF NOT EXISTS PATIENT_DATA..ixAdmissionOutPatient "
                                "ON tbAdmission (IDNum) WHERE PatientType = 'O' "
                                "AND DischargeDate IS NULL"));
             c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS BILLING..ixBillDailyBillDate "
                                      "ON tbBillDailyBill (TransDate)"));
             c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS CORVALE..ixCorvaleLogDate "
                                      "ON tbCorvaleLog (TransDate)"));
             c.execute(
                 QStringLiteral("CREATE INDEX IF NOT EXISTS CORVALE..ixCorvaleLogModuleFolded "
                                "ON tbCorvaleLog (fold_case(Module))"));
             c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS CORVALE..ixCorvaleLogRemarks "
                                      "ON tbCorvaleLog (LogID, Remarks, UserID)"));
             c.execute(
                 QStringLiteral("CREATE INDEX IF NOT EXISTS PATIENT_DATA..ixAdmissionCurrentFolded "
                                "ON tbAdmission (fold_case(HospNum)) "
                                "WHERE PatientType = 'I' AND DischargeDate IS NULL"));
             c.execute(
                 QStringLiteral("CREATE INDEX IF NOT EXISTS PATIENT_DATA..ixPatientLastNameFolded "
                                "ON tbPatient (fold_case(LastName))"));
             c.execute(
                 QStringLiteral("CREATE INDEX IF NOT EXISTS PATIENT_DATA..ixAdmissionDischarged "
                                "ON tbAdmission (DischargeDate DESC, IDNum) "
                                "WHERE PatientType = 'I' AND DischargeDate IS NOT NULL"));
         }},
    };
    return steps;
}

void install(db::Connection& connection) {
    install(connection, kVersion, migrations());
}

void install(db::Connection& connection, int version, const QList<Migration>& steps) {
    [[maybe_unused]] static const bool resourcesLoaded = loadSchemaResources();
    TracePause quiet(connection.trace());

    // The common case, a directory already at this version, takes no write lock at all.
    std::optional<int> stored = storedVersion(connection);
    if (stored && *stored == version)
        return;
    if (stored && *stored > version)
        refuseNewer(connection, *stored, version);

    // Another instance may have created or upgraded the files meanwhile: decide again under the
    // write lock.
    db::Transaction transaction(connection, true);
    stored = storedVersion(connection);
    if (!stored)
        createAll(connection, version);
    else if (*stored < version)
        migrate(connection, *stored, version, steps);
    else if (*stored > version)
        refuseNewer(connection, *stored, version);
    transaction.commit();
}

} // namespace server::schema
