#include "SignInFixture.h"
#include "TempDataDir.h"
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/patientsearch/PatientQueries.h"
#include "server/Server.h"
#include "server/feeds/Feeds.h"
#include "server/procedures/Common.h"

#include <QTest>
#include <functional>

using namespace signinfixture;
namespace queries = patientsearch::queries;

namespace {

// Every search the program runs on typed text, by what the user searches with, each giving the
// number of rows it found.
struct Search {
    const char* name;
    std::function<int(db::Connection&, const QString&)> run;
};

int callRows(db::Connection& c, const char* procedure, const QVariantList& args) {
    return c.call(QString::fromLatin1(procedure), args).recordCount();
}

const QList<Search>& searches() {
    static const QList<Search> all = {
        {"patient by last name",
         [](db::Connection& c, const QString& t) {
             return queries::admissionsByLastName(c, t).recordCount();
         }},
        {"patient by hospital number",
         [](db::Connection& c, const QString& t) {
             return queries::admissionsByHospitalNumber(c, t).recordCount();
         }},
        {"patient by admission number",
         [](db::Connection& c, const QString& t) {
             return queries::admissionsByAdmissionNumber(c, t).recordCount();
         }},
        {"room by number",
         [](db::Connection& c, const QString& t) {
             return queries::roomsByNumber(c, t).recordCount();
         }},
        {"staff picker",
         [](db::Connection& c, const QString& t) {
             return callRows(c, "CORVALE..sp_Load_Corvalers", {"1", t});
         }},
        {"item search",
         [](db::Connection& c, const QString& t) {
             return callRows(c, "CORVALE..sp_Tamb_ShowItems", {"1", t});
         }},
        {"nurse requests by last name",
         [](db::Connection& c, const QString& t) {
             return callRows(c, "CORVALE..sp_Corvale_Communication", {t});
         }},
    };
    return all;
}

// One of each searched thing under one text: a room of that number holding a patient of that
// last name (whose hospital and admission numbers are that text too) with a pending request, a
// staff member and a supply item (code and description) of that name.
void storeEverywhere(db::Connection& c, const QString& text) {
    namespace names = server::feeds::names;
    addStation(c, "ST1", "1st Floor");
    addAccomodation(c, "PRV", "Private");
    addRoom(c, text, "ST1", "PRV", "A", "A");
    addPatient(c, text, text, "ANA");
    c.execute("INSERT INTO PATIENT_DATA..tbAdmission (IDNum, HospNum, PatientType, AdmDate, "
              "RoomID) VALUES (?, ?, 'I', '2026-03-01 08:00:00', ?)",
              {text, text, text});
    c.execute("INSERT INTO CORVALE..tbcorvalers (RecCount, LastName, FirstName) VALUES (1, ?, "
              "'BEN')",
              {text});
    c.execute("INSERT INTO CORVALE..tbTambSupplyItem (itemid, Description, OtherRevenueID) "
              "VALUES (?, ?, 'OR-1')",
              {text, text});
    c.call(names::AddNurseRequest, {"RQ1", text, "ST1", "Nurse", "3/2/2026", "N", ""});
    c.call(names::AddNurseRequestLine, {"RQ1", text, "1"});
}

} // namespace

