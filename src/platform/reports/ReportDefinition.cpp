/*
 * Turns the text of a report definition into a checked ReportDefinition, or throws an Error that
 * names the file and, where one entry is to blame, its line. Loading reads and decodes the file,
 * then parsing splits the text into entries and builds the definition from them. The build takes
 * the sections in a fixed order, because the source refers to parameters and the totals refer to
 * columns by index. No query is run here, so a field name is not checked against the data.
 */
#include "ReportDefinition.h"

#include "ReportError.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace reports {

namespace {

// One `Key = value` entry with the line it started on (continuation lines already joined).
struct Entry {
    // Lower case because build compares it exactly with lower-case section names; the key keeps
    // its spelling for error messages and is compared without regard to case.
    QString section; // lower case
    QString key;     // as written
    QString value;
    int line = 0;
    bool continued = false;
};

// Names that a [Parameters] entry may not take in any case: build refuses `page` as well as
// `Page`.
const QStringList BuiltinNames = {"Title", "RunDate", "RunDateTime", "Page", "Pages"};

// Keeps nothing but the file name for error messages. Entries and results pass through arguments
// and return values, so the methods depend on each other only through the definition being filled.
class Parser {
public:
    Parser(const QString& fileName) : m_fileName(fileName) {}

    // Line numbers start at 1, and 0 means that no single line is to blame, as with a missing
    // section. Since this never returns, callers such as yesNo and align can end with it instead
    // of a return value, and code after a failed check may rely on that check.
    [[noreturn]] void fail(int line, const QString& what) const {
        if (line > 0)
            throw Error(
                QStringLiteral("Report file %1, line %2: %3").arg(m_fileName).arg(line).arg(what));
        throw Error(QStringLiteral("Report file %1: %2").arg(m_fileName, what));
    }

