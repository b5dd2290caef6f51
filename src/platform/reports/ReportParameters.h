#pragma once

#include "ReportDefinition.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace reports {

// A parameter field with the value it received (or its default), in the three forms the engine
// needs: bound into a SELECT, passed to a procedure, shown on the page.
struct ParameterValue {
    QString name;
    ParameterType type = ParameterType::Text;
    bool given = false; // false: the caller sent no value for this field and it kept its default
    QVariant sqlValue;  // Text as is; Date as ISO "yyyy-MM-dd"; DateTime as "yyyy-MM-dd HH:mm:ss";
                        // NULL when empty
    QString callValue;  // Text as is; Date "MM/dd/yyyy"; DateTime "MM/dd/yyyy hh:mm:ss AP"; "" when
                        // empty
    QString display;    // Date "MM/dd/yyyy"; DateTime "MM/dd/yyyy hh:mm AP"
};

// Gives the values, in order, to the report's parameter fields: value i goes to field i while
// both exist. Surplus values are ignored; surplus fields keep their defaults. A value is text or a
// QDate/QDateTime. A date that cannot be read throws reports::Error naming the field.
QList<ParameterValue> bindParameters(const ReportDefinition& definition, const QVariantList& values,
                                     const QDate& today = QDate::currentDate());

} // namespace reports
