#include "platform/db/Recordset.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Guard.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/WindowRules.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

namespace {

// A search dialog as the program's screens build it: a search box whose Enter searches, an OK
// that accepts and a Close; the screen says what Esc does.
class frmSearch : public forms::Form {
public:
    enum class Esc { Nothing, Closes, PressesClose };
    Esc esc = Esc::Nothing;
    QSize size{300, 200};
    int searches = 0;
    int accepts = 0;
    int closes = 0;
    QPointer<QLineEdit> txtSearch;
    QPointer<QPushButton> cmdOK, cmdClose;
    QPointer<forms::FlexGrid> grdList;

protected:
    void createControls(QDialog* window) override {
        window->setFixedSize(size);
        txtSearch = new QLineEdit(window);
        txtSearch->setGeometry(10, 10, 150, 24);
        // Plain Qt buttons, not the toolkit's: the rule holds for every button of a window.
        cmdOK = new QPushButton("OK", window);
        cmdOK->setGeometry(size.width() - 180, size.height() - 40, 80, 30);
        cmdClose = new QPushButton("&Close", window);
        cmdClose->setGeometry(size.width() - 90, size.height() - 40, 80, 30);
        grdList = new forms::FlexGrid(window);
        grdList->setGeometry(10, 40, 200, 100);
        forms::on(txtSearch.data(), &QLineEdit::returnPressed, [this] { ++searches; });
        forms::on(cmdOK.data(), &QPushButton::clicked, [this] { ++accepts; });
        forms::on(cmdClose.data(), &QPushButton::clicked, [this] { ++closes; });
        if (esc == Esc::Closes)
            setEscapeCloses();
        else if (esc == Esc::PressesClose)
            setEscapeButton(cmdClose);
    }
    void Form_Load() override { txtSearch->setFocus(); }
};

// Two captions too narrow for their text: one with free room after it, one with a box right
// beside it.
class frmCaptions : public forms::Form {
public:
    QPointer<QLabel> lblRoomy, lblCramped;
    QPointer<QPushButton> cmdCramped, cmdFits;

protected:
    void createControls(QDialog* window) override {
        window->setFixedSize(400, 120);
        lblRoomy = new QLabel("Name of Patient", window);
        lblRoomy->setGeometry(10, 10, 20, 20);
        lblCramped = new QLabel("User Password", window);
        lblCramped->setGeometry(10, 40, 20, 20);
        (new QLineEdit(window))->setGeometry(32, 40, 200, 20);
        cmdCramped = new QPushButton("&Clear && Close", window);
        cmdCramped->setGeometry(10, 70, 30, 24);
        (new QLineEdit(window))->setGeometry(42, 70, 200, 24);
        cmdFits = new QPushButton("OK", window); // narrower than the style's least width
        cmdFits->setGeometry(300, 70, 44, 24);
    }
};

void showAndWait(forms::Form& form) {
    form.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(form.windowIfLoaded()));
    QApplication::processEvents();
}

} // namespace

