#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace db {

// Every database failure, whether from the driver or from a procedure's own checks, arrives as
// this one exception carrying the description the user is shown.
//
// It also carries where it came from, for the log alone: the procedures it passed through
// (innermost first) and the first line of the statement that failed. The connection adds them as
// the error passes up. Never an argument: those may be passwords or access codes, and the
// statements bind every value, so their text holds none.
class Error : public std::runtime_error {
public:
    enum class Kind {
        Failed,
        Busy, // another connection held a lock for longer than this one would wait
    };
    explicit Error(const QString& description, Kind kind = Kind::Failed, QString context = {})
        : std::runtime_error(description.toStdString()), m_description(description), m_kind(kind),
          m_context(std::move(context)) {}
    Error(const QString& description, QString context)
        : Error(description, Kind::Failed, std::move(context)) {}
    const QString& description() const noexcept { return m_description; }
    bool busy() const noexcept { return m_kind == Kind::Busy; }

    // "in CORVALE..sp_Inner from CORVALE..sp_Outer, at "UPDATE CORVALE..tbCoRoom SET ...""; empty
    // when nothing is known. A context given at construction (an error rethrown under another
    // description) comes last.
    QString context() const {
        QStringList parts;
        if (!m_procedures.isEmpty())
            parts.append(QStringLiteral("in ") + m_procedures.join(QStringLiteral(" from ")));
        if (!m_statement.isEmpty())
            parts.append(QStringLiteral("at \"") + m_statement + u'"');
        if (!m_context.isEmpty())
            parts.append(m_context);
        return parts.join(QStringLiteral(", "));
    }

    void addProcedure(const QString& name) { m_procedures.append(name); }
    // Keeps the innermost statement: the one that failed, not a caller's.
    void setStatement(const QString& sql) {
        if (m_statement.isEmpty())
            m_statement = firstLine(sql);
    }

private:
    static QString firstLine(const QString& sql) {
        constexpr qsizetype longest = 160;
        for (const QStringView line : QStringView(sql).split(u'\n')) {
            const QStringView trimmed = line.trimmed();
            if (!trimmed.isEmpty())
                return trimmed.size() > longest
                           ? trimmed.left(longest).toString() + QStringLiteral("...")
                           : trimmed.toString();
        }
        return {};
    }

    QString m_description;
    Kind m_kind;
    QString m_context;
    QStringList m_procedures;
    QString m_statement;
};

} // namespace db
