// Every list, search and report reads through an index: the query plan of each statement they
// run is checked, on a data directory grown with years of history, for a full scan of a table
// that grows with that history. A scan of a partial index is allowed, since such an index holds
// only what is open now (the rooms waiting, the admissions not yet discharged).

#include "GrownDataDir.h"
#include "TempDataDir.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/patientsearch/PatientQueries.h"
#include "platform/reports/ReportDefinition.h"
#include "server/Server.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>
#include <sqlite3.h>

namespace {

// The tables that grow with every discharge, cleaning, charge and log entry. Rooms, stations,
// catalogues, accounts and switches stay the size of the hospital.
const QSet<QString>& growingTables() {
    // Names are in lower case and without their schema, the form tablesByName produces. A new
    // table that grows with history must be added here, otherwise a scan of it is not reported.
    static const QSet<QString> tables{"tbadmission",
                                      "tbpatient",
                                      "tber_admitting_communication",
                                      "tbbilldailybill",
                                      "tbnursedischargenotice",
                                      "tbnurserequest",
                                      "tbnurselogbook",
                                      "tbtambroomforcleaning",
                                      "tbtambroomclosed",
                                      "tbtambdefectiveroom",
                                      "tbtambroomcleaned",
                                      "tbtambroomchklist",
                                      "tbtambroomupdate",
                                      "tbcorvalelog",
                                      "tbtambextrabed",
                                      "tbtambcancelrequest",
                                      "tbtambdischargeclearance",
                                      "tbtambautocharging"};
    return tables;
}

// Scans that are wanted, each for its reason: the statement that holds `marker` may read
// `table` whole.
struct AllowedScan {
    // The table is compared exactly and so must be in lower case. The marker is searched for
    // anywhere in the statement, ignoring case.
    const char* table;
    const char* marker;
};
constexpr AllowedScan allowedScans[] = {
    // The user-updates search over every date looks for text inside the log's remarks, which no
    // index serves; it reads the log newest first and stops at its row cap.
    {"tbcorvalelog", "LIMIT"},
    // Two reports print the whole history, every row they read: every discharge by month, and
    // every billed notice.
    {"tbadmission", "DischargeDate IS NOT NULL"},
    {"tbnursedischargenotice", "billeddate IS NOT NULL"},
};

// The statement without the comment lines before it.
QString withoutLeadingComments(QString sql) {
    // For example, "-- a", "-- b" and "SELECT 1" on three lines come back as "SELECT 1". Without
    // this, a statement with a comment in front would fail the SELECT test in statementsOf and go
    // unchecked.
    sql = sql.trimmed();
    while (sql.startsWith(QLatin1String("--"))) {
        const qsizetype end = sql.indexOf(u'\n');
        // A comment with no line after it leaves an empty string, which also ends the loop.
        sql = end < 0 ? QString() : sql.mid(end + 1).trimmed();
    }
    return sql;
}

// The SELECT statements the database runs while `work` runs, with their values filled in.
QStringList statementsOf(db::Connection& c, const std::function<void()>& work) {
    QStringList statements;
    // SQLite calls the lambda as each statement starts to run. It captures nothing, since it must
    // convert to a plain C function pointer, so the list is handed over through the context
    // pointer.
    sqlite3_trace_v2(
        c.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* statement, void*) {
            // The expanded text belongs to the caller and has to be released with sqlite3_free. It
            // can be null, for instance when memory runs out; freeing null does nothing.
            char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
            if (sql) {
                const QString text = withoutLeadingComments(QString::fromUtf8(sql));
                if (text.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
                    text.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive))
                    static_cast<QStringList*>(context)->append(text);
            }
            sqlite3_free(sql);
            return 0;
        },
        &statements);
    // The callback holds the address of the local list. It must be removed on the error path too,
    // or a later statement on this connection would write to a list that no longer exists.
    try {
        work();
    } catch (...) {
        sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
    // A statement repeated with the same values has the same plan, so it is checked once.
    statements.removeDuplicates();
    return statements;
}

