/*
 * Takes a small screen through load, show, hide and unload, then follows errors thrown by its
 * handlers to the message box and the log. The form object outlives its window: forms::instance
 * gives the same object until resetInstances, while the window and its controls are made anew by
 * each load. A modal show returns only when the screen is hidden or unloaded, so those tests hand
 * a DialogAnswerer a callback that acts on the open window. Message boxes go to a recorder or a
 * sink, where their text can be compared.
 */
#include "DialogAnswerer.h"
#include "LogRecorder.h"
#include "MessageRecorder.h"
#include "platform/db/Error.h"
#include "platform/forms/Form.h"
#include "platform/forms/Guard.h"
#include "platform/forms/StepReporter.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <stdexcept>

namespace {

// A small screen: a public value that must outlive the window, a box its load fills, and a
// button whose handler fails halfway.
class frmSample : public forms::Form {
public:
    QString strChosen; // public value
    int loads = 0;     // how often Form_Load ran
    // Read each time an unload is asked for, so a test can refuse one and allow the next.
    bool refuseUnload = false;
    QStringList steps; // what the failing handler got done
    // The controls die with the window while this object lives on. A QPointer turns null then,
    // where a plain pointer would dangle until the next load.
    QPointer<QLineEdit> txtRoomID;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdClose;

protected:
    // Runs once for each load. The window is the parent of the controls and deletes them with
    // itself, so the pointers are simply set again here.
    void createControls(QDialog* window) override {
        txtRoomID = new QLineEdit(window);
        txtRoomID->setObjectName("txtRoomID");
        cmdSave = new QPushButton("&Save", window);
        cmdSave->setObjectName("cmdSave");
        cmdClose = new QPushButton("&Close", window);
        // Connecting through forms::on puts a guard around the handler: what cmdSave_Click throws
        // ends up in a message box and does not escape into Qt's event handling.
        forms::on(cmdSave.data(), &QPushButton::clicked, [this] { cmdSave_Click(); });
        forms::on(cmdClose.data(), &QPushButton::clicked, [this] { Unload(); });
    }
    // Comes after createControls, since it already writes to the box. The text it sets tells a
    // fresh load from a window that was merely shown again.
    void Form_Load() override {
        ++loads;
        txtRoomID->setText("from load");
    }
    bool Form_QueryUnload() override { return !refuseUnload; }

private:
    // Fails in one of two ways, picked by the box: "db" gives a db::Error, any other text a
    // standard exception. The step noted before the throw proves that the handler was entered.
    void cmdSave_Click() {
        steps << "before";
        if (txtRoomID->text() == "db")
            throw db::Error("Cannot open table CORVALE.tbCorvaleSetup");
        throw std::runtime_error("Type mismatch");
    }
};

} // namespace

class tst_Forms : public QObject {
    Q_OBJECT
private slots:
    // Drops the form objects, so each test starts with loads at 0 and no public value set. The MDI
    // area is a local of its test and gone by now, so the pointer to it must not stay behind.
    void cleanup() {
        forms::resetInstances();
        forms::setMdiArea(nullptr);
    }

    void closingKeepsPublicValuesAndReloadsControls_data() {
        QTest::addColumn<QString>("how");
        QTest::addRow("Unload") << "unload";
        QTest::addRow("close box") << "close";
        QTest::addRow("a button that unloads") << "button";
    }
    void closingKeepsPublicValuesAndReloadsControls() {
        QFETCH(QString, how);
        auto& form = forms::instance<frmSample>();
        QCOMPARE(&forms::instance<frmSample>(), &form); // one object for the run
        form.showModeless();
        QVERIFY(form.isVisible());
        // A second QPointer to the first box, since form.txtRoomID will point to another one after
        // the reload.
        QPointer<QLineEdit> firstBox = form.txtRoomID;
        QCOMPARE(form.window()->findChild<QLineEdit*>("txtRoomID"), firstBox.data());
        form.strChosen = "1203";
        firstBox->setText("typed");

        if (how == "unload")
            QVERIFY(form.Unload());
        else if (how == "close")
            QVERIFY(form.windowIfLoaded()->close());
        else
            form.cmdClose->click();
        QVERIFY(!form.isLoaded());
        // The window is deleted through a posted event, because the button case unloads the form
        // from inside that button's own click. No event loop runs here, so the deletion has to be
        // carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(firstBox.isNull()); // the controls went with the window
        QCOMPARE(form.strChosen, QString("1203"));

        form.showModeless();
        // The second show had to load again, and the text "typed" in the old box is lost; only the
        // public value came through.
        QCOMPARE(form.loads, 2);
        QVERIFY(form.txtRoomID != firstBox);
        QCOMPARE(form.txtRoomID->text(), QString("from load"));
        QCOMPARE(form.strChosen, QString("1203"));
    }

