/*
 * Types and pastes into a line edit that has a key filter attached, then checks the text left in
 * it and whether the focus moved on. Each data row gives a set of rules, the typed and pasted
 * input and the expected outcome, and one test body plays it in a fresh window. Typing comes
 * before pasting, so pasted text is added to what the filter let through.
 */
#include "platform/forms/KeyFilter.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using forms::KeyRule;
using forms::KeyRules;

class tst_KeyFilters : public QObject {
    Q_OBJECT
private slots:
    void rules_data() {
        // The flags travel as a plain int and are turned back into KeyRules in the test. 0 means
        // no rules at all.
        QTest::addColumn<int>("rules");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("focusMoved");

        QTest::addRow("Enter sends Tab") << int(KeyRule::EnterSendsTab) << "abc\n"
                                         << ""
                                         << "abc" << true;
        // The control case: without the rule, Return adds no text and leaves the focus where it
        // was.
        QTest::addRow("Enter stays without the rule") << 0 << "abc\n"
                                                      << ""
                                                      << "abc" << false;
        QTest::addRow("apostrophe swallowed") << int(KeyRule::SwallowApostrophe) << "O'Neil"
                                              << ""
                                              << "ONeil" << false;
        QTest::addRow("typed letters become capitals") << int(KeyRule::UpperCase) << "dela cruz-1"
                                                       << ""
                                                       << "DELA CRUZ-1" << false;
        QTest::addRow("capitals and no apostrophe")
            << int(KeyRule::UpperCase | KeyRule::SwallowApostrophe) << "o'hara"
            << ""
            << "OHARA" << false;
        // Typed keys are judged one at a time, so the letter, space and hyphen drop out and 1, 2
        // and 3 remain.
        QTest::addRow("digits only, typing") << int(KeyRule::DigitsOnly) << "1a2 3-"
                                             << ""
                                             << "123" << false;
        QTest::addRow("digits only, pasting digits") << int(KeyRule::DigitsOnly) << "1"
                                                     << "20"
                                                     << "120" << false;
        // A paste is taken or refused as a whole: "2x" adds nothing, not even its 2, so the box
        // still holds "1".
        QTest::addRow("digits only, pasting other text refused") << int(KeyRule::DigitsOnly) << "1"
                                                                 << "2x"
                                                                 << "1" << false;
    }
    void rules() {
        QFETCH(int, rules);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        QFETCH(bool, focusMoved);

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new QLineEdit(&window);
        // Gives the focus somewhere to go; with a single box, a move by Tab could not be seen.
        auto* next = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        forms::attachKeyFilter(box, KeyRules(rules));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->setFocus();
        QApplication::setActiveWindow(&window);
        // A widget has keyboard focus only while its window is active, and activation can take a
        // moment, so this waits before any key is sent.
        QTRY_VERIFY(box->hasFocus());

        // Sent key by key so that a line feed in the data becomes a press of Return and everything
        // else ordinary typing.
        for (QChar c : typed) {
            if (c == u'\n')
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::keyClicks(box, QString(c));
        }
        if (!pasted.isEmpty()) {
            QApplication::clipboard()->setText(pasted);
            // Goes through the real clipboard, since pasted text reaches the box without a key
            // press for each character.
            box->paste();
        }
        QCOMPARE(box->text(), text);
        QCOMPARE(next->hasFocus(), focusMoved);
    }
};

QTEST_MAIN(tst_KeyFilters)
#include "tst_keyfilters.moc"
