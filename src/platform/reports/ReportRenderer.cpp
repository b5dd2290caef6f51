#include "ReportRenderer.h"

#include "ReportError.h"
#include "ReportValues.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

namespace reports {

namespace {

constexpr qreal Margin = 36;      // half an inch around the page
constexpr qreal CellPadding = 2;  // inside each column, so neighbouring texts never touch
constexpr qreal GroupIndent = 10; // per nested group level
constexpr qreal BlockGap = 4;     // after a group's totals, between header and captions

// A text with {Name} references, resolved once: each piece is a literal or a column of the rows.
struct Template {
    struct Piece {
        QString literal;
        // -1 marks a literal; otherwise the column's index in the recordset, so expanding a row
        // needs no search by name.
        int column = -1;
    };
    QList<Piece> pieces;

    QString expand(const db::Recordset& rows, int row) const {
        QString out;
        for (const Piece& p : pieces)
            out += p.column < 0 ? p.literal : rows.value(row, p.column).toString();
        return out;
    }
};

// Replaces {Name} by lookup(Name); a name the lookup does not know becomes "".
template <typename Lookup> QString expandText(const QString& text, Lookup&& lookup) {
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'{', i);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open);
        if (close < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, open - i);
        out += lookup(text.mid(open + 1, close - open - 1).trimmed());
        i = close + 1;
    }
    return out;
}

struct Totals {
    QList<qint64> sums;    // cents (Money, Cents) or hundredths (Number)
    QList<bool> fractions; // a Number total that met a fraction shows two decimals
    QList<qint64> counts;
    int rows = 0;
};

class Layouter {
public:
    Layouter(ReportDocument& doc, const ReportDefinition& def,
             const QList<ParameterValue>& parameters, const ReportTexts& texts,
             const db::Recordset& rows, const QDateTime& runTime)
        : m_def(def), m_rows(rows), m_doc(doc) {
        for (auto it = texts.begin(); it != texts.end(); ++it)
            m_texts.insert(it.key().toLower(), it.value());
        for (const ParameterValue& p : parameters)
            m_texts.insert(p.name.toLower(), p.display);
        m_texts.insert(QStringLiteral("title"), def.title);
        m_texts.insert(QStringLiteral("rundate"), values::dateText(runTime.date()));
        m_texts.insert(QStringLiteral("rundatetime"),
                       values::dateTimeText(runTime.date(), runTime.time()));

        m_doc.title = def.title;
        m_doc.path = def.path;
        m_doc.pageSize = def.pageSize;
        m_doc.orientation = def.orientation;
        m_doc.fontFamily = def.fontFamily;
        m_doc.fontSize = def.fontSize;
        m_doc.rowCount = int(rows.recordCount());
        for (int s = 0; s < 5; ++s) {
            m_metrics.emplace_back(m_doc.font(TextStyle(s)));
            m_lineHeight[s] = std::ceil(m_metrics[s].height() + 2);
            for (char16_t c = 32; c < 127; ++c)
                m_widestAscii[s] =
                    std::max(m_widestAscii[s], m_metrics[s].horizontalAdvance(QChar(c)));
        }
        m_paper = m_doc.paperSize();
    }

    // Checks the definition against the rows and opens the first page; throws reports::Error when
    // they do not fit.
    void start() {
        prepareColumns();
        prepareGroups();
        m_headerHeight = linesHeight(m_def.header) + BlockGap + lineHeight(TextStyle::Bold) + 2;
        m_footerHeight = linesHeight(m_def.footer) + BlockGap;
        m_bodyTop = Margin + m_headerHeight + 2;
        m_bodyBottom = m_paper.height() - Margin - m_footerHeight;
        if (m_bodyBottom - m_bodyTop < 4 * lineHeight(TextStyle::Normal))
            fail(QStringLiteral("the header and footer leave no room for rows on the page"));

        m_grand = emptyTotals();
        startPage();
    }

    int rowCount() const { return int(m_order.size()); }
    int rowsDone() const { return m_next; }
    bool isFinished() const { return m_finished; }
    // Every row read so far is laid out, and more are to come.
    bool needsRows() const { return m_more && m_next == m_order.size(); }
    void setMoreRows(bool more) { m_more = more; }
    const db::Recordset& rows() const { return m_rows; }

    // Rows read after the first ones, in the order they are laid out.
    void appendRows(const QList<QVariantList>& rows) {
        // Nothing looks back past the last row laid out (its group's labels and totals read
        // that row alone), so the rows before it make room for the new ones.
        for (; m_released < m_next - 1; ++m_released) {
            const int row = m_order[m_released];
            m_rows.releaseRow(row);
            if (row < m_keys.size())
                m_keys[row] = {};
        }
        m_rows.appendRows(rows);
        addRows(int(m_order.size()));
        m_doc.rowCount = int(m_rows.recordCount());
    }