// Table by the name it goes by in the statement (its alias, or its own name), lower case.
QHash<QString, QString> tablesByName(const QString& sql) {
    // The schema prefix, with one dot or two, is skipped; the first group is the table and the
    // second a possible alias. "FROM PATIENT_DATA..tbAdmission A" yields two entries, tbadmission
    // and a, both leading to tbadmission.
    static const QRegularExpression from(
        QStringLiteral(R"(\b(?:FROM|JOIN)\s+(?:\w+\.\.?)?(\w+)(?:\s+(?:AS\s+)?(\w+))?)"),
        QRegularExpression::CaseInsensitiveOption);
    // The word after a table name is often the next clause and not an alias. In "FROM tbPatient
    // WHERE", the pattern captures WHERE, and this list keeps it out of the result.
    static const QSet<QString> keywords{
        "where", "on",    "left",    "join", "inner", "cross",  "order",  "group",  "limit",
        "union", "using", "natural", "as",   "outer", "having", "window", "except", "intersect"};
    QHash<QString, QString> names;
    for (auto it = from.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const QString table = m.captured(1).toLower();
        // The table's own name is entered as well, since a plan uses it when the statement gives
        // no alias.
        names.insert(table, table);
        const QString alias = m.captured(2).toLower();
        if (!alias.isEmpty() && !keywords.contains(alias))
            names.insert(alias, table);
    }
    return names;
}

QSet<QString> partialIndexes(db::Connection& c) {
    QSet<QString> names;
    // Each attached database has its own sqlite_master, so main and all the named schemas are read
    // in turn.
    QStringList schemas{QStringLiteral("main")};
    schemas += db::Connection::schemaNames();
    for (const QString& schema : schemas) {
        // The stored CREATE INDEX text holds a WHERE only for a partial index. Indexes that SQLite
        // makes for a UNIQUE or PRIMARY KEY constraint have NULL there and do not match.
        const db::Recordset rs =
            c.open("SELECT name FROM " + schema +
                   ".sqlite_master WHERE type = 'index' AND sql LIKE '% WHERE %'");
        for (int r = 0; r < rs.recordCount(); ++r)
            names.insert(rs.text("name", r).toLower());
    }
    return names;
}

// The plan lines of `sql` that read a growing table whole.
QStringList fullScans(db::Connection& c, const QString& sql, const QVariantList& params,
                      const QSet<QString>& partial) {
    // Only lines starting with SCAN match; a SEARCH line uses an index to narrow the rows and is
    // fine. Walking a complete index from end to end is still a SCAN, so the index name is
    // captured to tell a partial one from the rest.
    static const QRegularExpression scan(
        QStringLiteral(R"(^SCAN (\w+)(?: USING (?:COVERING )?INDEX (\w+))?)"));
    const QHash<QString, QString> tables = tablesByName(sql);
    QStringList found;
    // EXPLAIN QUERY PLAN returns the plan without running the statement. The parameters are needed
    // only where the text still has placeholders.
    const db::Recordset plan = c.open(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    for (int r = 0; r < plan.recordCount(); ++r) {
        // The columns of a plan row are id, parent, an unused one and the detail text, so index 3
        // is the readable line.
        const QString detail = plan.value(r, 3).toString();
        const auto m = scan.match(detail);
        if (!m.hasMatch())
            continue;
        // The plan shows the alias, which is translated back to the table here. A name that is not
        // in the map, such as that of a subquery, gives an empty string and is passed over below.
        const QString table = tables.value(m.captured(1).toLower());
        // When the line names no index, the second capture is empty and matches no partial index,
        // so a plain scan of a growing table goes on to the next check.
        if (!growingTables().contains(table) || partial.contains(m.captured(2).toLower()))
            continue;
        bool allowed = false;
        for (const AllowedScan& a : allowedScans)
            allowed = allowed || (table == QLatin1String(a.table) &&
                                  sql.contains(QLatin1String(a.marker), Qt::CaseInsensitive));
        if (!allowed)
            found << detail;
    }
    // The statement, cut to 300 characters, and its whole plan are added for the failure message.
    // This happens only after a scan was found, so an empty result still means that the statement
    // passed.
    if (!found.isEmpty()) {
        QStringList lines;
        for (int r = 0; r < plan.recordCount(); ++r)
            lines << "    " + plan.value(r, 3).toString();
        found << "  of " + sql.simplified().left(300) << lines;
    }
    return found;
}

// The range is counted back from today, so the dates passed to the procedures move with the clock.
QString dayText(int daysAgo) {
    return QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("MM/dd/yyyy"));
}

