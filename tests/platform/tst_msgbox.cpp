/*
 * Checks the message box function in two ways: through a recorder that takes the messages and
 * supplies answers, and once through the real Qt dialog. Test settings are installed before the
 * first test, because a message without a title of its own takes the program's title from them.
 * The recorder works while it is in scope, so the test of the real dialog creates none and has a
 * helper press the button instead.
 */
#include "DialogAnswerer.h"
#include "MessageRecorder.h"
#include "TestSettings.h"
#include "platform/forms/MsgBox.h"
#include "platform/settings/Settings.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using forms::Answer;
using forms::Buttons;
using forms::Icon;

class tst_MsgBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The program's title comes from the settings.
        QVERIFY(m_dir.isValid());
        testsupport::installTestSettings(m_dir.path(), "/tmp/corvale-data");
        QCOMPARE(settings::Settings::current().title(), QString("Corvale Test"));
    }
    // The settings are shared by the process, so default ones replace the test's own at the end.
    void cleanupTestCase() { settings::Settings::install(settings::Settings()); }

    void recordsWhatIsShown_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("shownTitle");
        QTest::addRow("own title")
            << "Messgae" << int(Icon::Information) << int(Buttons::OKOnly) << "Messgae";
        // An empty title is the signal to use the program's title, here the one from the test
        // settings.
        QTest::addRow("no title of its own: the program's")
            << "" << int(Icon::None) << int(Buttons::OKOnly) << "Corvale Test";
        QTest::addRow("question") << "MESSAGE" << int(Icon::Exclamation) << int(Buttons::YesNo)
                                  << "MESSAGE";
    }
    void recordsWhatIsShown() {
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(QString, shownTitle);
        // Must exist before MsgBox is called, or a real modal box would open and wait.
        testsupport::MessageRecorder messages;
        forms::MsgBox("You cannot close a room which is occupied.", Buttons(buttons), Icon(icon),
                      title);
        QCOMPARE(messages.count(), 1);
        const forms::Message m = messages.last();
        QCOMPARE(m.text, QString("You cannot close a room which is occupied."));
        QCOMPARE(m.title, shownTitle);
        QCOMPARE(int(m.icon), icon);
        QCOMPARE(int(m.buttons), buttons);
    }

    void scriptedAnswers() {
        testsupport::MessageRecorder messages;
        // Answers are used up in the order given: No for the first question, Yes for the second,
        // none left for the third.
        messages.answer(Answer::No).answer(Answer::Yes);
        const QString question = "Is the Quantity you entered Correct?";
        QCOMPARE(forms::MsgBox(question, Buttons::YesNo, Icon::Exclamation, "MESSAGE"), Answer::No);
        QCOMPARE(forms::MsgBox(question, Buttons::YesNo, Icon::Exclamation, "MESSAGE"),
                 Answer::Yes);
        // Unscripted: the box's first button.
        QCOMPARE(forms::MsgBox(question, Buttons::YesNo), Answer::Yes);
        // The unscripted message is recorded like the others.
        QCOMPARE(messages.count(), 3);
    }

    void messageBoxShowsMarkupAsPlainText() {
        // The real box, answered from a timer: typed text must never be read as markup.
        const QString text = "'<b>ward5</b>',Result search not found!";
        QString shownText;
        // Starts as a value other than the expected one, so the later comparison can't pass unless
        // the dialog was read.
        Qt::TextFormat format = Qt::AutoText;
        QString shownTitle;
        testsupport::DialogAnswerer answerer([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            // Copied out while the box is open, as the dialog can't be relied on once MsgBox has
            // returned.
            shownText = box->text();
            format = box->textFormat();
            shownTitle = box->windowTitle();
            // No is not the first button, so getting it back shows that the click decided the
            // answer and not a default.
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(forms::MsgBox(text, Buttons::YesNo), Answer::No);
        QVERIFY(answerer.answered());
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shownText, text);
        QCOMPARE(shownTitle, QString("Corvale Test"));
    }

private:
    // The directory is removed when this object is destroyed, so it is a member and lasts through
    // all the tests.
    QTemporaryDir m_dir;
};

QTEST_MAIN(tst_MsgBox)
#include "tst_msgbox.moc"