    void refusedUnloadKeepsTheWindow() {
        auto& form = forms::instance<frmSample>();
        form.showModeless();
        form.refuseUnload = true;
        // The close box and Unload() both ask Form_QueryUnload, and both must report the refusal
        // to their caller.
        QVERIFY(!form.windowIfLoaded()->close());
        QVERIFY(!form.Unload());
        QVERIFY(form.isVisible());
        form.refuseUnload = false;
        QVERIFY(form.Unload());
    }

    void hiddenScreenShowsAgainAsItWas() {
        auto& form = forms::instance<frmSample>();
        form.showModeless();
        form.txtRoomID->setText("typed");
        form.Hide();
        QVERIFY(form.isLoaded());
        form.showModeless();
        // Hide keeps the window loaded, so showing it does not run Form_Load again, which would
        // have replaced "typed" with "from load".
        QCOMPARE(form.loads, 1);
        QCOMPARE(form.txtRoomID->text(), QString("typed"));
    }

    // A modal screen hidden and shown again (the staff picker reopened from a new cleaning
    // record, which opened after it) is raised over its opener and becomes the active window:
    // with no window manager a window shown again stays where it was in the stacking order.
    void reshownModalComesToTheFront() {
        auto& form = forms::instance<frmSample>();
        // Hiding the window from the callback ends the modal show but leaves the form loaded,
        // which is the state the second show starts from.
        testsupport::DialogAnswerer first([&](QWidget*) { form.Hide(); });
        form.showModal();
        QVERIFY(first.answered());

        QWidget opener;
        opener.setWindowTitle("opener");
        opener.show();
        opener.raise();
        opener.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&opener));

        // QWidget::raise() sends the widget a ZOrderChange event, and this filter notes it. It
        // returns false so that the event still reaches the window.
        struct Restacked : QObject {
            bool raised = false;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::ZOrderChange)
                    raised = true;
                return false;
            }
        } restacked;
        // Installed after the first show, so that only the second one can set the flag.
        form.window()->installEventFilter(&restacked);
        // The callback only stores what it saw. A failed QVERIFY returns from the function it
        // stands in, which there would be the lambda, and the window would then stay open.
        bool raised = false;
        bool active = false;
        testsupport::DialogAnswerer second([&](QWidget* shown) {
            // Activation arrives as an event some time after the show, so it is waited for; the
            // results are taken before Hide ends the modal show.
            active = QTest::qWaitFor([&] { return QApplication::activeWindow() == shown; });
            raised = restacked.raised;
            form.Hide();
        });
        form.showModal();
        QVERIFY(second.answered());
        QVERIFY(raised);
        QVERIFY(active);
    }

    void openersFilledValuesSurviveTheLoad() {
        // The opener touches a box first (which loads the screen), fills it, then shows it.
        forms::loaded<frmSample>().txtRoomID->setText("1203");
        QString seen;
        testsupport::DialogAnswerer answerer([&](QWidget*) {
            auto& dialog = forms::instance<frmSample>();
            seen = dialog.txtRoomID->text();
            dialog.cmdClose->click();
        });
        forms::instance<frmSample>().showModal();
        QVERIFY(answerer.answered());
        QCOMPARE(seen, QString("1203"));
        // The load happened when the opener touched the box. A second one inside showModal would
        // have overwritten "1203".
        QCOMPARE(forms::instance<frmSample>().loads, 1);
        QVERIFY(!forms::instance<frmSample>().isLoaded());
    }

    void mdiChildUnloadsWithItsSubWindow() {
        QMdiArea area;
        forms::setMdiArea(&area);
        area.show();
        auto& form = forms::instance<frmSample>();
        form.showMdiChild();
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(area.subWindowList().first()->widget(), form.windowIfLoaded());
        form.strChosen = "kept";
        // Closes the frame around the form and not the form's window, and the form must still end
        // up unloaded.
        area.subWindowList().first()->close();
        QVERIFY(!form.isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(area.subWindowList().isEmpty());
        QCOMPARE(form.strChosen, QString("kept"));
    }

    void guardedHandlerReportsAndGoesOn_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("description");
        QTest::addRow("database error") << "db"
                                        << "Cannot open table CORVALE.tbCorvaleSetup";
        QTest::addRow("run-time error") << "x"
                                        << "Type mismatch";
    }
    void guardedHandlerReportsAndGoesOn() {
        QFETCH(QString, box);
        QFETCH(QString, description);
        testsupport::MessageRecorder messages;
        auto& form = forms::instance<frmSample>();
        form.showModeless();
        form.txtRoomID->setText(box);
        form.cmdSave->click();
        form.cmdSave->click(); // the program went on: the button still works
        // Each click ran the handler as far as its throw, and the first error did not keep the
        // second click from getting there.
        QCOMPARE(form.steps, (QStringList{"before", "before"}));
        QCOMPARE(messages.texts(), (QStringList{description, description}));
        QCOMPARE(messages.last().icon, forms::Icon::Critical);
        QCOMPARE(messages.last().title, forms::programTitle());
        QVERIFY(form.isVisible());
    }

    // The text is the description, a CR LF, then where it happened. The test passes in object,
    // procedure and line; the project name in front is added by the reporter.
    void stepReporterText_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::addRow("setup flag")
            << "Module1"
            << "Load_CorvaleSetup" << 116
            << "Invalid use of Null\r\nin prjCorvale.Module1.Load_CorvaleSetup at line 116";
        QTest::addRow("charge grid click")
            << "frmLinenCharge"
            << "flgQuery_Click" << 104
            << "Invalid use of Null\r\nin prjCorvale.frmLinenCharge.flgQuery_Click at line 104";
    }
    void stepReporterText() {
        QFETCH(QString, object);
        QFETCH(QString, procedure);
        QFETCH(int, line);
        QFETCH(QString, text);
        QCOMPARE(forms::StepReporter::text("Invalid use of Null", object, procedure, line), text);
    }

    void stepReporterGoesOnWithTheNextStep() {
        testsupport::MessageRecorder messages;
        forms::StepReporter steps("Module1", "Load_CorvaleSetup");
        QStringList ran;
        QVERIFY(
            !steps.step(112, [&] { throw db::Error("no such table: CORVALE.tbCorvaleSetup"); }));
        QVERIFY(!steps.step(114, [&] { throw db::Error("Operation is not allowed"); }));
        QVERIFY(steps.step(116, [&] { ran << "116"; }));
        QCOMPARE(ran, QStringList{"116"});
        QCOMPARE(messages.count(), 2);
        const forms::Message first = messages.messages().first();
        QCOMPARE(first.text, QString("no such table: CORVALE.tbCorvaleSetup\r\nin "
                                     "prjCorvale.Module1.Load_CorvaleSetup at line 112"));
        QCOMPARE(first.title, QString("Application Error"));
        QCOMPARE(first.icon, forms::Icon::Exclamation);
        QCOMPARE(first.buttons, forms::Buttons::OKOnly);
    }

    // Each reported error leaves one line in the screens' log, written before its message box,
    // with where it came from; an error passed over on purpose only at debug level.
    void errorsLeaveALogLine_data() {
        // A type of -1 means that no line is expected at all. It cannot be mistaken for a real
        // type, as QtDebugMsg is 0 and the others are above it.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("withDebug");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("line");
        const QString where = R"(in CORVALE..sp_Tamb_UpdateRoom, at "UPDATE CORVALE..tbCoRoom")";
        QTest::addRow("guarded handler")
            << "guard" << false << int(QtWarningMsg) << "disk full (" + where + ")";
        QTest::addRow("step reporter")
            << "step" << false << int(QtWarningMsg)
            << "disk full (" + where + ", in prjCorvale.Module1.Load_CorvaleSetup at line 112)";
        QTest::addRow("passed over, debug off") << "ignore" << false << -1 << "";
        QTest::addRow("passed over, debug on")
            << "ignore" << true << int(QtDebugMsg) << "Passed over: disk full (" + where + ")";
    }
    void errorsLeaveALogLine() {
        QFETCH(QString, how);
        QFETCH(bool, withDebug);
        QFETCH(int, type);
        QFETCH(QString, line);
        testsupport::LogRecorder log(withDebug);
        // Stays at -1 if no box is shown, so the last check also fails when the message never
        // came.
        qsizetype linesWhenShown = -1;
        const forms::MsgBoxSink previous = forms::setMsgBoxSink([&](const forms::Message&) {
            linesWhenShown = log.lines().size();
            return forms::Answer::OK;
        });
        // A failed check returns early, and the sink refers to locals of this function, so the
        // former sink must be put back on every way out.
        const auto restore = qScopeGuard([&] { forms::setMsgBoxSink(previous); });
        // Text that would break a one-line log entry: the line break in the description has to
        // become one blank, "disk full", and of the statement only its first line with text is
        // kept, without the indentation.
        const auto fail = [] {
            db::Error error("disk\r\nfull");
            error.setStatement("\n  UPDATE CORVALE..tbCoRoom\n  SET Status = ? WHERE RoomID = ?");
            error.addProcedure("CORVALE..sp_Tamb_UpdateRoom");
            throw error;
        };
        if (how == "guard")
            QVERIFY(!forms::guard(fail));
        else if (how == "step")
            QVERIFY(!forms::StepReporter("Module1", "Load_CorvaleSetup").step(112, fail));
        else
            QVERIFY(!forms::ignoringErrors(fail));

        if (type < 0) {
            QVERIFY(log.lines().isEmpty());
            return;
        }
        QCOMPARE(log.lines().size(), 1);
        QCOMPARE(log.lines().first().category, QString("corvale.forms"));
        QCOMPARE(int(log.lines().first().type), type);
        QCOMPARE(log.lines().first().text, line);
        // An error passed over shows no box, so there is no moment to compare with in that case.
        if (how != "ignore")
            QCOMPARE(linesWhenShown, 1); // written before the box was shown
    }
};

QTEST_MAIN(tst_Forms)
#include "tst_forms.moc"