    // Cuts the text into entries in file order. Section names are checked here, while keys and
    // values are left for build, which knows what each section takes.
    QList<Entry> split(const QString& text) const {
        static const QStringList sections = {"report", "header",  "footer", "parameters",
                                             "source", "columns", "groups", "totals"};
        QList<Entry> entries;
        QString section;
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            QString raw = lines[i];
            if (raw.endsWith(u'\r'))
                raw.chop(1);
            const QString line = raw.trimmed();
            const int number = i + 1;
            // This comes before the indentation test, so blank lines and comments inside a long
            // SELECT do not end it. It also means that a continuation line starting with `#` or
            // `;` is dropped from the value.
            if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
                continue;
            if (!raw.isEmpty() && raw[0].isSpace()) {
                // An indented line carries on the entry above it (long SQL, long texts).
                if (entries.isEmpty() || entries.last().section != section || section.isEmpty())
                    fail(number, QStringLiteral("an indented line continues nothing"));
                // The line break is kept for the SQL of a Select; a Title, a header or footer text
                // and a Call turn it into a space later.
                entries.last().value += u'\n' + line;
                entries.last().continued = true;
                continue;
            }
            if (line.startsWith(u'[')) {
                if (!line.endsWith(u']'))
                    fail(number, QStringLiteral("a section name must end with \"]\""));
                // `[ Source ]` becomes `source`, the spelling that the list above and build use.
                section = line.mid(1, line.size() - 2).trimmed().toLower();
                if (!sections.contains(section))
                    fail(number, QStringLiteral("unknown section [%1]")
                                     .arg(line.mid(1, line.size() - 2).trimmed()));
                continue;
            }
            // The first `=` ends the key, so a value may hold more of them: `Select = SELECT a
            // FROM t WHERE b = 1` has the key `Select` and everything after the first `=` as its
            // value. Position 0 would mean an empty key and is refused like a missing sign.
            const qsizetype eq = line.indexOf(u'=');
            if (eq <= 0)
                fail(number, QStringLiteral("expected \"Key = value\", found \"%1\"").arg(line));
            if (section.isEmpty())
                fail(number, QStringLiteral("an entry before the first [section]"));
            // The number is that of the entry's first line, so an error found deep in a long
            // SELECT is reported at the line where the entry starts.
            entries.append(
                {section, line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), number, false});
        }
        return entries;
    }

    // `a | b | rest`: at most `count` fields, the last one taking the rest of the text.
    QStringList fields(const Entry& e, int minimum, int count) const {
        QStringList parts;
        QString rest = e.value;
        // Stops one short of `count` so that the last field keeps any further bars: with a count
        // of 3, `a | b | c | d` gives `a`, `b` and `c | d`. The list can be shorter than `count`,
        // so callers test its size or use value() for optional fields.
        while (parts.size() < count - 1) {
            const qsizetype bar = rest.indexOf(u'|');
            if (bar < 0)
                break;
            parts << rest.left(bar).trimmed();
            rest = rest.mid(bar + 1);
        }
        parts << rest.trimmed();
        // Counts fields, not their content: `a |` has two fields, the second one empty. A caller
        // that needs text in a field has to check that itself.
        if (parts.size() < minimum)
            fail(e.line,
                 QStringLiteral("%1 needs %2 fields separated by \"|\"").arg(e.key).arg(minimum));
        return parts;
    }

    bool yesNo(const Entry& e) const {
        if (e.value.compare(u"yes", Qt::CaseInsensitive) == 0)
            return true;
        if (e.value.compare(u"no", Qt::CaseInsensitive) == 0)
            return false;
        fail(e.line, QStringLiteral("%1 must be Yes or No").arg(e.key));
    }

    Align align(const Entry& e, const QString& v) const {
        if (v.compare(u"left", Qt::CaseInsensitive) == 0)
            return Align::Left;
        if (v.compare(u"center", Qt::CaseInsensitive) == 0 ||
            v.compare(u"centre", Qt::CaseInsensitive) == 0)
            return Align::Center;
        if (v.compare(u"right", Qt::CaseInsensitive) == 0)
            return Align::Right;
        fail(e.line, QStringLiteral("unknown alignment \"%1\" (Left, Center or Right)").arg(v));
    }

    TextStyle style(const Entry& e, const QString& v) const {
        // The keys must be lower case, because the lookup lowers the text first: `BOLD` finds
        // `bold`. The format table below works the same way.
        static const QHash<QString, TextStyle> styles = {{"normal", TextStyle::Normal},
                                                         {"bold", TextStyle::Bold},
                                                         {"small", TextStyle::Small},
                                                         {"large", TextStyle::Large},
                                                         {"title", TextStyle::Title}};
        const auto it = styles.find(v.toLower());
        if (it == styles.end())
            fail(e.line,
                 QStringLiteral("unknown text style \"%1\" (Normal, Bold, Small, Large or Title)")
                     .arg(v));
        return *it;
    }

    ValueFormat format(const Entry& e, const QString& v) const {
        static const QHash<QString, ValueFormat> formats = {
            {"text", ValueFormat::Text},         {"date", ValueFormat::Date},
            {"datetime", ValueFormat::DateTime}, {"money", ValueFormat::Money},
            {"cents", ValueFormat::Cents},       {"number", ValueFormat::Number}};
        const auto it = formats.find(v.toLower());
        if (it == formats.end())
            fail(e.line, QStringLiteral(
                             "unknown format \"%1\" (Text, Date, DateTime, Money, Cents or Number)")
                             .arg(v));
        return *it;
    }

    TextLine textLine(const Entry& e) const {
        // The text is the third and last field, so it may contain bars itself.
        const QStringList f = fields(e, 3, 3);
        TextLine t;
        t.align = align(e, f[0]);
        t.style = style(e, f[1]);
        t.text = f[2];
        t.text.replace(u'\n', u' ');
        // Any key other than SameLine counts as Text here, so the callers reject unknown keys
        // before calling.
        t.sameLine = e.key.compare(u"SameLine", Qt::CaseInsensitive) == 0;
        return t;
    }

    // Replaces {Name} references to parameter fields by `?` outside SQL string literals.
    void bindSql(const Entry& e, ReportDefinition& def) const {
        QString out;
        const QString& sql = e.value;
        // A null quote means the scan is outside a literal; otherwise it holds the character that
        // will close it. A doubled quote inside a literal closes it and opens it again at once, so
        // the text after it is still copied unchanged.
        QChar quote;
        for (qsizetype i = 0; i < sql.size(); ++i) {
            const QChar c = sql[i];
            if (!quote.isNull()) {
                out += c;
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == u'\'' || c == u'"') {
                quote = c;
                out += c;
            } else if (c == u'?') {
                // A bare `?` would be taken for a placeholder with no entry in sqlParameters, and
                // the values after it would be bound one place off. Inside a literal it is
                // allowed.
                fail(e.line, QStringLiteral("write parameters as {Name}, not \"?\""));
            } else if (c == u'{') {
                const qsizetype close = sql.indexOf(u'}', i);
                if (close < 0)
                    fail(e.line, QStringLiteral("\"{\" without \"}\" in the SELECT"));
                const QString name = sql.mid(i + 1, close - i - 1).trimmed();
                const int p = def.parameterIndex(name);
                if (p < 0)
                    fail(e.line,
                         QStringLiteral("{%1} is not a parameter of this report").arg(name));
                // One index is stored for each `?`, in the order they appear. With From at index 0
                // and To at index 1, `d >= {From} AND d < {To}` becomes `d >= ? AND d < ?` with
                // the list 0, 1; a parameter used twice is listed twice.
                def.source.sqlParameters << p;
                out += u'?';
                // Moves to the closing brace, and the loop's own step then goes past it, so the
                // name is not copied into the SQL.
                i = close;
            } else {
                out += c;
            }
        }
        if (!quote.isNull())
            fail(e.line, QStringLiteral("unterminated quote in the SELECT"));
        def.source.kind = DataSource::Kind::Select;
        def.source.sql = out;
    }

    void call(const Entry& e, ReportDefinition& def) const {
        // The procedure needs the `DB..Name` form, and the argument list is optional. The list
        // runs to the last parenthesis of the value, so a quoted argument may contain parentheses.
        static const QRegularExpression head(
            QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*\.\.[A-Za-z_][A-Za-z0-9_]*)\s*(\((.*)\))?$)"),
            QRegularExpression::DotMatchesEverythingOption);
        // Lets a call run over several lines. A line break inside a quoted argument becomes a
        // space too.
        const QString value = QString(e.value).replace(u'\n', u' ').trimmed();
        const QRegularExpressionMatch m = head.match(value);
        if (!m.hasMatch())
            fail(e.line,
                 QStringLiteral("expected \"DB..sp_Name(arguments)\", found \"%1\"").arg(value));
        def.source.kind = DataSource::Kind::Call;
        def.source.procedure = m.captured(1);
        // `DB..sp_Name` and `DB..sp_Name()` both end here with no arguments. Without this test the
        // empty list would be read below as one empty argument.
        if (!m.hasCaptured(2) || m.captured(3).trimmed().isEmpty())
            return;

        // Arguments: {Name}, a quoted literal ('' or "" doubles a quote), or a bare literal.
        const QString args = m.captured(3);
        // First the text is cut at the commas outside quotes, then each piece is classified. The
        // quotes stay on the pieces so that the second step can tell a literal from a reference:
        // `'{Name}'` is text, `{Name}` a parameter.
        QStringList pieces;
        QString current;
        QChar quote;
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QChar c = args[i];
            if (!quote.isNull()) {
                current += c;
                if (c == quote) {
                    if (i + 1 < args.size() && args[i + 1] == quote) {
                        // Steps over the second quote of a doubled pair, so one is kept and the
                        // literal stays open. `'it''s'` is gathered as `'it's'`, and removing the
                        // outer quotes below leaves `it's`.
                        ++i;
                    } else {
                        quote = QChar();
                    }
                }
            } else if (c == u'\'' || c == u'"') {
                quote = c;
                current += c;
            } else if (c == u',') {
                pieces << current.trimmed();
                current.clear();
            } else {
                current += c;
            }
        }
        if (!quote.isNull())
            fail(e.line, QStringLiteral("unterminated quote in the call"));
        // The last argument has no comma after it and is added here. An empty place counts as an
        // argument: `(a, )` gives `a` and an empty literal.
        pieces << current.trimmed();

        for (const QString& piece : pieces) {
            CallArgument a;
            if (piece.startsWith(u'{') && piece.endsWith(u'}')) {
                const QString name = piece.mid(1, piece.size() - 2).trimmed();
                a.parameter = def.parameterIndex(name);
                // The index is looked up now, so the definition's parameters must already be
                // complete. A literal keeps the default of -1, which is why an unknown name cannot
                // be let through.
                if (a.parameter < 0)
                    fail(e.line,
                         QStringLiteral("{%1} is not a parameter of this report").arg(name));
            } else if (piece.size() >= 2 && (piece[0] == u'\'' || piece[0] == u'"') &&
                       piece.back() == piece[0]) {
                a.literal = piece.mid(1, piece.size() - 2);
                a.literal.replace(QString(2, piece[0]), QString(piece[0]));
            } else if (piece.contains(u'{') || piece.contains(u'}') || piece.contains(u'\'') ||
                       piece.contains(u'"')) {
                // Reached by pieces that mix forms, such as `x{Name}` or `a'b'`. Passing them on
                // as bare text would send the braces or quotes to the procedure.
                fail(e.line, QStringLiteral("malformed argument \"%1\"").arg(piece));
            } else {
                a.literal = piece;
            }
            def.source.arguments << a;
        }
    }

    // `field | Ascending` or `field | Descending`: the field goes into the SQL as a name, so only
    // a plain one is taken.
    void readKey(const Entry& e, ReportDefinition& def) const {
        static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        const QStringList f = fields(e, 1, 2);
        if (!plainName.match(f[0]).hasMatch())
            fail(e.line, QStringLiteral("a Key names a field of the rows, not \"%1\"").arg(f[0]));
        // Ascending unless the second field says otherwise. The field may be left out with its
        // bar, but `Name |` has an empty order and is refused.
        DataSource::Key key{f[0], false};
        if (f.size() > 1 && f[1].compare(u"descending", Qt::CaseInsensitive) == 0)
            key.descending = true;
        else if (f.size() > 1 && f[1].compare(u"ascending", Qt::CaseInsensitive) != 0)
            fail(e.line, QStringLiteral("a Key's order must be Ascending or Descending"));
        def.source.keys << key;
    }

    ReportDefinition build(const QList<Entry>& entries) const {
        ReportDefinition def;
        bool hasHeader = false;
        bool hasFooter = false;
        // Points into `entries`, which outlives this call, and serves both to refuse a second
        // source and to name the line of the first.
        const Entry* sourceEntry = nullptr;

        // Each call goes through all the entries and handles those of one section in file order.
        // The sections may therefore stand in any order in the file, or be split in two; what
        // counts is the order of the calls below.
        auto inSection = [&](const char* name, auto&& handle) {
            for (const Entry& e : entries)
                if (e.section == QLatin1String(name))
                    handle(e);
        };
        auto is = [](const Entry& e, const char* key) {
            return e.key.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
        };
        auto unknown = [&](const Entry& e) {
            fail(e.line, QStringLiteral("unknown entry \"%1\" in [%2]").arg(e.key, e.section));
        };

        // An entry given twice is not an error in this section: the later value replaces the
        // earlier one.
        inSection("report", [&](const Entry& e) {
            if (is(e, "Title")) {
                def.title = QString(e.value).replace(u'\n', u' ');
            } else if (is(e, "PageSize")) {
                static const QHash<QString, QPageSize::PageSizeId> sizes = {
                    {"a4", QPageSize::A4},
                    {"letter", QPageSize::Letter},
                    {"legal", QPageSize::Legal}};
                const auto it = sizes.find(e.value.toLower());
                if (it == sizes.end())
                    fail(e.line, QStringLiteral("unknown page size \"%1\" (A4, Letter or Legal)")
                                     .arg(e.value));
                def.pageSize = *it;
            } else if (is(e, "Orientation")) {
                if (e.value.compare(u"portrait", Qt::CaseInsensitive) == 0)
                    def.orientation = QPageLayout::Portrait;
                else if (e.value.compare(u"landscape", Qt::CaseInsensitive) == 0)
                    def.orientation = QPageLayout::Landscape;
                else
                    fail(e.line, QStringLiteral("Orientation must be Portrait or Landscape"));
            } else if (is(e, "Font")) {
                def.fontFamily = e.value;
            } else if (is(e, "FontSize")) {
                bool ok = false;
                def.fontSize = e.value.toInt(&ok);
                // toInt leaves 0 on text that is not a whole number, so `ok` and the range are
                // checked together; 6 and 16 themselves are accepted.
                if (!ok || def.fontSize < 6 || def.fontSize > 16)
                    fail(e.line, QStringLiteral("FontSize must be a whole number from 6 to 16"));
            } else if (is(e, "EmptyText")) {
                def.emptyText = e.value;
            } else if (is(e, "GrandTotal")) {
                def.grandTotalLabel = e.value;
            } else if (is(e, "GroupTotals")) {
                def.groupTotals = yesNo(e);
            } else if (is(e, "SortGroups")) {
                def.sortGroups = yesNo(e);
            } else {
                unknown(e);
            }
        });
        // An entry with an empty value ends here as well as a missing one.
        if (def.title.isEmpty())
            fail(0, QStringLiteral("the [Report] section has no Title"));

        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        // Must run before the source section, where {Name} references become indexes into this
        // list. That holds even when [Source] stands first in the file.
        inSection("parameters", [&](const Entry& e) {
            if (!is(e, "Param"))
                unknown(e);
            const QStringList f = fields(e, 2, 3);
            ParameterField p;
            p.name = f[0];
            if (!identifier.match(p.name).hasMatch())
                fail(e.line, QStringLiteral("\"%1\" is not a valid parameter name").arg(p.name));
            // Lookups ignore case, so `From` and `from` count as the same parameter. The new one
            // is added only at the end, so it cannot match itself.
            if (def.parameterIndex(p.name) >= 0)
                fail(e.line, QStringLiteral("parameter %1 is declared twice").arg(p.name));
            for (const QString& builtin : BuiltinNames)
                if (builtin.compare(p.name, Qt::CaseInsensitive) == 0)
                    fail(e.line, QStringLiteral("%1 is a built-in text and cannot be a parameter")
                                     .arg(p.name));
            if (f[1].compare(u"text", Qt::CaseInsensitive) == 0)
                p.type = ParameterType::Text;
            else if (f[1].compare(u"date", Qt::CaseInsensitive) == 0)
                p.type = ParameterType::Date;
            else if (f[1].compare(u"datetime", Qt::CaseInsensitive) == 0)
                p.type = ParameterType::DateTime;
            else
                fail(e.line,
                     QStringLiteral("unknown parameter type \"%1\" (Text, Date or DateTime)")
                         .arg(f[1]));
            // Empty when the third field is missing; the default is not checked against the
            // parameter's type here.
            p.defaultValue = f.value(2);
            def.parameters << p;
        });

        inSection("header", [&](const Entry& e) {
            if (!is(e, "Text") && !is(e, "SameLine"))
                unknown(e);
            def.header << textLine(e);
            hasHeader = true;
        });
        inSection("footer", [&](const Entry& e) {
            if (!is(e, "Text") && !is(e, "SameLine"))
                unknown(e);
            def.footer << textLine(e);
            hasFooter = true;
        });
        // Only the first line can lack one before it. This waits until both sections are read, and
        // TextLine holds no line number, so the error names just the file.
        for (const QList<TextLine>* lines : {&def.header, &def.footer})
            if (!lines->isEmpty() && lines->first().sameLine)
                fail(0, QStringLiteral("a SameLine entry needs a Text entry before it"));

        inSection("source", [&](const Entry& e) {
            // Keys are handled before the test for a second source, so a report may have several
            // of them, placed before or after its Select.
            if (is(e, "Key")) {
                readKey(e, def);
                return;
            }
            if (sourceEntry)
                fail(e.line, QStringLiteral("a report has one data source; the first is on line %1")
                                 .arg(sourceEntry->line));
            sourceEntry = &e;
            if (is(e, "Call"))
                call(e, def);
            else if (is(e, "Select"))
                bindSql(e, def);
            else
                unknown(e);
        });
        if (!sourceEntry)
            fail(0, QStringLiteral("the [Source] section has no Call or Select"));
        // Checked after the whole section, since a Key may stand above the Call or Select that
        // decides the kind.
        if (!def.source.keys.isEmpty() && def.source.kind != DataSource::Kind::Select)
            fail(0, QStringLiteral("a Key orders the rows of a Select; a Call returns its own"));

        inSection("columns", [&](const Entry& e) {
            if (!is(e, "Column"))
                unknown(e);
            const QStringList f = fields(e, 2, 6);
            Column c;
            c.caption = f[0];
            c.field = f[1];
            if (c.field.isEmpty())
                fail(e.line, QStringLiteral("the column \"%1\" names no field").arg(c.caption));
            // An optional field that is missing or empty leaves the default of Column. `Fee |
            // Amount | | | Money` keeps the width of 10, and the rule at the end of this block
            // aligns it right.
            if (f.size() > 2 && !f[2].isEmpty()) {
                bool ok = false;
                c.width = f[2].toDouble(&ok);
                if (!ok || c.width <= 0)
                    fail(e.line,
                         QStringLiteral("the width \"%1\" is not a positive number").arg(f[2]));
            }
            const bool alignGiven = f.size() > 3 && !f[3].isEmpty();
            if (alignGiven)
                c.align = align(e, f[3]);
            if (f.size() > 4 && !f[4].isEmpty())
                c.format = format(e, f[4]);
            if (f.size() > 5 && !f[5].isEmpty()) {
                if (f[5].compare(u"wrap", Qt::CaseInsensitive) != 0)
                    fail(e.line, QStringLiteral("the sixth field of a column can only be Wrap"));
                c.wrap = true;
            }
            // Numbers go to the right only when the file gives no alignment, so an explicit Left
            // stays. This has to follow the format field, which decides whether the column holds
            // numbers.
            if (!alignGiven && (c.format == ValueFormat::Money || c.format == ValueFormat::Cents ||
                                c.format == ValueFormat::Number))
                c.align = Align::Right;
            def.columns << c;
        });
        if (def.columns.isEmpty())
            fail(0, QStringLiteral("the [Columns] section has no Column"));

        inSection("groups", [&](const Entry& e) {
            if (!is(e, "Group"))
                unknown(e);
            const QStringList f = fields(e, 1, 3);
            GroupLevel g;
            g.field = f[0];
            if (!identifier.match(g.field).hasMatch())
                fail(e.line,
                     QStringLiteral("a group is by one field name, not \"%1\"").arg(g.field));
            // `Group = Ward` gives the header `{Ward}` and the footer `Total {Ward}`. The footer's
            // default is built from the finished header, so a header of `Unit {Ward}` leads to
            // `Total Unit {Ward}`, and these two lines must keep their order.
            g.header = f.value(1).isEmpty() ? QStringLiteral("{%1}").arg(g.field) : f[1];
            g.footer = f.value(2).isEmpty() ? QStringLiteral("Total %1").arg(g.header) : f[2];
            def.groups << g;
        });
        // Groups put in order of their keys need every row before the first; rows read in
        // chunks come in the source's order.
        if (!def.source.keys.isEmpty() && !def.groups.isEmpty() && def.sortGroups)
            fail(0, QStringLiteral("a Key reads the rows in the source's order, so its groups need "
                                   "SortGroups = No"));

        // Runs after the columns because a total is stored as an index into them. Reordering or
        // removing columns after this point would move the totals to other columns.
        inSection("totals", [&](const Entry& e) {
            Total t;
            if (is(e, "Sum"))
                t.kind = Total::Kind::Sum;
            else if (is(e, "Count"))
                t.kind = Total::Kind::Count;
            else
                unknown(e);
            // Takes a column's caption or its field name; see columnIndex for which one wins.
            t.column = def.columnIndex(e.value);
            if (t.column < 0)
                fail(e.line, QStringLiteral("no column \"%1\" to total").arg(e.value));
            const ValueFormat f = def.columns[t.column].format;
            // A sum needs a numeric format, while a Count is accepted for a column of any format.
            if (t.kind == Total::Kind::Sum && f != ValueFormat::Money && f != ValueFormat::Cents &&
                f != ValueFormat::Number)
                fail(e.line,
                     QStringLiteral(
                         "the column \"%1\" is not Money, Cents or Number and cannot be summed")
                         .arg(e.value));
            // One total for each column, whatever its kind: a Sum and a Count of the same column
            // are refused.
            for (const Total& other : def.totals)
                if (other.column == t.column)
                    fail(e.line,
                         QStringLiteral("the column \"%1\" already has a total").arg(e.value));
            def.totals << t;
        });

        // The flag records an entry, not the section, so an empty [Header] still gets these
        // default lines. A file that wants none of them needs an entry of its own; `Text = Left |
        // Normal |` with its empty text is enough.
        if (!hasHeader) {
            def.header = {
                {Align::Center, TextStyle::Large, QStringLiteral("{CompanyName}"), false},
                {Align::Center, TextStyle::Normal, QStringLiteral("{CompanyAddress}"), false},
                {Align::Center, TextStyle::Title, QStringLiteral("{Title}"), false}};
        }
        // The second entry has sameLine set, so the page number shares the line with the print
        // time, one at each side.
        if (!hasFooter) {
            def.footer = {
                {Align::Left, TextStyle::Small, QStringLiteral("Printed {RunDateTime}"), false},
                {Align::Right, TextStyle::Small, QStringLiteral("Page {Page} of {Pages}"), true}};
        }
        return def;
    }

