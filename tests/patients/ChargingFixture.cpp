/*
 * Fills a data directory with a hospital for the charging tests and plays the part of the running
 * program. Hospital's constructor writes the fixed rows, and its helpers add patients, notices and
 * nurse requests through stored procedures. The sessions given to the screens are lambdas that
 * reach back into the fixture object, so it has to outlive their use. Hospital needs
 * installSession called before a screen asks for session values; DemoHospital sets up its sessions
 * in its constructor.
 */
#include "ChargingFixture.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/forms/ShellHooks.h"
#include "platform/patientsearch/clsPatientSearch.h"
#include "server/demo/Demo.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <QWidget>

namespace chargingfixture {

const QList<Item>& items() {
    // Built once, so the reference stays valid for the whole run. Rates don't follow one pattern:
    // LIN02 costs less in class B (1250) than in C (1500), LIN04 has 0 in class F, and SUP01
    // starts above its unit price (1500 against 1000).
    static const QList<Item> list{
        {"LIN01", "Bed sheet", 5000, {5000, 4500, 4000, 3500, 3000, 2500}},
        {"LIN02", "Pillow case", 2000, {2000, 1250, 1500, 1200, 1000, 800}},
        {"LIN03", "Blanket", 15000, {15000, 13000, 11000, 9000, 7500, 6000}},
        {"LIN04", "Towel", 3000, {3000, 2800, 2600, 2400, 2200, 0}},
        {"SUP01", "Soap", 1000, {1500, 1400, 1300, 1200, 1100, 1000}},
        {"SUP02", "Soap dish", 1000, {100000, 100000, 100000, 100000, 100000, 100000}},
    };
    return list;
}

QString roomOfClass(char roomClass) {
    return QStringLiteral("R-") + QLatin1Char(roomClass);
}

QStringList callsOf(db::Connection& c, const QString& procedure) {
    QStringList found;
    for (const QString& call : c.trace().calls())
        if (call.startsWith(procedure + "(", Qt::CaseInsensitive))
            found << call;
    return found;
}

Hospital::Hospital() {
    db::Connection& c = connection();
    c.execute(
        "INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('ST1', 'First Station')");
    for (char cls = 'A'; cls <= 'F'; ++cls)
        c.execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, Status, StationID, RoomClassID) "
                  "VALUES (?, 'A', 'ST1', ?)",
                  {roomOfClass(cls), QString(QLatin1Char(cls))});
    // rates[0] is class A and rates[5] class F. The last value, OR-LIN01 for LIN01, is the code
    // the cancellation tests post charges under.
    for (const Item& item : items())
        c.execute(R"(INSERT INTO CORVALE..tbTambSupplyItem (itemid, Description, UnitPriceCents,
                         RateACents, RateBCents, RateCCents, RateDCents, RateECents, RateFCents, OtherRevenueID)
                     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
                  {item.code, item.description, item.unitPrice, item.rates[0], item.rates[1],
                   item.rates[2], item.rates[3], item.rates[4], item.rates[5],
                   QStringLiteral("OR-") + item.code});
    c.execute("INSERT INTO CORVALE..tbCorvaleSetup (isAllowBIRChargeslipSetting) VALUES (0)");
    c.execute("INSERT INTO CORVALE..tbTambChargeSlip (ChargeSlip) VALUES (1)");
    c.execute("INSERT INTO PATIENT_DATA..tbAdmNewLastNumber (Corvale, Out_QXChargeslip, "
              "In_QXChargeslip) VALUES ('QX', 0, 41)");
    c.call("PASSWORD..sp_Feed_SaveUser", {"QX001", "DELA CRUZ", "JUAN", "SANTOS", "QX", "0", "1"});
}

Hospital::~Hospital() {
    // This body runs before the members are destroyed, so the sessions let go of their lambdas
    // while the connection and m_search still exist.
    patients::setSession({});
    forms::setSession({});
}

void Hospital::admit(const QString& idNum, const QString& hospNum, const QString& lastName,
                     const QString& room, const QString& admDate, const QString& firstName,
                     const QString& middleName) {
    connection().call("PATIENT_DATA..sp_Feed_SavePatient",
                      {hospNum, lastName, firstName, middleName});
    connection().call("PATIENT_DATA..sp_Feed_Admit",
                      {idNum, hospNum, "I", admDate, room, "Dr. Test", ""});
}