    // Lays out rows until all are in or the deadline has passed (at least one row); the report's
    // end (totals, the last footer, the page count in every page) once the last row is in.
    void advance(const QElapsedTimer& clock, qint64 deadlineMs) {
        if (m_finished)
            return;
        if (m_order.isEmpty() && !m_more) {
            addText(Margin, m_paper.width() - 2 * Margin, m_y, TextStyle::Normal, Align::Left,
                    m_def.emptyText);
            m_y += lineHeight(TextStyle::Normal);
        }
        while (m_next < m_order.size()) {
            layoutRow(m_order[m_next++]);
            if ((m_next & 15) == 0 && clock.elapsed() >= deadlineMs)
                return;
        }
        if (m_more)
            return;
        if (!m_order.isEmpty())
            closeReport();
        finishPage();
        completePageCounts();
        m_finished = true;
    }

    // Ends the report at the rows laid out so far: the pages there are get their footers and
    // their count, as a report of that length would.
    void stopHere() {
        if (m_finished)
            return;
        finishPage();
        completePageCounts();
        m_finished = true;
    }

private:
    [[noreturn]] void fail(const QString& what) const {
        throw Error(QStringLiteral("Report file %1: %2").arg(m_def.path, what));
    }

    qreal lineHeight(TextStyle s) const { return m_lineHeight[int(s)]; }
    const QFontMetricsF& metrics(TextStyle s) const { return m_metrics[size_t(s)]; }

    // Adds up the printed lines, each as high as its tallest entry: heights of 13, then 17 on the
    // same line, then 13 on a new one give 17 + 13 = 30. addLines() moves down by the same rule.
    qreal linesHeight(const QList<TextLine>& lines) const {
        qreal h = 0;
        qreal current = 0;
        for (const TextLine& line : lines) {
            if (!line.sameLine) {
                h += current;
                current = 0;
            }
            current = std::max(current, lineHeight(line.style));
        }
        return h + current;
    }

    int rowColumn(const QString& name) const { return m_rows.columnIndex(name); }

    QString available() const { return m_rows.columns().join(QStringLiteral(", ")); }

