#pragma once

#include "TempDataDir.h"

#include <QStringList>

namespace roomstest {

// A small hospital for the room tests: one station, rooms 201-206 (all active), a patient
// admitted to each of 201-205, a three-item checklist catalogue (one item in-active), two
// shifts, three cleaning staff (number 3 in-active) and the section user QX001. The session
// hooks point at it, so the screens run on it as on the program's connection.
class RoomsFixture {
public:
    RoomsFixture();
    ~RoomsFixture();

    db::Connection& c() { return m_dir.connection(); }

    // The admission in the room leaves it: the room waits for cleaning.
    void vacate(const QString& room);
    // The room waits for cleaning again, as after its next patient left (the admission is the
    // one the room had).
    void waitAgain(const QString& room);
    // The transfer of the room's patient to another room: the old room waits for cleaning.
    void transfer(const QString& room, const QString& toRoom);

    // Accommodations "PRV" (rooms 201 and 206) and "WRD" (no room), and a station "ST9" without
    // rooms, for the screens that list rooms by a tree of stations and accommodations.
    void addAccomodations();

    QString letter(const QString& room);
    // The procedure calls and the client's own statements of the trace, in order, as
    // "NAME(arg, arg)" and "SQL [param, param]"; the procedures' inner statements are left out.
    QStringList clientTrace(const QStringList& clientStatements);
    // Every row of a query as "col|col" lines.
    QStringList rows(const QString& sql, const QVariantList& params = {});

    static constexpr const char* User = "QX001";

private:
    testsupport::TempDataDir m_dir;
};

} // namespace roomstest