// What each list, search and report procedure is called with: every mode, and the texts that
// take a different path (empty, a prefix, a whole key). Rooms, admissions and patients are those
// of the grown directory.
struct Call {
    QString procedure;
    QStringList args;
};
// The modes of one procedure can run different statements, so each needs its own row. The coverage
// test compares procedure names only, so a new mode of a listed procedure has to be added here by
// hand.
QList<Call> procedureCalls() {
    const QString from = dayText(30), to = dayText(0);
    return {
        {"CORVALE..sp_Tamb_GetNewAdmission", {}},
        {"CORVALE..sp_Tamb_ERAdmCommunication", {}},
        {"CORVALE..sp_Tamb_SearchRoom", {"5", ""}},
        {"CORVALE..sp_Tamb_SearchRoom", {"5", "ST01"}},
        {"CORVALE..sp_Tamb_SearchRoom", {"1", "PRV"}},
        {"PATIENT_DATA..sp_Adm_LoadRooms", {"ST01", "", ""}},
        {"CORVALE..spTamb_ShowActivatedRooms", {}},
        {"CORVALE..spQX_LoadOutPatients", {"A", "", "", ""}},
        {"CORVALE..spQX_LoadOutPatients", {"B", "SANT", ""}},
        {"CORVALE..spQX_LoadOutPatients", {"", "", "A000001"}},
        {"CORVALE..sp_Tamb_SearchPatientWithChargeSlip", {""}},
        {"CORVALE..sp_Tamb_SearchPatientWithChargeSlip", {"A0000"}},
        {"CORVALE..sp_Tamb_SearchPatientWithChargeSlip", {"SANT"}},
        {"CORVALE..sp_Tamb_GetLinenCharges", {""}},
        {"CORVALE..sp_Tamb_GetLinenCharges", {"Wait"}},
        {"CORVALE..sp_Tamb_ShowItems", {"1", ""}},
        {"CORVALE..sp_Tamb_ShowItems", {"1", "lin"}},
        {"CORVALE..sp_Tamb_ItemCharge", {"", "LIN01"}},
        {"CORVALE..sp_Tamb_GetOtherRevenueID", {"LIN01"}},
        {"CORVALE..sp_Corvale_Process_Request", {"A000001"}},
        {"CORVALE..sp_Tamb_GetChargedItem", {"1", "A000001", ""}},
        {"CORVALE..sp_Tamb_GetChargedItem", {"2", "A000001", "LIN01"}},
        {"CORVALE..sp_Tamb_GetChargedItem", {"2", "A000001", "LIN01", "1"}},
        {"CORVALE..spCorvale_CheckList", {}},
        {"CORVALE..spTamb_ShowRoomCheckList", {}},
        {"CORVALE..sp_Tamb_GetCleaned", {"R0010"}},
        {"CORVALE..sp_Tamb_LoadDischargeNotice", {}},
        {"CORVALE..sp_Tamb_LoadDischargeNoticePatient", {"A000001"}},
        {"CORVALE..sp_Tamb_GetCharges", {"A000001"}},
        {"CORVALE..sp_Tamb_SearchExtraBedCharge", {"A000001"}},
        {"CORVALE..sp_Tamb_GetWithExtraBedCharges", {}},
        {"CORVALE..sp_Tamb_WithExtraBed", {}},
        {"CORVALE..sp_Corvale_CheckPending", {}},
        {"CORVALE..sp_Corvale_Communication", {""}},
        {"CORVALE..sp_Corvale_Communication", {"Wait"}},
        {"CORVALE..sp_Tamb_LoadActivateRoomCount", {}},
        {"CORVALE..sp_Tamb_RoomForCleaning", {"1", ""}},
        {"CORVALE..sp_Tamb_RoomForCleaning", {"2", "R0001"}},
        {"CORVALE..sp_Tamb_RoomsWaitingForCleaning", {}},
        {"CORVALE..sp_Tamb_RoomAvailability", {"1", ""}},
        {"CORVALE..sp_Tamb_RoomAvailability", {"2", ""}},
        {"CORVALE..sp_Tamb_RoomAvailability", {"3", ""}},
        {"CORVALE..sp_Tamb_RoomAvailability", {"3", "R0010"}},
        {"CORVALE..sp_Tamb_RoomforOccupancy", {}},
        {"CORVALE..spTamb_CorvaleLog_Per_RoomID", {"1", "", from, to}},
        {"CORVALE..spTamb_CorvaleLog_Per_RoomID", {"2", "R0010", from, to}},
        {"CORVALE..sp_Tamb_RoomsCleaned", {"1"}},
        {"CORVALE..sp_Tamb_RoomsCleaned", {"2", from, to}},
        {"CORVALE..sp_Tamb_DefectiveRooms", {"1"}},
        {"CORVALE..sp_Tamb_DefectiveRooms", {"2", from, to}},
        {"CORVALE..sp_Tamb_OnHoldRoom", {"1"}},
        {"CORVALE..sp_Tamb_OnHoldRoom", {"2", from, to}},
        {"CORVALE..sp_Tamb_RoomsClosed", {"1"}},
        {"CORVALE..sp_Tamb_RoomsClosed", {"2"}},
        {"CORVALE..sp_Tamb_RoomsClosed", {"3"}},
        {"CORVALE..sp_Load_Corvalers", {"1", ""}},
        {"CORVALE..sp_Load_Corvalers", {"1", "A"}},
        {"CORVALE..sp_Corvale_SearchUserUpdates", {"", "", "1", ""}},
        {"CORVALE..sp_Corvale_SearchUserUpdates", {"", "", "1", "R0150"}},
        {"CORVALE..sp_Corvale_SearchUserUpdates", {from, to, "2", "bench"}},
        {"CORVALE..sp_Check_User_Department_Access", {"BENCH01", "XYZ"}},
    };
}

} // namespace