    // {Name}: a column of the rows, else a text or parameter of the report.
    Template compile(const QString& text, const QString& where) const {
        Template t;
        qsizetype i = 0;
        while (i < text.size()) {
            const qsizetype open = text.indexOf(u'{', i);
            const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open);
            if (close < 0) {
                t.pieces.append({text.mid(i), -1});
                break;
            }
            if (open > i)
                t.pieces.append({text.mid(i, open - i), -1});
            const QString name = text.mid(open + 1, close - open - 1).trimmed();
            const int column = rowColumn(name);
            if (column >= 0)
                t.pieces.append({QString(), column});
            else if (m_texts.contains(name.toLower()))
                t.pieces.append({m_texts.value(name.toLower()), -1});
            else
                fail(
                    QStringLiteral(
                        "%1 refers to {%2}, which the data source does not return (it returns: %3)")
                        .arg(where, name, available()));
            i = close + 1;
        }
        return t;
    }

    void prepareColumns() {
        m_formatted.resize(m_def.columns.size());
        const qreal width = m_paper.width() - 2 * Margin;
        qreal weights = 0;
        for (const Column& c : m_def.columns)
            weights += c.width;
        qreal x = Margin;
        for (const Column& c : m_def.columns) {
            const qreal w = width * c.width / weights;
            m_colX << x;
            m_colW << w;
            x += w;
            if (c.field.contains(u'{')) {
                m_colField << -1;
                m_colTemplate << compile(c.field,
                                         QStringLiteral("the column \"%1\"").arg(c.caption));
            } else {
                const int column = rowColumn(c.field);
                if (column < 0)
                    fail(QStringLiteral(
                             "the column \"%1\" shows the field %2, which the data source does not "
                             "return (it returns: %3)")
                             .arg(c.caption, c.field, available()));
                m_colField << column;
                m_colTemplate << Template();
            }
        }
    }

    // A group value in comparable form. `number` counts only when `numeric` is set; for a date it
    // holds seconds.
    struct SortKey {
        bool numeric = false;
        double number = 0;
        QString text;
    };

    // Numbers compare as numbers and dates (which lists return month first) as dates, so groups
    // come out in the order a reader expects; everything else as text ignoring case.
    static SortKey keyOf(const QVariant& v) {
        SortKey k;
        k.text = v.toString();
        k.number = k.text.trimmed().toDouble(&k.numeric);
        if (!k.numeric && k.text.size() >= 8 && k.text.size() <= 25 && k.text.front().isDigit()) {
            if (const auto d = values::parseDate(v)) {
                k.numeric = true;
                k.number = double(d->date.toJulianDay()) * 86400.0 +
                           d->time.msecsSinceStartOfDay() / 1000.0;
            }
        }
        return k;
    }

    // Zero means the same group, for the sort here and for the group change in layoutRows(), so
    // "Main" and "MAIN" belong together. A number against a non-number is compared as text.
    static int compareKeys(const SortKey& a, const SortKey& b) {
        if (a.numeric && b.numeric)
            return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
        return a.text.compare(b.text, Qt::CaseInsensitive);
    }

    void prepareGroups() {
        for (const GroupLevel& g : m_def.groups) {
            const int column = rowColumn(g.field);
            if (column < 0)
                fail(QStringLiteral("the group by %1 needs a field the data source does not return "
                                    "(it returns: %2)")
                         .arg(g.field, available()));
            m_groupField << column;
            m_groupHeader << compile(g.header,
                                     QStringLiteral("the group header of %1").arg(g.field));
            m_groupFooter << compile(g.footer,
                                     QStringLiteral("the group total of %1").arg(g.field));
        }
        addRows(0);
        if (m_def.groups.isEmpty() || !m_def.sortGroups)
            return;
        // Groups come out in order of their keys; rows within a group keep the source's order.
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            for (int l = 0; l < m_groupField.size(); ++l) {
                const int c = compareKeys(m_keys[a][l], m_keys[b][l]);
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
    }

    // Rows from `first` on join the layout's order after the rows before them, with their group
    // keys.
    void addRows(int first) {
        const int rowCount = int(m_rows.recordCount());
        m_order.reserve(rowCount);
        for (int i = first; i < rowCount; ++i)
            m_order << i;
        if (m_groupField.isEmpty())
            return;
        m_keys.resize(rowCount);
        for (int i = first; i < rowCount; ++i)
            for (int column : m_groupField)
                m_keys[i] << keyOf(m_rows.value(i, column));
    }

    // --- pages -------------------------------------------------------------------------------

    ReportPage& page() { return *m_target; }

    void startPage() {
        if (!m_doc.pages.isEmpty())
            finishPage();
        m_doc.pages.append(ReportPage());
        m_target = &m_doc.pages.last();
        addPageHeader(int(m_doc.pages.size()) - 1);
        m_y = m_bodyTop;
    }

    // Makes room for `height` below the current line, breaking the page when it does not fit.
    // After a break inside groups, the open groups' headers are repeated so the page reads alone.
    void ensure(qreal height) {
        // At the top of a body a break would gain nothing, so a block that is too tall is placed
        // anyway instead of starting another page. The 0.01 absorbs rounding in m_y.
        if (m_y + height <= m_bodyBottom || m_y <= m_bodyTop + 0.01)
            return;
        startPage();
        // Only groups still in m_openHeaders are repeated. They get no new GroupNode, so the group
        // tree keeps pointing at the page where each began.
        for (int l = 0; l < m_openHeaders.size(); ++l)
            addGroupHeader(l, m_openHeaders[l] + QStringLiteral(" (continued)"));
    }

    void addText(qreal x, qreal width, qreal y, TextStyle style, Align align, const QString& text) {
        const qreal room = width - 2 * CellPadding;
        page().texts.append(
            {QRectF(x + CellPadding, y, std::max<qreal>(room, 0), lineHeight(style)),
             shownText(style, room, text), style, align});
    }

    // The text as it fits the room: cut short with an ellipsis when it is too wide.
    QString shownText(TextStyle style, qreal room, const QString& text) {
        if (room <= 0)
            return QString();
        if (!text.isEmpty() && !fits(style, text, room))
            return metrics(style).elidedText(text, Qt::ElideRight, room);
        return text;
    }

    // True when the text surely fits the room: every character is printable ASCII and even the
    // widest of those would fit as often as the text is long. Saves shaping most short cells.
    bool surelyFits(TextStyle style, const QString& text, qreal room) const {
        // With a widest glyph of 9 points, 20 characters count as 180: that passes in a room of
        // 200 without measuring, while in a room of 150 fits() goes on to measure the text.
        if (text.size() * m_widestAscii[int(style)] > room)
            return false;
        for (QChar c : text)
            if (c.unicode() < 32 || c.unicode() > 126)
                return false;
        return true;
    }

    bool fits(TextStyle style, const QString& text, qreal room) {
        return surelyFits(style, text, room) || advance(style, text) <= room;
    }

    qreal advance(TextStyle style, const QString& text) {
        // Reports repeat the same texts (stations, names, dates) many times over; measure each
        // once.
        auto& cache = m_advance[size_t(style)];
        const auto it = cache.constFind(text);
        if (it != cache.constEnd())
            return *it;
        const qreal w = metrics(style).horizontalAdvance(text);
        // A full cache stops growing but keeps serving what it holds; new texts are then measured
        // each time. This bounds the memory of a report whose texts hardly repeat.
        if (cache.size() < 50000)
            cache.insert(text, w);
        return w;
    }

    void addRule(qreal x1, qreal x2, qreal y, qreal width = 0.5) {
        page().rules.append({QLineF(x1, y, x2, y), width});
    }

    // Does not make room itself: ensure() calls this after a page break, so a call back to
    // ensure() from here could recurse. The caller has to reserve the height.
    void addGroupHeader(int level, const QString& text) {
        const qreal x = Margin + level * GroupIndent;
        addText(x, m_paper.width() - Margin - x, m_y, TextStyle::Bold, Align::Left, text);
        m_y += lineHeight(TextStyle::Bold);
    }

    // Greedy word wrap into lines that fit `room`; a word longer than the room is elided when
    // placed. Line widths add up the words' own widths (each measured once, as words repeat), with
    // a little slack for the kerning between them.
    QStringList wrap(const QString& text, qreal room) {
        const qreal space = advance(TextStyle::Normal, QStringLiteral(" "));
        // Example with a room of 100, so 97 usable, and a space of 3: words 40 and 40 wide make 83
        // and share a line; a third of 30 would make 116 and starts the next one.
        const qreal usable = room * 0.97;
        QStringList lines;
        QString current;
        qreal width = 0;
        // Only spaces separate words, and a run of them counts as one.
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
            const qreal w = advance(TextStyle::Normal, word);
            if (current.isEmpty()) {
                current = word;
                width = w;
            } else if (width + space + w <= usable) {
                current += u' ' + word;
                width += space + w;
            } else {
                lines << current;
                current = word;
                width = w;
            }
        }
        // A text of nothing but spaces still yields one empty line, so callers can rely on a list
        // that is not empty.
        if (!current.isEmpty() || lines.isEmpty())
            lines << current;
        return lines;
    }

    // --- values ------------------------------------------------------------------------------

    QString cellText(int column, int row) {
        const Column& c = m_def.columns[column];
        // A template column is printed as expanded; the column's format is not applied to it.
        if (m_colField[column] < 0)
            return m_colTemplate[column].expand(m_rows, row);
        const QVariant v = m_rows.value(row, m_colField[column]);
        if (v.isNull())
            return QString();
        if (c.format == ValueFormat::Text || c.format == ValueFormat::Number)
            return v.toString().trimmed();
        // Dates and amounts repeat down a report; each distinct value is formatted once.
        if (v.typeId() != QMetaType::QString)
            return formatted(c.format, v);
        // The raw text is enough as a key, because each column has its own cache and a single
        // format.
        auto& cache = m_formatted[column];
        const QString text = v.toString();
        const auto it = cache.constFind(text);
        if (it != cache.constEnd())
            return *it;
        const QString shown = formatted(c.format, v);
        if (cache.size() < 50000)
            cache.insert(text, shown);
        return shown;
    }

    static QString formatted(ValueFormat format, const QVariant& v) {
        const QString text = v.toString();
        switch (format) {
        case ValueFormat::Text:
        case ValueFormat::Number:
            return text.trimmed();
        case ValueFormat::Date:
            if (const auto d = values::parseDate(v))
                return values::dateText(d->date);
            return text;
        case ValueFormat::DateTime:
            if (const auto d = values::parseDate(v))
                return d->hasTime ? values::dateTimeText(d->date, d->time)
                                  : values::dateText(d->date);
            return text;
        case ValueFormat::Money:
            if (const auto m = values::parseMoney(text))
                return values::formatMoney(*m);
            return text;
        case ValueFormat::Cents:
            if (const auto m = values::parseInteger(text))
                return values::formatMoney(*m);
            return text;
        }
        return text;
    }

    void accumulate(Totals& t, int row) const {
        ++t.rows;
        for (int i = 0; i < m_def.totals.size(); ++i) {
            const Total& total = m_def.totals[i];
            const int column = total.column;
            const QVariant v = m_colField[column] >= 0
                                   ? m_rows.value(row, m_colField[column])
                                   : QVariant(m_colTemplate[column].expand(m_rows, row));
            const QString text = v.toString().trimmed();
            if (total.kind == Total::Kind::Count) {
                if (!v.isNull() && !text.isEmpty())
                    ++t.counts[i];
                continue;
            }
            const ValueFormat f = m_def.columns[column].format;
            const auto value =
                f == ValueFormat::Cents ? values::parseInteger(text) : values::parseMoney(text);
            if (!value)
                continue; // empty or unreadable: shown as it is, left out of the sum
            t.sums[i] += *value;
            if (f == ValueFormat::Number && *value % 100 != 0)
                t.fractions[i] = true;
        }
    }

    // The lists get one zero per total of the definition, which lets accumulate() index them
    // directly.
    Totals emptyTotals() const {
        Totals t;
        t.sums.fill(0, m_def.totals.size());
        t.fractions.fill(false, m_def.totals.size());
        t.counts.fill(0, m_def.totals.size());
        return t;
    }

    QString totalText(const Totals& t, int i) const {
        const Total& total = m_def.totals[i];
        if (total.kind == Total::Kind::Count)
            return values::formatInteger(t.counts[i]);
        if (m_def.columns[total.column].format == ValueFormat::Number) {
            if (t.fractions[i])
                return values::formatMoney(t.sums[i]);
            // The division is exact: with the flag unset, each value added was a multiple of 100.
            return values::formatInteger(t.sums[i] / 100);
        }
        return values::formatMoney(t.sums[i]);
    }

    // A totals line: the label left of the first totalled column (or on a line of its own when
    // that column is the first), the totals under their columns.
    void addTotalsLine(const QString& label, const Totals& t, int level, bool columnRules = true) {
        int first = int(m_def.columns.size());
        for (const Total& total : m_def.totals)
            first = std::min(first, total.column);
        const qreal labelX = Margin + std::max(level, 0) * GroupIndent;
        const qreal labelWidth = m_colX[first] - labelX;
        const bool ownLine = labelWidth < 60;
        const qreal h = lineHeight(TextStyle::Bold);
        ensure(ownLine ? 2 * h : h);
        for (const Total& total : columnRules ? m_def.totals : QList<Total>())
            addRule(m_colX[total.column] + CellPadding,
                    m_colX[total.column] + m_colW[total.column] - CellPadding, m_y);
        if (ownLine) {
            addText(labelX, m_paper.width() - Margin - labelX, m_y, TextStyle::Bold, Align::Left,
                    label);
            m_y += h;
        } else {
            addText(labelX, labelWidth, m_y, TextStyle::Bold, Align::Left, label);
        }
        for (int i = 0; i < m_def.totals.size(); ++i) {
            const int column = m_def.totals[i].column;
            addText(m_colX[column], m_colW[column], m_y, TextStyle::Bold,
                    m_def.columns[column].align, totalText(t, i));
        }
        m_y += h;
    }

    // --- rows --------------------------------------------------------------------------------

    void addRow(int row) {
        const int columns = int(m_def.columns.size());
        const qreal lh = lineHeight(TextStyle::Normal);
        QList<QStringList> cells(columns);
        int lines = 1;
        for (int c = 0; c < columns; ++c) {
            const QString text = cellText(c, row);
            const qreal room = m_colW[c] - 2 * CellPadding;
            if (m_def.columns[c].wrap && !fits(TextStyle::Normal, text, room)) {
                cells[c] = wrap(text, room);
                lines = std::max(lines, int(cells[c].size()));
            } else {
                cells[c] = QStringList{text};
            }
        }
        // A row never runs past one page: lines beyond it are dropped (the last one elided).
        const int maxLines = std::max(1, int((m_bodyBottom - m_bodyTop) / lh) - 2);
        lines = std::min(lines, maxLines);
        ensure(lines * lh);
        for (int c = 0; c < columns; ++c)
            for (int l = 0; l < std::min(lines, int(cells[c].size())); ++l)
                addText(m_colX[c], m_colW[c], m_y + l * lh, TextStyle::Normal,
                        m_def.columns[c].align, cells[c][l]);
        m_y += lines * lh;
    }

    void closeGroups(int fromLevel) {
        // Goes from the innermost level outwards, so a group's totals stand above those of the
        // group around it. The footer is expanded with the last row printed, because the row about
        // to come already belongs to the next group.
        for (int l = int(m_openHeaders.size()) - 1; l >= fromLevel; --l) {
            if (m_def.groupTotals && !m_def.totals.isEmpty())
                addTotalsLine(m_groupFooter[l].expand(m_rows, m_groupLastRow), m_groupTotals[l], l);
            m_y += BlockGap;
            // Removed only after the totals line, so that a page break before that line still
            // repeats this group's header.
            m_openHeaders.removeLast();
            m_groupTotals.removeLast();
        }
    }

    void openGroups(int fromLevel, int row) {
        const int levels = int(m_def.groups.size());
        // Keep the headers with at least the group's first row.
        ensure((levels - fromLevel) * lineHeight(TextStyle::Bold) + lineHeight(TextStyle::Normal));
        // Must follow the ensure() above: a break there changes the page number stored in the
        // nodes and repeats only the enclosing groups, which are still open.
        for (int l = fromLevel; l < levels; ++l) {
            const QString text = m_groupHeader[l].expand(m_rows, row);
            GroupNode node{text, int(m_doc.pages.size()) - 1, {}};
            // Walks down to the list for this level. The enclosing group at each level is the last
            // one added there, and it exists because outer levels are opened first.
            QList<GroupNode>* parent = &m_doc.groups;
            for (int p = 0; p < l; ++p)
                parent = &parent->last().children;
            parent->append(node);
            addGroupHeader(l, text);
            m_openHeaders << text;
            // Pushed together with the header text, so the two lists have one entry for each open
            // group.
            m_groupTotals << emptyTotals();
        }
    }

    void layoutRow(int row) {
        const int levels = int(m_def.groups.size());
        if (levels > 0) {
            int changed = m_previous < 0 ? 0 : levels;
            for (int l = 0; m_previous >= 0 && l < levels; ++l) {
                if (compareKeys(m_keys[row][l], m_keys[m_previous][l]) != 0) {
                    changed = l;
                    break;
                }
            }
            if (changed < levels) {
                closeGroups(changed);
                openGroups(changed, row);
            }
        }
        addRow(row);
        accumulate(m_grand, row);
        for (Totals& t : m_groupTotals)
            accumulate(t, row);
        m_groupLastRow = row;
        m_previous = row;
    }

    void closeReport() {
        closeGroups(0);
        if (!m_def.totals.isEmpty()) {
            ensure(lineHeight(TextStyle::Bold) + BlockGap);
            addRule(Margin, m_paper.width() - Margin, m_y, 0.8);
            m_y += 2;
            addTotalsLine(m_def.grandTotalLabel, m_grand, 0, false);
        }
    }

    // A header or footer line that shows the number of pages is laid out with the count known so
    // far and completed once the report is; everything else on a page is final when it is left.
    struct PagesText {
        int page;
        qsizetype item;
        QString text;
    };

    QString expandLine(const QString& text, int pageIndex, bool* usesPages) {
        const int pages = int(m_doc.pages.size());
        auto lookup = [&](const QString& name) -> QString {
            if (name.compare(u"Page", Qt::CaseInsensitive) == 0)
                return QString::number(pageIndex + 1);
            if (name.compare(u"Pages", Qt::CaseInsensitive) == 0) {
                if (usesPages)
                    *usesPages = true;
                return QString::number(pages);
            }
            return m_texts.value(name.toLower());
        };
        return expandText(text, lookup);
    }

    void addLines(const QList<TextLine>& lines, qreal y, int pageIndex) {
        qreal current = 0;
        for (const TextLine& line : lines) {
            if (!line.sameLine) {
                y += current;
                current = 0;
            }
            current = std::max(current, lineHeight(line.style));
            bool usesPages = false;
            const QString text = expandLine(line.text, pageIndex, &usesPages);
            if (usesPages)
                m_pagesTexts.append({pageIndex, page().texts.size(), line.text});
            addText(Margin, m_paper.width() - 2 * Margin, y, line.style, line.align, text);
        }
    }

    void addPageHeader(int pageIndex) {
        const qreal right = m_paper.width() - Margin;
        addLines(m_def.header, Margin, pageIndex);
        const qreal captionsY = Margin + linesHeight(m_def.header) + BlockGap;
        addRule(Margin, right, captionsY - 1, 0.8);
        for (int c = 0; c < m_def.columns.size(); ++c)
            addText(m_colX[c], m_colW[c], captionsY, TextStyle::Bold, m_def.columns[c].align,
                    m_def.columns[c].caption);
        addRule(Margin, right, captionsY + lineHeight(TextStyle::Bold) + 1, 0.5);
    }

    void finishPage() {
        const qreal right = m_paper.width() - Margin;
        const qreal footerY = m_paper.height() - Margin - linesHeight(m_def.footer);
        addRule(Margin, right, footerY - 2, 0.5);
        addLines(m_def.footer, footerY, int(m_doc.pages.size()) - 1);
        // A finished page takes no more items; the room its lists grew into goes back, which on a
        // long report is a good part of what its pages hold.
        page().texts.squeeze();
        page().rules.squeeze();
    }

    void completePageCounts() {
        for (const PagesText& p : m_pagesTexts)
            expandPagesText(p);
        m_pagesTexts.clear();
    }

