/*
 * Writes the demo's accounts, patients, admissions, departures, extra beds, discharge notices,
 * nurses' requests and ER pick-ups, mostly by looping over small tables and calling the feed
 * procedures. The steps share no variables; they are tied together by literal keys, so an
 * admission such as A1006 is named again in later steps here and in ChargeSlipRows.cpp. A changed
 * key, room or time must therefore be followed through all of them. Times are given as distances
 * back from the build moment and have to stay in a believable order for each patient.
 */
#include "server/demo/DemoSteps.h"

#include "platform/db/Connection.h"
#include "server/feeds/AccessCode.h"
#include "server/feeds/Feeds.h"

#include <iterator>

namespace server::demo {

namespace names = server::feeds::names;

const QList<DemoAccount>& demoAccounts() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The two numbers are canEditUserSettings, then active.
    static const QList<DemoAccount> accounts = {
        {"QX001", "Lopez", "Carmen", "Reyes", "QX", 1, 1, "section user, may edit user settings"},
        {"QX002", "Tan", "Roberto", "Sy", "QX", 0, 1,
         "section user with some menu items switched off"},
        {"ADM01", "Velasco", "Ramona", "Cruz", "00", 1, 1,
         "administration, may edit user settings"},
        {"QX003", "Ferrer", "Dante", "Lim", "QX", 0, 0, "inactive: refused at sign-in"},
        {"NR001", "Pascual", "Nora", "Diaz", "NR", 0, 1, "nursing department: refused at sign-in"},
    };
    return accounts;
}

namespace {

// The menu switches of tbUserSettings, in their table order.
const char* const switches[] = {
    "SR",           "CL",           "CR",           "RO",      "DN",         "RoomAvail",
    "RoomStat",     "RecentAdm",    "Cancellation", "Reprint", "UpdateRoom", "RA",
    "RC",           "RoomsCleaned", "Defective",    "Income",  "Cleaning",   "Engineering",
    "Activateroom", "RoomLog",      "CheckList"};

// As the user-settings screen saves a row: the switches in table order, "1"/"0" for all but the
// last two, which travel as "True"/"False".
void saveSwitches(db::Connection& connection, const char* employeeId,
                  const QList<QByteArray>& off) {
    // The procedure takes its values by position: the employee ID first, then the 21 switches, 22
    // values in all. Reordering the switches array would store settings under the wrong menu
    // items.
    QVariantList values{QString::fromLatin1(employeeId)};
    const int count = int(std::size(switches));
    for (int i = 0; i < count; ++i) {
        // The match is exact, including case. A name in the off list that is not in the switches
        // array is silently ignored and its menu item stays on.
        const bool on = !off.contains(QByteArray(switches[i]));
        // With 21 switches these are indexes 19 and 20, RoomLog and CheckList. For QX002, CL is
        // sent as "0", RoomLog as "False" and CheckList as "True".
        if (i >= count - 2)
            values << (on ? QStringLiteral("True") : QStringLiteral("False"));
        else
            values << (on ? QStringLiteral("1") : QStringLiteral("0"));
    }
    connection.call(QStringLiteral("CORVALE..spSave_UserSettings"), values);
}

struct Patient {
    const char* hospNum;
    const char* lastName;
    const char* firstName;
    const char* middleName;
};
// H10001 to H10015 each have one admission in the table below. H10016 to H10018 have none, because
// they are the patients of the ER pick-ups.
const Patient patients[] = {
    {"H10001", "Reyes", "Maria", "Santos"},    {"H10002", "Cruz", "Jose", "Lim"},
    {"H10003", "Bautista", "Ana", "Dizon"},    {"H10004", "Garcia", "Pedro", "Ramos"},
    {"H10005", "Mendoza", "Luz", "Torres"},    {"H10006", "Santos", "Carlos", "Villanueva"},
    {"H10007", "Flores", "Elena", "Aquino"},   {"H10008", "Navarro", "Ramon", "Castillo"},
    {"H10009", "Torres", "Isabel", "Morales"}, {"H10010", "Villanueva", "Miguel", "Ocampo"},
    {"H10011", "Aquino", "Teresa", "Ramos"},   {"H10012", "Castillo", "Andres", ""},
    {"H10013", "Ocampo", "Rosa", "Diaz"},      {"H10014", "Dizon", "Paolo", "Cruz"},
    {"H10015", "Morales", "Carmen", "Reyes"},  {"H10016", "Ramos", "Lorna", "Garcia"},
    {"H10017", "Lim", "Victor", "Santos"},     {"H10018", "Diaz", "Sofia", "Mendoza"},
};

// The unnamed namespace keeps this type apart from the different Admission struct in
// ChargeSlipRows.cpp, which is in the same outer namespace.
struct Admission {
    const char* idNum;
    const char* hospNum;
    const char* patientType;
    const char* room; // the room admitted to ("" for out-patients)
    // Added to hoursAgo, so 0 and 2 mean two hours before the build. Later events must be more
    // recent than this: A1002 is admitted 5 hours back and its extra bed starts 4 hours back.
    int daysAgo;
    int hoursAgo;
    const char* doctor;
    const char* diagnosis;
};
// Only 202's and 203's admissions fall in the recent-admissions window (72 hours).
const Admission admissions[] = {
    {"A1001", "H10001", "I", "202", 0, 2, "Dr. Ramirez", "Pneumonia"},
    {"A1002", "H10002", "I", "203", 0, 5, "Dr. Ramirez", "Dengue fever"},
    {"A1003", "H10003", "I", "204", 6, 0, "Dr. Santiago", "Appendicitis"},
    {"A1004", "H10004", "I", "205", 8, 0, "Dr. Santiago", "Fractured wrist"},
    {"A1005", "H10005", "I", "206", 9, 0, "Dr. Ramirez", "Gastroenteritis"},
    {"A1006", "H10006", "I", "301", 7, 0, "Dr. Villareal", "Cholecystitis"},
    {"A1007", "H10007", "I", "302", 5, 0, "Dr. Villareal", "Hernia repair"},
    {"A1008", "H10008", "I", "303", 10, 0, "Dr. Villareal", "Kidney stones"},
    {"A1009", "H10009", "I", "304", 8, 0, "Dr. Santiago", "Post-operative care"},
    {"A1010", "H10010", "I", "305", 9, 0, "Dr. Villareal", "Tonsillectomy"},
    {"A1011", "H10011", "I", "401", 6, 0, "Dr. Mercado", "Bronchiolitis"},
    {"A1012", "H10012", "I", "405", 7, 0, "Dr. Mercado", "Asthma"},
    {"A1013", "H10013", "I", "405", 5, 0, "Dr. Mercado", "Measles"},
    {"O1001", "H10014", "O", "", 0, 1, "Dr. Ramirez", "Check-up"},
    {"O1002", "H10015", "O", "", 6, 0, "Dr. Santiago", "Wound dressing"},
};

} // namespace

