#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QComboBox;

namespace shell {

// The 24 hours a shift can start or stop at, from 6 in the morning to 5 the next morning, as
// both shift lists show them.
const QStringList& shiftHourTexts();

// Fills a shift list with the 24 hours; nothing is selected.
void LoadShiftHours(QComboBox* list);

// The hour text ("10:00PM", "12:00AM" for midnight) at day, minutes and seconds zero; an
// invalid date-time for a text that is not one of the list's hours.
QDateTime shiftDateTime(const QString& hourText, const QDate& day);

// The empty date-time a shift end holds until an hour is chosen for it.
QDateTime zeroDateTime();

// A shift end as the charges report takes it: "mm/dd/yyyy hh:mm:ss AM".
QString shiftValue(const QDateTime& when);

} // namespace shell
