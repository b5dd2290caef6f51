#pragma once

#include "ReportDefinition.h"
#include "ReportDocument.h"
#include "ReportParameters.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace reports {

// Texts the caller gives a report by name, e.g. {"CompanyName", ...}, {"CompanyAddress", ...};
// a definition shows them through {CompanyName} references.
using ReportTexts = QMap<QString, QString>;

// Fills a definition with its parameter values (see bindParameters for the value-to-field rule),
// runs its data source on the connection and lays it out in pages. Throws reports::Error for a
// definition that does not fit its data, db::Error for a failing data source.
ReportDocument render(const ReportDefinition& definition, const QVariantList& values, const ReportTexts& texts,
                      db::Connection& connection);
ReportDocument render(const ReportDefinition& definition, const QStringList& values, const ReportTexts& texts,
                      db::Connection& connection);

// The two halves of render(), for callers that already have the rows.
db::Recordset fetch(const ReportDefinition& definition, const QList<ParameterValue>& parameters,
                    db::Connection& connection);
ReportDocument layout(const ReportDefinition& definition, const QList<ParameterValue>& parameters,
                      const ReportTexts& texts, const db::Recordset& rows,
                      const QDateTime& runTime = QDateTime::currentDateTime());

} // namespace reports