public:
    // A page shown while the layout goes on tells the pages there are so far.
    void refreshPageCount(int page) {
        auto it = std::lower_bound(m_pagesTexts.cbegin(), m_pagesTexts.cend(), page,
                                   [](const PagesText& p, int page) { return p.page < page; });
        for (; it != m_pagesTexts.cend() && it->page == page; ++it)
            expandPagesText(*it);
    }

private:
    void expandPagesText(const PagesText& p) {
        TextItem& item = m_doc.pages[p.page].texts[p.item];
        item.text = shownText(item.style, item.rect.width(), expandLine(p.text, p.page, nullptr));
    }

    const ReportDefinition& m_def;
    db::Recordset m_rows;
    ReportDocument& m_doc;
    ReportPage* m_target = nullptr;  // the page rows go in
    QHash<QString, QString> m_texts; // lower-case name -> text
    // One entry per TextStyle. A vector is used because QFontMetricsF has no default constructor
    // and the fonts are known only once m_doc is filled.
    std::vector<QFontMetricsF> m_metrics;
    std::array<qreal, 5> m_lineHeight{};
    std::array<qreal, 5> m_widestAscii{};
    std::array<QHash<QString, qreal>, 5> m_advance;
    QSizeF m_paper;
    qreal m_headerHeight = 0, m_footerHeight = 0, m_bodyTop = 0, m_bodyBottom = 0, m_y = 0;

    // These lists, like the two after them, run parallel to the definition's columns.
    QList<qreal> m_colX, m_colW;
    QList<int> m_colField;
    QList<Template> m_colTemplate;
    QList<QHash<QString, QString>> m_formatted; // per column: raw text -> shown text
    // One entry per group level, outermost first.
    QList<int> m_groupField;
    QList<Template> m_groupHeader, m_groupFooter;
    // Row indexes in the order they are printed.
    QList<int> m_order;
    QList<QList<SortKey>> m_keys; // per row: its group keys

    QStringList m_openHeaders;
    QList<Totals> m_groupTotals;
    Totals m_grand;
    int m_groupLastRow = 0;
    int m_previous = -1;
    int m_next = 0; // in m_order
    bool m_finished = false;
    bool m_more = false; // rows still to be read
    int m_released = 0;  // in m_order: the rows before it have been laid out and freed
    QList<PagesText> m_pagesTexts;
};

} // namespace