class tst_textsearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { server::registerAll(); }

    // Case is ignored in every script, not only from A to Z; accents are not.
    void namesInSeveralScripts_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::addRow("Cyrillic") << "Иванов"
                                  << "ив" << true;
        QTest::addRow("Cyrillic, typed in capitals") << "иванова"
                                                     << "ИВАН" << true;
        QTest::addRow("Latin with tilde") << "Muñoz"
                                          << "MUÑ" << true;
        QTest::addRow("Latin with umlaut") << "MÜLLER"
                                           << "mül" << true;
        QTest::addRow("Greek, final sigma typed") << "ΘΕΟΔΩΡΟΣ"
                                                  << "θεοδωρος" << true;
        QTest::addRow("plain Latin") << "Santos"
                                     << "sAN" << true;
        QTest::addRow("an accent is no case") << "Muñoz"
                                              << "mun" << false;
    }
    void namesInSeveralScripts() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        testsupport::TempDataDir dir;
        storeEverywhere(dir.connection(), stored);
        for (const Search& search : searches())
            QVERIFY2(search.run(dir.connection(), typed) == (found ? 1 : 0), search.name);
    }

    // A room number typed in another case finds the room, in any script; one stored exactly as
    // typed is preferred over one that differs in case only.
    void roomKeyTypedInAnyCase_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("room");
        QTest::addRow("stored case") << "Ä-12"
                                     << "Ä-12";
        QTest::addRow("other case, blanks around") << " ä-12 "
                                                   << "Ä-12";
        QTest::addRow("exact twin preferred") << "ö-7"
                                              << "ö-7";
        QTest::addRow("twin in other case") << "Ö-7"
                                            << "Ö-7";
        QTest::addRow("unknown") << "ä-13"
                                 << "";
    }
    void roomKeyTypedInAnyCase() {
        QFETCH(QString, typed);
        QFETCH(QString, room);
        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        addStation(c, "ST1", "1st Floor");
        addAccomodation(c, "PRV", "Private");
        for (const char* id : {"Ä-12", "Ö-7", "ö-7"})
            addRoom(c, QString::fromUtf8(id), "ST1", "PRV", "A", "A");
        patientsearch::clsRoom loaded;
        loaded.setConnection(&c);
        QString asTyped = typed;
        QCOMPARE(loaded.loadroom(asTyped), !room.isEmpty());
        QCOMPARE(loaded.RoomID, room);
        QString checked;
        try {
            checked = server::checkRoom(c, typed);
        } catch (const db::Error&) {
        }
        QCOMPARE(checked, room);
    }

    // A pasted page of text is searched like any text: no search fails, and none finds a value
    // as long as the part of the text it could match.
    void longPastedText_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addRow("Cyrillic") << QString(100000, QChar(0x0416));
        QTest::addRow("percent signs") << QString(100000, u'%');
        QTest::addRow("underscores") << QString(100000, u'_');
        QTest::addRow("backslashes and wildcards") << QString("\\%_a").repeated(25000);
        QTest::addRow("characters outside the BMP")
            << QString::fromUcs4(U"\U0001F600").repeated(50000);
    }
    void longPastedText() {
        QFETCH(QString, pasted);
        testsupport::TempDataDir dir;
        // Stored exactly as long as a search text is matched, so a search that only cut the text
        // would find it.
        storeEverywhere(dir.connection(), pasted.left(db::maxSearchLength));
        for (const Search& search : searches()) {
            try {
                QVERIFY2(search.run(dir.connection(), pasted) == 0, search.name);
            } catch (const db::Error& e) {
                QFAIL(qPrintable(QString("%1: %2").arg(search.name, e.description())));
            }
        }
        const db::Recordset like =
            dir->open("SELECT 'x' LIKE '%' || like_arg(?) || '%' ESCAPE '\\' AS Matched", {pasted});
        QCOMPARE(like.field("Matched").toInt(), 0);
    }

    // The searches read through an index, never the whole of a table that grows. The patient
    // searches read the current in-patients alone, however many patients the hospital has had;
    // rooms and typed item codes are found through the folded key.
    void searchesUseTheirIndexes_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("index");
        QTest::addRow("patient last name") << "patient by last name"
                                           << "li"
                                           << "tbAdmission"
                                           << "ixAdmissionCurrent";
        QTest::addRow("patient hospital number") << "patient by hospital number"
                                                 << "li"
                                                 << "tbAdmission"
                                                 << "ixAdmissionCurrent";
        QTest::addRow("patient admission number") << "patient by admission number"
                                                  << "li"
                                                  << "tbAdmission"
                                                  << "ixAdmissionCurrent";
        QTest::addRow("room number") << "room by number"
                                     << "2"
                                     << "tbCoRoom"
                                     << "ixCoRoomFolded";
        QTest::addRow("typed item code") << "item search"
                                         << "lin01"
                                         << "tbTambSupplyItem"
                                         << "ixSupplyItemFolded";
    }
    void searchesUseTheirIndexes() {
        QFETCH(QString, search);
        QFETCH(QString, typed);
        QFETCH(QString, table);
        QFETCH(QString, index);
        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        storeEverywhere(c, "LIN01");
        c.trace().clear();
        for (const Search& s : searches())
            if (search == QLatin1String(s.name))
                s.run(c, typed);
        QStringList plans;
        for (const db::TraceEntry& e : c.trace().entries()) {
            if (e.kind != db::TraceEntry::Kind::Statement || !e.name.contains(table))
                continue;
            QVariantList args;
            for (const QString& a : e.args)
                args << a;
            QStringList plan;
            const db::Recordset rows = c.open("EXPLAIN QUERY PLAN " + e.name, args);
            for (int r = 0; r < rows.recordCount(); ++r)
                plan << rows.text("detail", r);
            plans << plan.join("; ");
        }
        QVERIFY(!plans.isEmpty());
        QVERIFY2(plans.first().contains("USING INDEX " + index), qPrintable(plans.first()));
        QVERIFY2(!plans.first().contains("SCAN " + table), qPrintable(plans.first()));
    }
};

QTEST_GUILESS_MAIN(tst_textsearch)
#include "tst_textsearch.moc"