void userAccounts(Context& context) {
    // Covers the accounts that sign-in refuses as well. QX003 and NR001 get the same password as
    // the others, so a missing password is not what turns them away.
    for (const DemoAccount& account : demoAccounts()) {
        // Context::call takes only strings, so the two flags are sent as the texts "1" and "0".
        context.call(names::SaveUser,
                     {account.id, account.lastName, account.firstName, account.middleName,
                      account.department, QString::number(account.canEditUserSettings),
                      QString::number(account.active)});
        context.call(names::SetPassword, {account.id, context.credentials.password});
        if (!context.credentials.accessCode.isEmpty())
            context.call(names::SetAccessCode, {account.id, context.credentials.accessCode});
    }
    // ADM01 has no row: every menu item is open to it.
    saveSwitches(context.connection, "QX001", {});
    // These four names must be spelled as in the switches array; the other 17 items stay on for
    // QX002.
    saveSwitches(context.connection, "QX002", {"CL", "Cancellation", "Engineering", "RoomLog"});
}

void patientsAndAdmissions(Context& context) {
    // Patients go in before admissions, which refer to them by hospital number.
    for (const Patient& patient : patients)
        context.call(names::SavePatient,
                     {patient.hospNum, patient.lastName, patient.firstName, patient.middleName});
    for (const Admission& admission : admissions)
        context.call(names::Admit, {admission.idNum, admission.hospNum, admission.patientType,
                                    context.ago(admission.daysAgo, admission.hoursAgo),
                                    admission.room, admission.doctor, admission.diagnosis});
}

// Four discharged rooms and one transfer leave five rooms waiting for cleaning.
void departures(Context& context) {
    // The rooms left are 205, 206, 303 and 305, then 304 by the transfer. The last text is the
    // final diagnosis and may differ from the one at admission: A1008 came in with "Kidney stones"
    // and leaves with "Nephrolithiasis".
    context.call(names::Discharge, {"A1004", context.ago(1), "Recovered", "Fractured wrist, set"});
    context.call(names::Discharge, {"A1005", context.ago(2), "Recovered", "Gastroenteritis"});
    context.call(names::Discharge, {"A1008", context.ago(0, 6), "Improved", "Nephrolithiasis"});
    context.call(names::Discharge, {"A1010", context.ago(1, 4), "Recovered", "Tonsillitis"});
    // From here on A1009 is in 404, although the admissions table still says 304.
    context.call(names::Transfer, {"A1009", "404", context.ago(2)});
}

