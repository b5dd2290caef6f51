#include "TextMatch.h"

namespace db {

namespace {

// The greatest code point: in UTF-8, as SQLite compares text, nothing that starts with a
// prefix and goes on with an ordinary character sorts after the prefix followed by it.
const QString& highestCharacter() {
    static const QString text = QString::fromUcs4(U"\U0010FFFF", 1);
    return text;
}

QString boundedPattern(const QString& text) {
    return likeBounded(foldCase(text));
}

} // namespace

QString likeBounded(const QString& text) {
    if (text.size() <= maxSearchLength)
        return likeEscape(text);
    qsizetype cut = maxSearchLength;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    // One more character of any kind: the cut text then only matches values longer than the
    // bound, as the whole text would.
    return likeEscape(text.left(cut)) + u'_';
}

QString foldCase(const QString& text) {
    return text.toCaseFolded();
}

QString foldedSql(const QString& expression) {
    return QStringLiteral("fold_case(") + expression + u')';
}

QString likeEscape(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

QString likeContains(const QString& text) {
    return u'%' + boundedPattern(text) + u'%';
}

QString likePrefix(const QString& text) {
    return boundedPattern(text) + u'%';
}

QString foldedLike(const QString& expression) {
    return foldedSql(expression) + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

QString foldedLikeScan(const QString& expression, const QString& text) {
    bool escaped = false;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return foldedLike(expression);
        escaped = escaped || c == u'\\' || c == u'%' || c == u'_';
    }
    // Without anything escaped in the pattern, the escape clause changes nothing, and leaving it
    // out spares the engine reading it again on every row.
    return expression +
           (escaped ? QStringLiteral(" LIKE ? ESCAPE '\\'") : QStringLiteral(" LIKE ?"));
}

QString likeWhole(const QString& text) {
    return boundedPattern(text);
}

QString foldedEquals(const QString& expression) {
    return foldedSql(expression) + QStringLiteral(" = ?");
}

QString foldedPrefixRange(const QString& expression) {
    const QString folded = foldedSql(expression);
    return folded + QStringLiteral(" >= ? AND ") + folded + QStringLiteral(" < ?");
}

QVariantList prefixRange(const QString& text) {
    const QString folded = foldCase(text);
    return {folded, folded + highestCharacter()};
}

} // namespace db
