#pragma once

#include "server/feeds/AccessCode.h"

// The access-code cipher settings as the program reads them (settings::Settings: the
// system-wide file, then the user's), for the commands that store access codes.
namespace admin {

// The program's cipher settings; throws db::Error saying what is wrong (never quoting a value)
// when they are not valid, since access codes made with other settings could never be confirmed.
server::feeds::CipherSettings programCipherSettings();

// The program's cipher settings when they are valid; otherwise fresh random ones, written into
// the user's settings file ([Cipher] Key and StartValue, the file kept at mode 0600) before they
// are returned, so no access code is ever made with settings the program would not read.
// `created` tells which of the two happened.
server::feeds::CipherSettings ensureCipherSettings(bool* created);

} // namespace admin
