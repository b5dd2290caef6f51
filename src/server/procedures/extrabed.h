#pragma once

#include <QDate>

namespace db {
class ProcedureRegistry;
}

namespace server {

// The running extra-bed (and TV) charges: the two lists of them, and the stop that bills what a
// charge has come to and ends it.
void registerExtraBedProcedures(db::ProcedureRegistry& registry);

// The days a stopped charge bills: the whole days from its start date to the stop date, at
// least one, so a charge started and stopped on the same day still bills its first day.
qint64 extraBedDays(const QDate& started, const QDate& stopped);

} // namespace server
