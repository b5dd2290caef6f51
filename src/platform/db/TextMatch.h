#pragma once

#include <QString>
#include <QVariantList>

// How searches match typed text against stored text. Every search that ignores case folds both
// sides with the same Unicode case folding (Qt's), so "ив" finds "Иванов" and "muñ" finds
// "Muñoz", not only A to Z. The SQL side is the function fold_case(), registered on every
// connection; apart from the schema's indexes on it, the SQL texts below are the only place that
// names it, so another engine can supply its own folding (lower() and the same patterns on
// PostgreSQL) behind these helpers.
namespace db {

// The longest search text that is matched as typed. No stored name, code, description or
// remark is anywhere near as long; a longer text is cut here and then only finds values longer
// than the cut, so it finds what it would have found whole (nothing), and a pasted page of text
// can never make the database refuse the pattern as too complex.
inline constexpr qsizetype maxSearchLength = 4000;

// The text folded as fold_case() folds it in SQL.
QString foldCase(const QString& text);
// `expression` folded, in SQL.
QString foldedSql(const QString& expression);

// LIKE patterns for foldedLike(): the text folded and cut to maxSearchLength, with `\`, `%`
// and `_` matching literally.
QString likeEscape(const QString& text);
// The text escaped as likeEscape() does and cut to maxSearchLength, not folded: what the SQL
// function like_arg() gives.
QString likeBounded(const QString& text);
QString likeContains(const QString& text); // %text%
QString likePrefix(const QString& text);   // text%
// "<expression folded> LIKE ? ESCAPE '\'", for a pattern of likeContains() or likePrefix().
QString foldedLike(const QString& expression);
// The same match for a search that reads a long table row by row: when the text is plain ASCII,
// the engine's own LIKE, which ignores the case of A to Z, finds the same rows without folding
// every row (several times faster); any other text goes through foldedLike(). The one
// difference: the few letters outside A to Z that fold into it (the Kelvin sign, the long s)
// are not taken for their ASCII forms.
QString foldedLikeScan(const QString& expression, const QString& text);
// A pattern for foldedLike() and foldedLikeScan() that matches the whole value.
QString likeWhole(const QString& text);

// "<expression folded> = ?", for a key typed in any case: bind foldCase(text). An index on
// fold_case(column) serves it.
QString foldedEquals(const QString& expression);

// A prefix match that an index on fold_case(column) serves, where a LIKE could not:
// foldedPrefixRange("r.RoomID") with the two values of prefixRange(text).
QString foldedPrefixRange(const QString& expression);
QVariantList prefixRange(const QString& text);

} // namespace db