private:
    QString m_fileName;
};

} // namespace

// Ignores case and returns -1 when nothing matches. During the build it sees only the parameters
// added so far, which is what the duplicate check relies on.
int ReportDefinition::parameterIndex(const QString& name) const {
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Captions are searched in full before any field, so a later caption wins over an earlier field.
// With the columns `Code | Name` and `Name | FullName`, asking for `Name` gives 1, not 0. Among
// equal captions the first is taken, and -1 means no match.
int ReportDefinition::columnIndex(const QString& captionOrField) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].caption.compare(captionOrField, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].field.compare(captionOrField, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

ReportDefinition ReportDefinition::parse(const QString& text, const QString& fileName) {
    Parser parser(fileName);
    // The entries live until build has returned, so it can hold a pointer to one of them while it
    // works.
    ReportDefinition def = parser.build(parser.split(text));
    // With parse called directly this is whatever name the caller gave, which need not be a file
    // that exists.
    def.path = fileName;
    return def;
}

ReportDefinition ReportDefinition::load(const QString& path) {
    QFile file(path);
    // Tested apart from opening so that a missing file gets its own message; other failures carry
    // the system's reason.
    if (!file.exists())
        throw Error(QStringLiteral("Report file %1 was not found.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("Report file %1 cannot be opened: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder does its work when the result is converted to a QString, so hasError means
    // something only after this line. Keeping the result in an `auto` variable would put the check
    // before the decoding.
    const QString text = utf8(bytes);
    if (utf8.hasError())
        throw Error(QStringLiteral("Report file %1 is not UTF-8 text.").arg(path));
    return parse(text, path);
}

} // namespace reports
