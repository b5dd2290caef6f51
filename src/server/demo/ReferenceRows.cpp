/*
 * Inserts the rows the rest of the demo refers to, from the setup values and slip counters to
 * rooms, supply items and cleaning staff. Small tables are given inline to insertAll; rooms, items
 * and staff come from the static arrays, and a room's row is completed from its class and station.
 * This step has to run first because later ones use its IDs and counters. Money is held in whole
 * cents.
 */
#include "server/demo/DemoSteps.h"

#include "platform/db/Connection.h"

namespace server::demo {

namespace {

struct Room {
    const char* id;
    const char* station;
    char roomClass;
    const char* status;
    int additionalBeds;
};

// Three stations of six rooms; every room class twice or more, two wards with an extra bed.
const Room rooms[] = {
    {"201", "ST2", 'A', "A", 0}, {"202", "ST2", 'B', "A", 0}, {"203", "ST2", 'C', "A", 0},
    {"204", "ST2", 'D', "A", 0}, {"205", "ST2", 'E', "A", 0}, {"206", "ST2", 'F', "A", 0},
    {"301", "ST3", 'A', "A", 0}, {"302", "ST3", 'B', "A", 0}, {"303", "ST3", 'C', "A", 0},
    {"304", "ST3", 'D', "A", 0}, {"305", "ST3", 'E', "A", 0}, {"306", "ST3", 'F', "I", 0},
    {"401", "STP", 'C', "A", 0}, {"402", "STP", 'D', "A", 0}, {"403", "STP", 'E', "A", 0},
    {"404", "STP", 'E', "A", 0}, {"405", "STP", 'F', "A", 1}, {"406", "STP", 'F', "A", 1},
};

// What a room of each class is: accommodation, description, beds and daily rate (cents).
struct RoomClass {
    char id;
    const char* accomodation;
    const char* description;
    // Beds of the class alone: a room's additionalBeds goes to its own column and is not added in,
    // so 405 is stored as 4 and 1.
    int beds;
    int rateCents;
};
const RoomClass roomClasses[] = {
    {'A', "SUI", "Suite", 1, 450000},
    {'B', "PRV", "Private room", 1, 350000},
    {'C', "PRV", "Private room", 1, 300000},
    {'D', "SPV", "Semi-private room", 2, 220000},
    {'E', "SPV", "Semi-private room", 2, 180000},
    {'F', "WRD", "Ward", 4, 80000},
};

// An unknown letter falls back to class A instead of failing, so a new letter in rooms needs its
// row in roomClasses first. The reference points into the static table and stays valid.
const RoomClass& classOf(char id) {
    for (const RoomClass& roomClass : roomClasses)
        if (roomClass.id == id)
            return roomClass;
    return roomClasses[0];
}

const char* serviceOf(const char* station) {
    // QByteArray makes == compare the text; on bare char pointers it would compare addresses. A
    // station other than ST2 and ST3, here STP, gives PED.
    const QByteArray id(station);
    return id == "ST2" ? "MED" : id == "ST3" ? "SUR" : "PED";
}

struct SupplyItem {
    const char* id;
    const char* description;
    int unitPriceCents;
    // Index 0 is class A and index 5 class F. A bed sheet costs 9000 cents (90.00) in room 203,
    // which is class C.
    int rateCents[6]; // classes A to F
    int active;
};
const SupplyItem supplyItems[] = {
    {"LIN01", "Bed sheet", 8000, {12000, 10500, 9000, 7500, 6000, 4500}, 1},
    {"LIN02", "Pillow case", 4000, {6000, 5200, 4500, 3800, 3000, 2200}, 1},
    {"LIN03", "Blanket", 10000, {15000, 13000, 11000, 9000, 7500, 6000}, 1},
    {"LIN04", "Towel", 5000, {7000, 6000, 5000, 4000, 3000, 0}, 1},
    {"LIN05", "Bath robe", 15000, {20000, 18000, 16000, 14000, 12000, 10000}, 1},
    {"SUP01", "Soap", 2000, {3500, 3000, 2800, 2500, 2200, 2000}, 1},
    {"SUP02", "Toothbrush kit", 4500, {6500, 6000, 5500, 5000, 4800, 4500}, 1},
    {"SUP03", "Diaper pack", 18000, {25000, 23000, 21000, 20000, 19000, 18000}, 1},
    {"SUP04", "Extra pillow", 12000, {18000, 16000, 14000, 12000, 10000, 8000}, 1},
    {"SUP05", "Slippers", 6000, {9000, 8000, 7000, 6500, 6000, 5500}, 0},
};

struct CleaningStaff {
    // roomStates records staff 2 and 4 as cleaners, so those numbers have to stay in this table.
    int number;
    const char* lastName;
    const char* firstName;
    const char* middleName;
    int status;
};
const CleaningStaff cleaningStaff[] = {
    {1, "Dela Cruz", "Juan", "Perez", 1}, {2, "Soriano", "Marites", "Lopez", 1},
    {3, "Pascual", "Ramil", "", 1},       {4, "Manalo", "Grace", "Tan", 1},
    {5, "Rivera", "Noel", "Abad", 1},     {6, "Salazar", "Edwin", "Cruz", 0},
};

// Values bind to the question marks by position, so each row needs one value per mark, in column
// order.
void insertAll(db::Connection& connection, const char* sql, const QList<QVariantList>& rows) {
    for (const QVariantList& row : rows)
        connection.execute(QString::fromLatin1(sql), row);
}

} // namespace

void referenceRows(Context& context) {
    db::Connection& c = context.connection;
    c.execute(
        R"(INSERT INTO PATIENT_DATA..tbhospitalinfo (MTSServerName, Company, Address1) VALUES (?, ?, ?))",
        {QString(""), QStringLiteral("Sample General Hospital"),
         QStringLiteral("1 Sample Street, Sample City")});
    // The 0 makes takeSlipNumber use the tbTambChargeSlip counter; 72 is the recent-admissions
    // window in hours, which the ages of the demo admissions are set around.
    c.execute(
        R"(INSERT INTO CORVALE..tbCorvaleSetup (isAllowBIRChargeslipSetting, RecentAdmissionHours) VALUES (0, 72))");
    // The counter holds the next number to give out: the first taker moves it to 2 and gets
    // C00001Z.
    c.execute(R"(INSERT INTO CORVALE..tbTambChargeSlip (ChargeSlip) VALUES (1))");
    // takeSlipNumber turns to this row only when the setup value is not 0; its first slip would be
    // QX1001, leaving 1002.
    c.execute(
        R"(INSERT INTO PATIENT_DATA..tbAdmNewLastNumber (Corvale, Out_QXChargeslip, In_QXChargeslip) VALUES ('QX', 0, 1001))");

    insertAll(
        c, "INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES (?, ?)",
        {{"ST2", "2nd Floor Station"}, {"ST3", "3rd Floor Station"}, {"STP", "Pediatric Station"}});
    insertAll(
        c, "INSERT INTO BUILD_FILE..tbCoAccomodation (AccomodationID, Accomodation) VALUES (?, ?)",
        {{"SUI", "Suite"}, {"PRV", "Private"}, {"SPV", "Semi-Private"}, {"WRD", "Ward"}});
    insertAll(c, "INSERT INTO BUILD_FILE..tbCoService (ServiceID, Service) VALUES (?, ?)",
              {{"MED", "Medicine"}, {"SUR", "Surgery"}, {"PED", "Pediatrics"}});

    for (const Room& room : rooms) {
        // Room 205 is class E at ST2, so it gets SPV, 2 beds, 180000 cents and service MED.
        const RoomClass& roomClass = classOf(room.roomClass);
        c.execute(R"(
            INSERT INTO BUILD_FILE..tbCoRoom (RoomID, Status, RoomDescription, StationID,
                AccomodationID, ServiceID, RoomClassID, TotalBeds, AdditionalBeds, RoomRateCents, Remarks)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ''))",
                  {room.id, room.status, roomClass.description, room.station,
                   roomClass.accomodation, serviceOf(room.station),
                   QString(QLatin1Char(room.roomClass)), roomClass.beds, room.additionalBeds,
                   roomClass.rateCents});
    }

    for (const SupplyItem& item : supplyItems) {
        // The six rates go to columns A to F in array order; the revenue ID is built from the item
        // ID, as in OR-LIN01.
        c.execute(R"(
            INSERT INTO CORVALE..tbTambSupplyItem (itemid, Description, Category, UnitPriceCents,
                RateACents, RateBCents, RateCCents, RateDCents, RateECents, RateFCents, OtherRevenueID, Active)
            VALUES (?, ?, '1', ?, ?, ?, ?, ?, ?, ?, ?, ?))",
                  {item.id, item.description, item.unitPriceCents, item.rateCents[0],
                   item.rateCents[1], item.rateCents[2], item.rateCents[3], item.rateCents[4],
                   item.rateCents[5], QStringLiteral("OR-") + QLatin1String(item.id), item.active});
    }

    insertAll(c,
              "INSERT INTO CORVALE..tbTamb_BuildCheckList (ItemID, Description, Section, Status) "
              "VALUES (?, ?, ?, ?)",
              {{1, "Bed linen changed", "1", "A"},
               {2, "Floor mopped", "1", "A"},
               {3, "Furniture wiped", "1", "A"},
               {4, "Bin emptied", "1", "A"},
               {5, "Toilet cleaned", "2", "A"},
               {6, "Sink cleaned", "2", "A"},
               {7, "Mirror polished", "2", "I"}});
    // roomStates passes the shift's text, not its ID, so a reworded shift must be changed there
    // too.
    insertAll(c, "INSERT INTO CORVALE..tbTamb_shift (ShiftID, Shift) VALUES (?, ?)",
              {{1, "6:00AM-2:00PM"}, {2, "2:00PM-10:00PM"}, {3, "10:00PM-6:00AM"}});
    for (const CleaningStaff& member : cleaningStaff) {
        c.execute(
            R"(INSERT INTO CORVALE..tbcorvalers (RecCount, LastName, FirstName, MiddleName, Status) VALUES (?, ?, ?, ?, ?))",
            {member.number, member.lastName, member.firstName, member.middleName, member.status});
    }
}

} // namespace server::demo
