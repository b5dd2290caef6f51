#pragma once

#include "ReportDefinition.h"
#include "ReportDocument.h"
#include "ReportParameters.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace reports {

// Texts the caller gives a report by name, e.g. {"CompanyName", ...}, {"CompanyAddress", ...};
// a definition shows them through {CompanyName} references.
using ReportTexts = QMap<QString, QString>;

// A report being laid out a slice at a time, so that its first pages can be shown while the rest
// is still to come. Pages before the last are final as soon as the next one has started, except
// for the number of pages they show, which is completed when the last row is in.
class ReportLayout {
public:
    // Checks the definition against the rows (throws reports::Error when they do not fit) and
    // opens the first page; no row is laid out yet.
    ReportLayout(const ReportDefinition& definition, const QList<ParameterValue>& parameters,
                 const ReportTexts& texts, const db::Recordset& rows,
                 const QDateTime& runTime = QDateTime::currentDateTime());
    // Runs the definition's data source on the connection and opens the first page. A source
    // with Key fields is read in short chunks as the layout needs them, each chunk a statement
    // of its own, so no read lock is held between slices and the first page comes after the
    // first chunk; `connection` is asked for the connection at each chunk. Throws as fetch()
    // and the constructor above do.
    ReportLayout(const ReportDefinition& definition, const QList<ParameterValue>& parameters,
                 const ReportTexts& texts, std::function<db::Connection&()> connection,
                 const QDateTime& runTime = QDateTime::currentDateTime());
    // A report laid out already.
    explicit ReportLayout(ReportDocument document);
    ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    // Lays out rows for about `budgetMs` milliseconds; true once the whole report is laid out.
    bool advance(int budgetMs);
    void finish();
    // Ends the report at the rows laid out so far, each page with its footer and the count of
    // the pages there are.
    void stop();
    bool isFinished() const;
    bool isStopped() const;
    int progress() const; // percent of the rows laid out; -1 while the rows are still read
    // Why the rows could not be read to the end (the report then ends where they stopped), or
    // empty.
    QString failure() const;
    // Brings the number of pages a page shows (0-based) up to the pages laid out so far; once the
    // layout is done every page shows the final count anyway.
    void refreshPageCount(int page);

    const ReportDocument& document() const;
    // The whole report, laid out to the end first; throws db::Error when its rows could not be
    // read to the end.
    ReportDocument takeDocument();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Fills a definition with its parameter values (see bindParameters for the value-to-field rule),
// runs its data source on the connection and lays it out in pages. Throws reports::Error for a
// definition that does not fit its data, db::Error for a failing data source.
ReportDocument render(const ReportDefinition& definition, const QVariantList& values,
                      const ReportTexts& texts, db::Connection& connection);
ReportDocument render(const ReportDefinition& definition, const QStringList& values,
                      const ReportTexts& texts, db::Connection& connection);

// The two halves of render(), for callers that already have the rows.
db::Recordset fetch(const ReportDefinition& definition, const QList<ParameterValue>& parameters,
                    db::Connection& connection);
ReportDocument layout(const ReportDefinition& definition, const QList<ParameterValue>& parameters,
                      const ReportTexts& texts, const db::Recordset& rows,
                      const QDateTime& runTime = QDateTime::currentDateTime());

} // namespace reports