db::Recordset fetch(const ReportDefinition& definition, const QList<ParameterValue>& parameters,
                    db::Connection& connection) {
    const DataSource& source = definition.source;
    if (source.kind == DataSource::Kind::Call) {
        QVariantList args;
        // A negative index marks a literal. value() gives an empty argument for an index outside
        // the list, where operator[] would not be allowed.
        for (const CallArgument& a : source.arguments)
            args << (a.parameter >= 0 ? parameters.value(a.parameter).callValue : a.literal);
        return connection.call(source.procedure, args);
    }
    if (source.kind == DataSource::Kind::Select) {
        QVariantList args;
        // One argument per placeholder, in the order of the SQL, so a parameter used twice is
        // bound twice.
        for (int p : source.sqlParameters)
            args << parameters.value(p).sqlValue;
        return connection.open(source.sql, args);
    }
    throw Error(QStringLiteral("Report file %1 has no data source.").arg(definition.path));
}

namespace {

// Reads a Select with Key fields a chunk at a time: each chunk is the source's rows after the
// last row read, in the keys' order, so a row discharged or charged meanwhile neither shifts the
// chunks nor comes twice. The chunks grow from a page or two to a few thousand rows, so the first
// page waits for few rows and the later reads stay few and short.
class ChunkReader {
public:
    ChunkReader(const ReportDefinition& def, const QList<ParameterValue>& parameters,
                std::function<db::Connection&()> connection)
        : m_def(def), m_connection(std::move(connection)) {
        for (int p : def.source.sqlParameters)
            m_params << parameters.value(p).sqlValue;
        QStringList order;
        for (const DataSource::Key& k : def.source.keys)
            order << k.field + (k.descending ? QStringLiteral(" DESC") : QString());
        m_order = QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
        m_after = afterCondition(0);
    }