// Unlike a test that builds its data for itself, all slots here share one directory, grown once in
// initTestCase.
class tst_queryplans : public QObject {
    Q_OBJECT

    testsupport::TempDataDir m_dir;
    // Names of the partial indexes in lower case, read once and used by all the plan checks.
    QSet<QString> m_partial;

    db::Connection& c() { return m_dir.connection(); }

    void checkPlans(const QStringList& statements) {
        // An empty list would pass the loop below without checking anything, so capturing no
        // statement counts as a failure.
        QVERIFY(!statements.isEmpty());
        QStringList scans;
        for (const QString& statement : statements)
            scans += fullScans(c(), statement, {}, m_partial);
        // A failed check returns only from this helper and not from the slot that called it, so
        // the slots call it as their last step.
        QVERIFY2(scans.isEmpty(), qPrintable(scans.join(QStringLiteral("\n"))));
    }

private slots:
    void initTestCase() {
        bench::Growth growth;
        growth.rooms = 300;
        growth.pastCleanings = 2000;
        growth.logRows = 5000;
        growth.pastPeriods = 500;
        growth.pastRequests = 1000;
        growth.users = 20;
        bench::growDataDirectory(c(), growth);
        bench::growChecklists(c());
        // Read after the directory has been grown, so that the list reflects the schema the plans
        // are made for.
        m_partial = partialIndexes(c());
        // This switches off the connection's own call trace. The statements are captured through
        // SQLite's trace on the raw handle, which is separate.
        c().trace().setEnabled(false);
    }

    // A list procedure added later without a row here fails this test, so none goes unchecked.
    void everyListProcedureIsCovered() {
        // The calls are written in mixed case and lowered here, then compared with the registry's
        // names as they come.
        QSet<QString> covered;
        for (const Call& call : procedureCalls())
            covered.insert(call.procedure.toLower());
        const db::ProcedureRegistry& section = db::ProcedureRegistry::section();
        QStringList missing;
        // Procedures that write are left out; those that only read must have a row. All missing
        // names are gathered first, so one run shows the full list.
        for (const QString& name : section.names())
            if (!section.writes(name) && !covered.contains(name))
                missing << name;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    void procedures_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("args");
        // The arguments are part of the row's name, so several calls of one procedure can be told
        // apart in the results.
        for (const Call& call : procedureCalls())
            QTest::addRow("%s(%s)", qPrintable(call.procedure), qPrintable(call.args.join(", ")))
                << call.procedure << call.args;
    }
    void procedures() {
        QFETCH(QString, procedure);
        QFETCH(QStringList, args);
        QVariantList values;
        for (const QString& a : args)
            values << a;
        // The procedure is really run, so the plans are those of the statements it issues for
        // these arguments, with their values in place.
        checkPlans(statementsOf(c(), [&] { c().call(procedure, values); }));
    }

