#pragma once

namespace db {
class Connection;
}

namespace bench {

// How big a section's data directory grows after years of use. What is open at any moment
// (rooms waiting, requests pending, periods running) stays small; the history behind it grows.
struct Growth {
    int rooms = 2000;
    int pastCleanings = 50000; // ended waiting entries, each with its cleaning
    int logRows = 200000;      // room log
    int pastPeriods = 10000;   // defective / on-hold periods already activated
    int pastRequests = 30000;  // nurse requests charged or revoked, two lines each
    int users = 300;           // accounts, each with a switch row
    // What is open now.
    int roomsWaiting = 25;
    int requestsPending = 5;
    int periodsOpen = 12; // of which periodsDue have ended before today
    int periodsDue = 3;
};

// The same directory grown twice as far: twice the history, the same rooms and the same open rows.
inline Growth grownTwice(Growth growth = {}) {
    growth.pastCleanings *= 2;
    growth.logRows *= 2;
    growth.pastPeriods *= 2;
    growth.pastRequests *= 2;
    return growth;
}

// Fills a fresh data directory (opened in feed mode, schema installed, no rows) with the rows of
// `growth`, in one transaction. The signed-in user of the benchmark is "BENCH01".
void growDataDirectory(db::Connection& connection, const Growth& growth = {});

// The checklist catalogue (six active bedroom and toilet items, one in-active) and a marked
// checklist line per active item for every cleaning already in the directory, in one
// transaction.
void growChecklists(db::Connection& connection);

// What is admitted now: `patients` in-patients ("HC00001", "Current1", admission "AC00001") in
// rooms R0101 on, `recent` of them within the last day.
void admitCurrentPatients(db::Connection& connection, int patients, int recent);

} // namespace bench