void Hospital::addDischargeNotice(const QString& idNum, bool billed) {
    connection().call("STATION..sp_Feed_AddDischargeNotice",
                      {idNum, "2024-03-06 08:00", "2024-03-06 07:00", "Nurse", ""});
    if (billed)
        connection().call("STATION..sp_Feed_SetNoticeBilled", {idNum, "2024-03-06 09:00"});
}

QList<int> Hospital::addNurseRequest(const QString& requestNo, const QString& idNum,
                                     const QList<QPair<QString, int>>& lines) {
    connection().call("STATION..sp_Feed_AddNurseRequest",
                      {requestNo, idNum, "ST1", "Nurse", "2024-03-06 10:00", "N", ""});
    // Filled in the order of lines, so numbers[i] belongs to lines[i]; without lines the request
    // is still added and the list is empty.
    QList<int> numbers;
    for (const auto& [item, quantity] : lines)
        numbers << connection()
                       .call("STATION..sp_Feed_AddNurseRequestLine",
                             {requestNo, item, QString::number(quantity)})
                       .field("RequestLine")
                       .toInt();
    return numbers;
}

void Hospital::setCentralScheme(bool central) {
    // The session's lambda reads this each time it is asked, so a change also counts after
    // installSession. The setup row in the database is not touched.
    m_central = central;
}

void Hospital::installSession() {
    // A second call replaces this object, so a pointer the session gave out earlier would dangle.
    m_search = std::make_unique<patientsearch::clsPatientSearch>();
    QString server;
    m_search->InitConnection(connection(), server);
    forms::setSession({[this]() -> db::Connection& { return connection(); },
                       [] { return QStringLiteral("QX001"); }});
    patients::Session session;
    session.employeecode = [] { return QStringLiteral("QX001"); };
    session.strCompanyAddress = [] { return QStringLiteral("1 Test Street"); };
    session.blnAllowBIRChargeslip = [this] { return m_central; };
    session.objPatientSearch = [this] { return m_search.get(); };
    session.openReport = [this](const patients::ReportCall& call) { m_reports.append(call); };
    patients::setSession(std::move(session));
}

int Hospital::billingLines(const QString& slip) {
    // The slip is bound twice: the first test lets each line through when it equals '', otherwise
    // RefNum has to match. COUNT gives one row even when nothing matches, so N is then 0.
    return connection()
        .open("SELECT COUNT(*) AS N FROM BILLING..tbBillDailyBill WHERE ? = '' OR RefNum = ?",
              {slip, slip})
        .field("N")
        .toInt();
}

DemoHospital::DemoHospital() {
    // A new random 64-bit number in base 36 goes in each time, so no test can rely on its value.
    server::demo::build(connection(),
                        {QString::number(QRandomGenerator::global()->generate64(), 36), {}});
    m_search = std::make_unique<patientsearch::clsPatientSearch>();
    QString server;
    m_search->InitConnection(connection(), server);
    forms::setSession({[this]() -> db::Connection& { return connection(); },
                       [] { return QStringLiteral("QX001"); }});
    patients::Session session;
    session.employeecode = [] { return QStringLiteral("QX001"); };
    session.strCompanyAddress = [] { return QStringLiteral("1 Demo Avenue"); };
    session.blnAllowBIRChargeslip = [] { return false; };
    session.objPatientSearch = [this] { return m_search.get(); };
    session.openReport = [this](const patients::ReportCall& call) { m_reports.append(call); };
    patients::setSession(std::move(session));
}

DemoHospital::~DemoHospital() {
    patients::setSession({});
    forms::setSession({});
}

bool showAndKeepPicture(QWidget* window, const QString& name) {
    if (!window)
        return false;
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    const QString folder = qEnvironmentVariable("CORVALE_SCREEN_PICTURES");
    // Without a folder the check ends here as passed, with the window still shown.
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    // The result of mkpath isn't looked at: if the folder could not be made, save fails and gives
    // the false.
    return window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace chargingfixture
