#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace reports {

enum class Align { Left, Center, Right };
enum class TextStyle { Normal, Bold, Small, Large, Title };
enum class ValueFormat { Text, Date, DateTime, Money, Cents, Number };
enum class ParameterType { Text, Date, DateTime };

// One line of the page header or footer. `text` may hold {references} (see README.md).
struct TextLine {
    Align align = Align::Left;
    TextStyle style = TextStyle::Normal;
    QString text;
    bool sameLine = false; // printed on the line of the entry before it
};

struct ParameterField {
    QString name;
    ParameterType type = ParameterType::Text;
    QString defaultValue;
};

struct Column {
    QString caption;
    QString field; // a column of the data source, or a template with {Column} references
    double width = 10;
    Align align = Align::Left;
    ValueFormat format = ValueFormat::Text;
    bool wrap = false;
};

struct GroupLevel {
    QString field;
    QString header; // template with {Column} references, of the group's first row
    QString footer; // label of the group's totals line, same references
};

struct Total {
    enum class Kind { Sum, Count };
    Kind kind = Kind::Sum;
    int column = -1; // index into columns
};

// An argument of a procedure call: a parameter field's value or a literal text.
struct CallArgument {
    int parameter = -1; // index into parameters, or -1 for a literal
    QString literal;
};

struct DataSource {
    enum class Kind { None, Call, Select };
    Kind kind = Kind::None;
    QString procedure;             // Call: `DB..sp_Name`
    QList<CallArgument> arguments; // Call
    QString sql;                   // Select: with `?` where the file had {Name}
    QList<int> sqlParameters;      // Select: the parameter bound to each `?`, in order
    // Select: the fields that order the rows and tell each row apart, outermost first. With
    // them the rows are read in short chunks, each after the last row of the one before, so the
    // first page is laid out before the last row has been read.
    struct Key {
        QString field;
        bool descending = false;
    };
    QList<Key> keys;
};

// A parsed report definition file (*.rpt). It holds no data: render() fetches and lays out.
struct ReportDefinition {
    // Reads and checks a definition. Throws reports::Error naming the file, and the line for a
    // malformed entry.
    static ReportDefinition load(const QString& path);
    // The same from text; `fileName` is used in error descriptions.
    static ReportDefinition parse(const QString& text, const QString& fileName);

    QString path;
    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    int fontSize = 9;
    QString emptyText = QStringLiteral("No records to show.");
    QString grandTotalLabel = QStringLiteral("Grand Total");
    bool groupTotals = true;
    bool sortGroups = true;

    QList<TextLine> header;
    QList<TextLine> footer;
    QList<ParameterField> parameters;
    DataSource source;
    QList<Column> columns;
    QList<GroupLevel> groups;
    QList<Total> totals;

    int parameterIndex(const QString& name) const;
    int columnIndex(const QString& captionOrField) const;
};

} // namespace reports
