// Recent admissions: the window of the setup's hours, who counts as still admitted, and the
// list with its count as the screen shows it.

#include "ChargingFixture.h"

#include "patients/frmRecentAdmission.h"
#include "platform/db/CallTrace.h"
#include "platform/forms/FlexGrid.h"
#include "server/Server.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVariant>

using chargingfixture::Hospital;
using patients::frmRecentAdmission;

namespace {
QString hoursAgo(int hours) {
    return QDateTime::currentDateTime().addSecs(-3600 * hours).toString("yyyy-MM-dd HH:mm:ss");
}
} // namespace

class tst_RecentAdmission : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { server::registerAll(); }

    void window_data() {
        QTest::addColumn<QVariant>("hours"); // invalid: no setup row
        QTest::addColumn<QStringList>("admissions");
        QTest::addRow("24 hours") << QVariant(24) << QStringList{"A1"};
        QTest::addRow("72 hours, newest first") << QVariant(72) << QStringList{"A1", "A2"};
        QTest::addRow("no setup row: 24 hours") << QVariant() << QStringList{"A1"};
        QTest::addRow("nothing recent") << QVariant(1) << QStringList{};
    }
    void window() {
        QFETCH(QVariant, hours);
        QFETCH(QStringList, admissions);
        Hospital h;
        if (hours.isValid())
            h.connection().execute("UPDATE CORVALE..tbCorvaleSetup SET RecentAdmissionHours = ?",
                                   {hours});
        else
            h.connection().execute("DELETE FROM CORVALE..tbCorvaleSetup");
        h.admit("A2", "H2", "REYES", chargingfixture::roomOfClass('B'), hoursAgo(30));
        h.admit("A1", "H1", "SANTOS", chargingfixture::roomOfClass('A'), hoursAgo(2));
        // Admitted lately but gone already, and an out-patient registered today: neither is in
        // a room to ready.
        h.admit("A3", "H3", "CRUZ", chargingfixture::roomOfClass('C'), hoursAgo(3));
        h.connection().call("PATIENT_DATA..sp_Feed_Discharge", {"A3", hoursAgo(1), "Home", ""});
        h.connection().call("PATIENT_DATA..sp_Feed_SavePatient", {"H4", "LIM", "ANA", ""});
        h.connection().call("PATIENT_DATA..sp_Feed_Admit",
                            {"O4", "H4", "O", hoursAgo(1), "", "", ""});
        h.installSession();
        h.connection().trace().clear();

        auto& screen = forms::loaded<frmRecentAdmission>();
        QCOMPARE(h.connection().trace().calls(), QStringList{"CORVALE..sp_Tamb_GetNewAdmission()"});
        forms::FlexGrid* grid = screen.flgNewAdmissionGrid;
        QStringList shown;
        for (int r = 1; r < grid->rows(); ++r)
            if (!grid->textMatrix(r, 1).isEmpty())
                shown << grid->textMatrix(r, 1);
        QCOMPARE(shown, admissions);
        // An empty list leaves the caption row and one empty line; the count is the lines shown.
        QCOMPARE(grid->rows(), 1 + qMax(1, int(admissions.size())));
        QCOMPARE(screen.txtTotalRecords->text(), QString::number(admissions.size()));
        QCOMPARE(grid->colWidth(3), 2500);
        if (!admissions.isEmpty()) {
            QCOMPARE(grid->textMatrix(1, 2), QStringLiteral("H1"));
            QCOMPARE(grid->textMatrix(1, 3), QStringLiteral("SANTOS, MARIA LOPEZ"));
            QCOMPARE(grid->textMatrix(1, 4), chargingfixture::roomOfClass('A'));
        }
        screen.cmdClose->click();
        QVERIFY(!screen.isLoaded());
    }
};

QTEST_MAIN(tst_RecentAdmission)
#include "tst_recentadmission.moc"
