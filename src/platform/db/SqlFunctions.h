#pragma once

struct sqlite3;

namespace db {

// Registers the program's scalar SQL functions on a connection: fmt_date(iso) -> 'MM/DD/YYYY',
// fmt_datetime(iso) -> 'MM/DD/YYYY hh:mm:ss AM', fmt_money(cents) -> '150.50',
// like_arg(text) -> text with `\`, `%`, `_` escaped by `\`, cut to db::maxSearchLength,
// fold_case(text) -> the text case-folded as db::foldCase folds it. NULL gives NULL; a value that
// is not a date or a number comes back as it is, so one odd row never hides a whole list. Returns
// false when SQLite refused a registration.
bool registerSqlFunctions(sqlite3* handle);

} // namespace db
