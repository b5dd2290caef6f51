#pragma once

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Recordset.h"

// The feed procedures: the rows that the hospital's other programs create (admissions and
// discharges, nurses' requests, discharge notices, ER pick-ups, running extra beds, user
// accounts). They live in the feed registry, which only a connection opened in feed mode (the
// administration tool, the demo builder, tests) can reach; the client never can.
namespace server::feeds {

// Fills db::ProcedureRegistry::feeds() and marks the secret arguments for the call trace.
void registerFeeds();

// The registry names, for the administration tool and the demo builder.
namespace names {
inline constexpr char AddRoomForCleaning[] = "CORVALE..sp_Feed_AddRoomForCleaning";
inline constexpr char StartExtraBed[] = "CORVALE..sp_Feed_StartExtraBed";
inline constexpr char SavePatient[] = "PATIENT_DATA..sp_Feed_SavePatient";
inline constexpr char Admit[] = "PATIENT_DATA..sp_Feed_Admit";
inline constexpr char Transfer[] = "PATIENT_DATA..sp_Feed_Transfer";
inline constexpr char Discharge[] = "PATIENT_DATA..sp_Feed_Discharge";
inline constexpr char AddERAdmission[] = "PATIENT_DATA..sp_Feed_AddERAdmission";
inline constexpr char AddNurseRequest[] = "STATION..sp_Feed_AddNurseRequest";
inline constexpr char AddNurseRequestLine[] = "STATION..sp_Feed_AddNurseRequestLine";
inline constexpr char AddDischargeNotice[] = "STATION..sp_Feed_AddDischargeNotice";
inline constexpr char SetNoticeBilled[] = "STATION..sp_Feed_SetNoticeBilled";
inline constexpr char SaveUser[] = "PASSWORD..sp_Feed_SaveUser";
inline constexpr char SetPassword[] = "PASSWORD..sp_Feed_SetPassword";
} // namespace names

// The next charge-slip number by the scheme the setup row chooses, taken and advanced in one
// statement as a workstation takes one; the demo's slips take theirs here too.
QString takeSlipNumber(db::Connection& connection);

// Refuses with `refusal` when `existsSql` (one bound key) finds a row: a second row for a key
// that must be unique is refused in words naming the record, never as a constraint failure.
void refuseExisting(db::Connection& connection, const QString& existsSql, const QString& key,
                    const QString& refusal);

// CORVALE
db::Recordset addRoomForCleaning(db::Connection& connection, const db::ProcedureArgs& args);
db::Recordset startExtraBed(db::Connection& connection, const db::ProcedureArgs& args);
// PATIENT_DATA
db::Recordset savePatient(db::Connection& connection, const db::ProcedureArgs& args);
db::Recordset admit(db::Connection& connection, const db::ProcedureArgs& args);
db::Recordset transfer(db::Connection& connection, const db::ProcedureArgs& args);
db::Recordset discharge(db::Connection& connection, const db::ProcedureArgs& args);
db::Recordset addERAdmission(db::Connection& connection, const db::ProcedureArgs& args);
// STATION
db::Recordset addNurseRequest(db::Connection& connection, const db::ProcedureArgs& args);
db::Recordset addNurseRequestLine(db::Connection& connection, const db::ProcedureArgs& args);
db::Recordset addDischargeNotice(db::Connection& connection, const db::ProcedureArgs& args);
db::Recordset setNoticeBilled(db::Connection& connection, const db::ProcedureArgs& args);
// PASSWORD
db::Recordset saveUser(db::Connection& connection, const db::ProcedureArgs& args);
db::Recordset setPassword(db::Connection& connection, const db::ProcedureArgs& args);
// Keeps the password argument, and the statement that stores its hash, out of the call trace.
void markPasswordSecrets();

} // namespace server::feeds
