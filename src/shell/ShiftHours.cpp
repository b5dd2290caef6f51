/*
 * Supplies the shift hours as list texts, turns a chosen text back into a date-time, and formats
 * that for the charges report.
 */
#include "shell/ShiftHours.h"

#include <QComboBox>
#include <QLocale>
#include <QTime>

namespace shell {

const QStringList& shiftHourTexts() {
    static const QStringList hours = [] {
        QStringList list;
        for (int i = 0; i < 24; ++i) {
            // i = 0 gives 6:00AM, i = 18 wraps to hour 0, shown as 12:00AM, and i = 23 gives
            // 5:00AM.
            const int hour = (6 + i) % 24;
            const int clock = hour % 12 == 0 ? 12 : hour % 12;
            list << QStringLiteral("%1:00%2").arg(clock).arg(hour < 12 ? u"AM" : u"PM");
        }
        return list;
    }();
    return hours;
}

void LoadShiftHours(QComboBox* list) {
    list->addItems(shiftHourTexts());
    // Qt selects the first item added to an empty combo box, so the selection is cleared
    // afterwards.
    list->setCurrentIndex(-1);
}

QDateTime shiftDateTime(const QString& hourText, const QDate& day) {
    const QTime time = QTime::fromString(hourText.trimmed().toUpper(), QStringLiteral("h:mmAP"));
    if (!time.isValid() || !day.isValid())
        return {};
    return QDateTime(day, time);
}

QDateTime zeroDateTime() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// The C locale keeps AM and PM the same in every user language: 22:00 becomes "10:00:00 PM".
QString shiftValue(const QDateTime& when) {
    return QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

} // namespace shell