// Running extra beds: 203's (stopped later), 302's, and a bed and a TV on one slip in ward 405.
void extraBeds(Context& context) {
    // The empty first argument is the place of the slip number; none is passed when the bed is not
    // joining an earlier slip.
    context.call(names::StartExtraBed,
                 {"", "A1002", "EB01", "Extra bed", "350.00", context.ago(0, 4)});
    context.call(names::StartExtraBed,
                 {"", "A1007", "EB01", "Extra bed", "350.00", context.ago(3)});
    // Called on the connection directly because Context::call returns nothing, and the slip number
    // in the result is needed for the TV below.
    const db::Recordset slip =
        context.connection.call(names::StartExtraBed, {QString(""), "A1012", "EB01", "Extra bed",
                                                       "350.00", context.ago(6)});
    // Passing the bed's csnumber puts the TV on the same slip, so this call has to come after the
    // bed's.
    context.call(names::StartExtraBed,
                 {slip.text("csnumber"), "A1012", "TV01", "TV rental", "150.00", context.ago(6)});
}

// 204's notice is still unbilled (charging is refused); 301's and 401's bills are closed.
void dischargeNotices(Context& context) {
    // No SetNoticeBilled call follows for A1003, which is what keeps this notice unbilled.
    context.call(names::AddDischargeNotice, {"A1003", context.ago(0, 3), context.ago(0, 4),
                                             "Nora Pascual", "For discharge after lunch"});
    context.call(names::AddDischargeNotice, {"A1006", context.ago(1), context.ago(1, 2),
                                             "Nora Pascual", "Awaiting final bill"});
    // Marks the notice added just above, so the order matters. The times agree with it: the notice
    // is 24 hours old and the billing 2 hours old.
    context.call(names::SetNoticeBilled, {"A1006", context.ago(0, 2)});
    context.call(names::AddDischargeNotice, {"A1011", context.ago(1, 3), context.ago(1, 5),
                                             "Nora Pascual", "Home medication given"});
    // A1011's notice stays uncleared here; clearingsAndCancellations clears it later and relies on
    // finding its ClearDate empty.
    context.call(names::SetNoticeBilled, {"A1011", context.ago(0, 5)});
}

// Five requests, of which later steps use two: chargeSlips processes RQ0004 and
// revocationsAndStops turns down RQ0005. RQ0001 to RQ0003 are left waiting. RQ0004 is 26 hours old
// and RQ0002, for the same patient, 3 hours, a gap that chargeSlips counts on when it charges
// RQ0004's lines alone.
void nurseRequests(Context& context) {
    struct Request {
        const char* requestNo;
        const char* idNum;
        const char* station;
        int hoursAgo;
        const char* urgent;
        const char* remarks;
        QList<QPair<const char*, int>> lines;
    };
    const Request requests[] = {
        {"RQ0001",
         "A1001",
         "ST2",
         1,
         "Y",
         "Needed before the night shift",
         {{"LIN01", 2}, {"LIN02", 2}}},
        {"RQ0002", "A1006", "ST3", 3, "N", "", {{"LIN04", 1}}},
        {"RQ0003",
         "A1012",
         "STP",
         5,
         "N",
         "For the child's bed",
         {{"LIN01", 1}, {"SUP01", 2}, {"SUP03", 1}}},
        {"RQ0004", "A1006", "ST3", 26, "N", "", {{"LIN02", 1}, {"SUP02", 1}}},
        {"RQ0005", "A1007", "ST3", 50, "N", "Patient asked for it", {{"SUP04", 1}}},
    };
    for (const Request& request : requests) {
        // The age is given in hours only and may exceed a day: 50 hours for RQ0005 is two days and
        // two hours back.
        context.call(names::AddNurseRequest,
                     {request.requestNo, request.idNum, request.station, "Nora Pascual",
                      context.ago(0, request.hoursAgo), request.urgent, request.remarks});
        // Lines follow their request because they carry its number. RQ0003 makes three calls, one
        // for each item with its quantity as text.
        for (const auto& [item, quantity] : request.lines)
            context.call(names::AddNurseRequestLine,
                         {request.requestNo, item, QString::number(quantity)});
    }
}

// Rooms 206 and 305 were vacated in departures(), while 405 is the ward where A1012 and A1013
// already lie. Moving those patients or discharges affects the rooms named here.
void emergencyRoomPickUps(Context& context) {
    context.call(names::AddERAdmission,
                 {"E1001", "ER0001", "H10016", context.ago(0, 3), "206", "For admission"});
    context.call(names::AddERAdmission,
                 {"E1002", "ER0002", "H10017", context.ago(0, 1), "405", "For admission"});
    // At 8 hours this is the oldest of the three. It must be added before the update below, which
    // finds its row by E1003 and would otherwise change nothing; E1001 and E1002 stay open.
    context.call(names::AddERAdmission,
                 {"E1003", "ER0003", "H10018", context.ago(0, 8), "305", "For admission"});
    // The oldest one was picked up already, by the pick-up screen's own statement.
    context.connection.execute(QStringLiteral("UPDATE PATIENT_DATA..tbER_Admitting_Communication "
                                              "SET Corvaler = TRIM(?) WHERE IdNum = TRIM(?)"),
                               {QStringLiteral("QX002"), QStringLiteral("E1003")});
}

} // namespace server::demo