    bool atEnd() const { return m_atEnd; }

    db::Recordset next(const db::Recordset& sofar) {
        QString sql = QStringLiteral("SELECT * FROM (") + m_def.source.sql +
                      QStringLiteral(") AS report_rows");
        QVariantList params = m_params;
        if (sofar.recordCount() > 0) {
            sql += QStringLiteral(" WHERE ") + m_after;
            const int last = int(sofar.recordCount()) - 1;
            for (int k = 0; k < m_def.source.keys.size(); ++k) {
                const DataSource::Key& key = m_def.source.keys[k];
                const QVariant v = sofar.value(last, sofar.columnIndex(key.field));
                if (v.isNull())
                    throw Error(
                        QStringLiteral("Report file %1: the key field %2 is empty in a row, "
                                       "so the rows after it cannot be found")
                            .arg(m_def.path, key.field));
                params << v;
                if (k + 1 < m_def.source.keys.size())
                    params << v;
            }
        }
        sql += m_order + QStringLiteral(" LIMIT %1").arg(m_chunk);
        db::Recordset rows = m_connection().open(sql, params);
        m_atEnd = rows.recordCount() < m_chunk;
        m_chunk = std::min(m_chunk * 4, LargestChunk);
        if (sofar.recordCount() == 0)
            for (const DataSource::Key& key : m_def.source.keys)
                if (rows.columnIndex(key.field) < 0)
                    throw Error(
                        QStringLiteral("Report file %1: the key field %2 is not one the "
                                       "data source returns (it returns: %3)")
                            .arg(m_def.path, key.field, rows.columns().join(QStringLiteral(", "))));
        return rows;
    }

private:
    static constexpr int FirstChunk = 200;
    static constexpr int LargestChunk = 12800;