class tst_WindowRules : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { forms::resetInstances(); }

    void fittedPlace_data() {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("fitted");
        QTest::addRow("fits: kept") << QRect(100, 50, 400, 300) << QRect(100, 50, 400, 300);
        QTest::addRow("past the right edge: moved in")
            << QRect(700, 50, 400, 300) << QRect(400, 50, 400, 300);
        QTest::addRow("above the top: moved down")
            << QRect(100, -80, 400, 300) << QRect(100, 20, 400, 300);
        QTest::addRow("wider than the screen: cut, at its left edge")
            << QRect(300, 50, 1904, 300) << QRect(0, 50, 800, 300);
        QTest::addRow("taller than the screen: cut, at its top")
            << QRect(100, 200, 400, 900) << QRect(100, 20, 400, 580);
    }
    // The free area of an 800 x 600 screen with a 20-pixel panel at the top.
    void fittedPlace() {
        QFETCH(QRect, wanted);
        QFETCH(QRect, fitted);
        QCOMPARE(forms::fittedPlace(wanted, QRect(0, 20, 800, 580)), fitted);
    }

    // A fixed window larger than the screen is cut to the screen and scrolls its controls, so
    // the buttons at its far corner can still be reached; centring on a far owner clamps it.
    void windowLargerThanTheScreenIsFitted() {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        auto& form = forms::instance<frmSearch>();
        form.size = available.size() + QSize(400, 300);
        form.Load();
        QDialog* window = form.windowIfLoaded();
        window->move(available.right() - 50, available.bottom() - 50);
        showAndWait(form);
        QVERIFY(available.contains(window->frameGeometry()));
        auto* area = window->findChild<QScrollArea*>();
        QVERIFY(area);
        QVERIFY(area->widget()->isAncestorOf(form.cmdClose));
        QCOMPARE(forms::contentSize(window), form.size);
        area->ensureWidgetVisible(form.cmdClose);
        const QPoint corner = form.cmdClose->mapTo(window, form.cmdClose->rect().bottomRight());
        QVERIFY(window->rect().contains(corner));
        QCOMPARE(window->focusWidget(), form.txtSearch.data()); // the load's focus survives

        QWidget owner;
        owner.setGeometry(available.right() - 20, available.top() + 10, 100, 100);
        forms::centreOnOwner(window, &owner);
        QVERIFY(available.contains(window->frameGeometry()));
    }

    // A caption cut at its size grows where the room beside it allows, else shows its whole
    // text as a tool tip.
    void cutCaptionsGrowOrTellTheirText() {
        auto& form = forms::instance<frmCaptions>();
        showAndWait(form);
        QVERIFY(form.lblRoomy->width() >= form.lblRoomy->sizeHint().width());
        QVERIFY(form.lblRoomy->toolTip().isEmpty());
        QCOMPARE(form.lblCramped->width(), 20);
        QCOMPARE(form.lblCramped->toolTip(), QString("User Password"));
        QCOMPARE(form.cmdCramped->toolTip(), QString("Clear & Close"));
        QCOMPARE(form.cmdFits->width(), 44); // its caption fits: left as the screen made it
        QVERIFY(form.cmdFits->toolTip().isEmpty());
    }

    // Enter in a search box searches and never presses OK as well; Enter on a focused button
    // presses it (also Close, whose access key OK does not share).
    void enterNeverChoosesForTheUser() {
        auto& form = forms::instance<frmSearch>();
        showAndWait(form);
        QTest::keyClick(form.txtSearch, Qt::Key_Return);
        QCOMPARE(form.searches, 1);
        QCOMPARE(form.accepts, 0);
        QVERIFY(!form.cmdOK->isDefault() && !form.cmdOK->autoDefault());
        form.cmdClose->setFocus();
        QTest::keyClick(form.cmdClose, Qt::Key_Return);
        QCOMPARE(form.closes, 1);
        QCOMPARE(form.accepts, 0);
    }

    void escape_data() {
        QTest::addColumn<int>("esc");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<int>("closes");
        QTest::addRow("nothing asked: stays") << int(frmSearch::Esc::Nothing) << true << 0;
        QTest::addRow("closes: the window goes") << int(frmSearch::Esc::Closes) << false << 0;
        QTest::addRow("presses Close") << int(frmSearch::Esc::PressesClose) << true << 1;
    }
    void escape() {
        QFETCH(int, esc);
        QFETCH(bool, stillOpen);
        QFETCH(int, closes);
        auto& form = forms::instance<frmSearch>();
        form.esc = frmSearch::Esc(esc);
        showAndWait(form);
        QTest::keyClick(form.txtSearch, Qt::Key_Escape);
        QCOMPARE(form.isLoaded(), stillOpen);
        QCOMPARE(form.closes, closes);
    }

    // Enter and Space on a list row do what the mouse does there.
    void keysOnAListRow_data() {
        QTest::addColumn<bool>("onDouble");
        QTest::addColumn<bool>("onClick");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("raised");
        QTest::addRow("Enter opens on a double-click")
            << true << true << int(Qt::Key_Return) << "dbl";
        QTest::addRow("keypad Enter too") << true << false << int(Qt::Key_Enter) << "dbl";
        QTest::addRow("Space clicks") << true << true << int(Qt::Key_Space) << "click";
        QTest::addRow("Enter clicks where only a click is handled")
            << false << true << int(Qt::Key_Return) << "click";
        QTest::addRow("Space double-clicks where only that is handled")
            << true << false << int(Qt::Key_Space) << "dbl";
        QTest::addRow("nothing handled: nothing raised")
            << false << false << int(Qt::Key_Return) << "";
    }
    void keysOnAListRow() {
        QFETCH(bool, onDouble);
        QFETCH(bool, onClick);
        QFETCH(int, key);
        QFETCH(QString, raised);
        forms::FlexGrid grid;
        grid.bind(db::Recordset({"RoomID"}, {{"101"}, {"102"}}));
        QString seen;
        if (onDouble)
            QObject::connect(&grid, &forms::FlexGrid::DblClick, [&] { seen += "dbl"; });
        if (onClick)
            QObject::connect(&grid, &forms::FlexGrid::Click, [&] { seen += "click"; });
        grid.setRow(2);
        QTest::keyClick(&grid, Qt::Key(key));
        QCOMPARE(seen, raised);
        QCOMPARE(grid.row(), 2);
    }

    // An option acts on being chosen however that happened, not only on a click.
    void optionActsOnItsState_data() {
        QTest::addColumn<QString>("how");
        QTest::addRow("click") << "click";
        QTest::addRow("set, as a screen reader does") << "set";
        QTest::addRow("arrow key from the other option") << "arrow";
    }
    void optionActsOnItsState() {
        QFETCH(QString, how);
        QWidget box;
        auto* first = new QRadioButton("First", &box);
        auto* second = new QRadioButton("Second", &box);
        second->move(0, 30);
        int chosen = 0;
        int unchosen = 0;
        forms::onChosen(second, [&] { ++chosen; });
        forms::onChosen(first, [&] { ++unchosen; });
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        if (how == "click") {
            QTest::mouseClick(second, Qt::LeftButton);
        } else if (how == "set") {
            second->setChecked(true);
        } else {
            first->setChecked(true);
            unchosen = 0;
            first->setFocus();
            QTest::keyClick(first, Qt::Key_Down);
        }
        QVERIFY(second->isChecked());
        QCOMPARE(chosen, 1);
        QCOMPARE(unchosen, 0); // losing the choice is no choice
    }
};

QTEST_MAIN(tst_WindowRules)
#include "tst_windowrules.moc"