    void patientSearches_data() {
        using Search = std::function<void(db::Connection&)>;
        // QtTest compares the column type with the type asked for in QFETCH, so both functions
        // must use the same std::function type. For that reason the lambdas are wrapped in Search
        // before they are added.
        QTest::addColumn<Search>("search");
        namespace q = patientsearch::queries;
        QTest::addRow("by last name")
            << Search([](db::Connection& c) { q::admissionsByLastName(c, "Wait"); });
        QTest::addRow("by hospital number")
            << Search([](db::Connection& c) { q::admissionsByHospitalNumber(c, "H0020"); });
        // A0020 is the beginning of the key A002001 used in the next row, so both a partial and a
        // whole key are tried. H0020 and H002001 pair up in the same way.
        QTest::addRow("by admission number")
            << Search([](db::Connection& c) { q::admissionsByAdmissionNumber(c, "A0020"); });
        QTest::addRow("current admission")
            << Search([](db::Connection& c) { q::currentAdmissionByNumber(c, "A002001"); });
        QTest::addRow("admissions of a patient")
            << Search([](db::Connection& c) { q::admissionsOfPatient(c, "H002001"); });
        QTest::addRow("patient") << Search([](db::Connection& c) { q::patient(c, "H002001"); });
        QTest::addRow("rooms by number")
            << Search([](db::Connection& c) { q::roomsByNumber(c, "R00"); });
        QTest::addRow("room of a patient")
            << Search([](db::Connection& c) { q::currentRoomOfPatient(c, "H002001"); });
        QTest::addRow("occupants of a room")
            << Search([](db::Connection& c) { q::occupantsOfRoom(c, "R0001"); });
    }
    void patientSearches() {
        using Search = std::function<void(db::Connection&)>;
        QFETCH(Search, search);
        // The search functions take the connection directly, but their statements are captured and
        // checked the same way as those of the procedures.
        checkPlans(statementsOf(c(), [&] { search(c()); }));
    }

    // The reports that read their rows with a SELECT of their own; those that call a procedure
    // are covered above.
    void reports_data() {
        QTest::addColumn<QString>("path");
        // Both folders are listed without going into subfolders, so a report placed deeper would
        // not be checked.
        for (const QString& folder :
             {QStringLiteral(REPORTS_DIR), QStringLiteral(REPORTS_DIR "/Reports")})
            for (const QFileInfo& file : QDir(folder).entryInfoList({"*.rpt"}, QDir::Files))
                if (reports::ReportDefinition::load(file.filePath()).source.kind ==
                    reports::DataSource::Kind::Select)
                    QTest::addRow("%s",
                                  qPrintable(QDir(REPORTS_DIR).relativeFilePath(file.filePath())))
                        << file.filePath();
    }
    void reports() {
        QFETCH(QString, path);
        const reports::ReportDefinition definition = reports::ReportDefinition::load(path);
        QVariantList values;
        // The plan needs one value for each placeholder, but the report's query is not executed,
        // so empty strings are enough.
        for (qsizetype i = 0; i < definition.source.sqlParameters.size(); ++i)
            values << QString();
        // The report's SQL is already at hand in its definition, so it goes straight to the plan
        // check without being run and captured first.
        const QStringList scans = fullScans(c(), definition.source.sql, values, m_partial);
        QVERIFY2(scans.isEmpty(), qPrintable(scans.join(QStringLiteral("\n"))));
    }
};

// No window is needed here either; a QCoreApplication is enough for the database and the report
// files.
QTEST_GUILESS_MAIN(tst_queryplans)
#include "tst_queryplans.moc"