    // The rows after the last one read: past it on the first key, or equal on it and past it on
    // the rest. Written with the first key's range outside the OR, so an index on the keys still
    // reads the chunk as one range in order.
    QString afterCondition(int k) const {
        const DataSource::Key& key = m_def.source.keys[k];
        const QString past = key.descending ? QStringLiteral("<") : QStringLiteral(">");
        if (k + 1 == m_def.source.keys.size())
            return QStringLiteral("%1 %2 ?").arg(key.field, past);
        return QStringLiteral("%1 %2= ? AND (%1 %2 ? OR (%3))")
            .arg(key.field, past, afterCondition(k + 1));
    }

    const ReportDefinition& m_def;
    std::function<db::Connection&()> m_connection;
    QVariantList m_params;
    QString m_order, m_after;
    int m_chunk = FirstChunk;
    bool m_atEnd = false;
};

} // namespace

struct ReportLayout::State {
    ReportDocument document;
    ReportDefinition definition;
    std::unique_ptr<Layouter> layouter;
    std::unique_ptr<ChunkReader> reader;
    QString failure;
    bool stopped = false;
};

ReportLayout::ReportLayout(const ReportDefinition& definition,
                           const QList<ParameterValue>& parameters, const ReportTexts& texts,
                           const db::Recordset& rows, const QDateTime& runTime)
    : m_state(std::make_unique<State>()) {
    m_state->definition = definition;
    m_state->layouter = std::make_unique<Layouter>(m_state->document, m_state->definition,
                                                   parameters, texts, rows, runTime);
    m_state->layouter->start();
}

