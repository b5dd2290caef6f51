#pragma once

#include "TempDataDir.h"
#include "patients/Session.h"

#include <QList>
#include <QString>
#include <memory>

namespace patientsearch {
class clsPatientSearch;
}

// A small hospital for the charging tests: one station, a room of each class A to F, a few
// supplies with rates that fall from class A to F, a signed-in user and admitted patients, and
// the run's values handed to the charging screens (the reports they ask for are recorded).
namespace chargingfixture {

// Items: code, description, unit price and the rates of classes A to F, in cents.
struct Item {
    const char* code;
    const char* description;
    int unitPrice;
    int rates[6];
};
const QList<Item>& items();

// Rooms "R-A" ... "R-F", of classes A ... F.
QString roomOfClass(char roomClass);

// The calls of one procedure in the connection's trace, as "NAME(args)" lines.
QStringList callsOf(db::Connection& c, const QString& procedure);

class Hospital {
public:
    Hospital();
    ~Hospital();

    db::Connection& connection() { return m_dir.connection(); }
    testsupport::TempDataDir& dir() { return m_dir; }

    // An in-patient in a room; the date is "M/D/YYYY h:mm" or ISO.
    void admit(const QString& idNum, const QString& hospNum, const QString& lastName,
               const QString& room, const QString& admDate = QStringLiteral("2024-03-05 00:00"),
               const QString& firstName = QStringLiteral("MARIA"),
               const QString& middleName = QStringLiteral("LOPEZ"));
    void addDischargeNotice(const QString& idNum, bool billed);
    // A pending nurse request with its lines (item, quantity); returns the request lines' numbers.
    QList<int> addNurseRequest(const QString& requestNo, const QString& idNum,
                               const QList<QPair<QString, int>>& lines);
    void setCentralScheme(bool central);

    // Hands the run's values to the charging screens: this connection, user QX001, the hospital
    // address "1 Test Street", a patient search on this connection, reports into reports().
    void installSession();
    const QList<patients::ReportCall>& reports() const { return m_reports; }

    int billingLines(const QString& slip = {});

private:
    testsupport::TempDataDir m_dir;
    std::unique_ptr<patientsearch::clsPatientSearch> m_search;
    QList<patients::ReportCall> m_reports;
    bool m_central = false;
};

// The demo hospital the administration tool builds, with the run's values handed to the
// charging screens as Hospital::installSession does (user QX001; reports into reports()).
class DemoHospital {
public:
    DemoHospital();
    ~DemoHospital();

    db::Connection& connection() { return m_dir.connection(); }
    const QList<patients::ReportCall>& reports() const { return m_reports; }

private:
    testsupport::TempDataDir m_dir;
    std::unique_ptr<patientsearch::clsPatientSearch> m_search;
    QList<patients::ReportCall> m_reports;
};

// Shows a loaded screen's window, waits for it to be drawn and, when CORVALE_SCREEN_PICTURES
// names a folder, keeps a picture of it there as <name>.png. False when the window never showed
// or the picture could not be written.
bool showAndKeepPicture(QWidget* window, const QString& name);

} // namespace chargingfixture
