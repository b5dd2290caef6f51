#pragma once

#include <QStringList>

namespace db {
class ProcedureRegistry;
}

namespace server {

// The per-user menu switches: CORVALE..spSave_UserSettings.
void registerUserSettingsProcedures(db::ProcedureRegistry& registry);

// The 21 switch columns of CORVALE..tbUserSettings in their stored order, which is also the
// order of the save procedure's arguments 2 to 22.
const QStringList& userSettingsColumns();

} // namespace server