ReportLayout::ReportLayout(const ReportDefinition& definition,
                           const QList<ParameterValue>& parameters, const ReportTexts& texts,
                           std::function<db::Connection&()> connection, const QDateTime& runTime)
    : m_state(std::make_unique<State>()) {
    m_state->definition = definition;
    if (definition.source.keys.isEmpty()) {
        m_state->layouter =
            std::make_unique<Layouter>(m_state->document, m_state->definition, parameters, texts,
                                       fetch(definition, parameters, connection()), runTime);
    } else {
        m_state->reader =
            std::make_unique<ChunkReader>(m_state->definition, parameters, std::move(connection));
        m_state->layouter =
            std::make_unique<Layouter>(m_state->document, m_state->definition, parameters, texts,
                                       m_state->reader->next(db::Recordset()), runTime);
        m_state->layouter->setMoreRows(!m_state->reader->atEnd());
    }
    m_state->layouter->start();
}

ReportLayout::ReportLayout(ReportDocument document) : m_state(std::make_unique<State>()) {
    m_state->document = std::move(document);
}

ReportLayout::~ReportLayout() = default;

bool ReportLayout::advance(int budgetMs) {
    if (!m_state->layouter)
        return true;
    QElapsedTimer clock;
    clock.start();
    Layouter& layouter = *m_state->layouter;
    layouter.advance(clock, budgetMs);
    // Each slice reads at least the chunk it has run out of, so a slice always moves on.
    bool read = false;
    while (layouter.needsRows() && (!read || clock.elapsed() < budgetMs)) {
        read = true;
        try {
            const db::Recordset chunk = m_state->reader->next(layouter.rows());
            layouter.setMoreRows(!m_state->reader->atEnd());
            layouter.appendRows(chunk.rows());
        } catch (const db::Error& e) {
            // The pages so far stay readable; the report says where and why it ends.
            m_state->failure = e.description();
            stop();
            return true;
        }
        layouter.advance(clock, budgetMs);
    }
    if (layouter.isFinished()) {
        // The rows and the layout's caches go as soon as they are done with.
        m_state->layouter.reset();
        m_state->reader.reset();
    }
    return isFinished();
}

void ReportLayout::finish() {
    while (!advance(1000)) {
    }
}

void ReportLayout::stop() {
    if (!m_state->layouter)
        return;
    m_state->layouter->stopHere();
    m_state->layouter.reset();
    m_state->reader.reset();
    m_state->stopped = true;
}

bool ReportLayout::isFinished() const {
    return !m_state->layouter;
}

bool ReportLayout::isStopped() const {
    return m_state->stopped;
}

int ReportLayout::progress() const {
    if (!m_state->layouter)
        return 100;
    if (m_state->reader)
        return -1;
    const int rows = m_state->layouter->rowCount();
    return rows > 0 ? int(qint64(m_state->layouter->rowsDone()) * 100 / rows) : 0;
}

void ReportLayout::refreshPageCount(int page) {
    if (m_state->layouter && page >= 0 && page < m_state->document.pageCount())
        m_state->layouter->refreshPageCount(page);
}

const ReportDocument& ReportLayout::document() const {
    return m_state->document;
}

QString ReportLayout::failure() const {
    return m_state->failure;
}

ReportDocument ReportLayout::takeDocument() {
    finish();
    if (!m_state->failure.isEmpty())
        throw db::Error(m_state->failure);
    return std::move(m_state->document);
}

ReportDocument layout(const ReportDefinition& definition, const QList<ParameterValue>& parameters,
                      const ReportTexts& texts, const db::Recordset& rows,
                      const QDateTime& runTime) {
    return ReportLayout(definition, parameters, texts, rows, runTime).takeDocument();
}

ReportDocument render(const ReportDefinition& definition, const QVariantList& values,
                      const ReportTexts& texts, db::Connection& connection) {
    const QList<ParameterValue> parameters = bindParameters(definition, values);
    return ReportLayout(definition, parameters, texts,
                        [&connection]() -> db::Connection& { return connection; })
        .takeDocument();
}

ReportDocument render(const ReportDefinition& definition, const QStringList& values,
                      const ReportTexts& texts, db::Connection& connection) {
    QVariantList list;
    for (const QString& v : values)
        list << v;
    return render(definition, list, texts, connection);
}

} // namespace reports
