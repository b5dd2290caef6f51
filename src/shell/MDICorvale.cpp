#include "shell/MDICorvale.h"

#include "platform/agent/clsAgent.h"
#include "platform/db/Connection.h"
#include "platform/forms/Colours.h"
#include "platform/forms/Form.h"
#include "platform/forms/Formats.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/patientsearch/clsPatientSearch.h"
#include "platform/settings/Settings.h"
#include "platform/signin/clsCurrentUser.h"
#include "shell/MenuActions.h"
#include "shell/MenuTable.h"
#include "shell/Module1.h"
#include "shell/ProgramVersion.h"
#include "shell/ReportRequests.h"
#include "shell/UserSettingsSwitches.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QToolButton>

namespace shell {

namespace {

QPointer<MDICorvale>& currentWindow() {
    static QPointer<MDICorvale> window;
    return window;
}

// A button the toolbar stores without a tooltip shows none (Qt would show its caption).
class NoToolTip : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the tooltip event; other events return false and reach the button as
    // usual.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

// Keeps a toolbar as wide as what it shows, so that a narrow main window squeezes the toolbar
// before it (whose buttons then go into its overflow menu) and never this one.
class KeepWhole : public QObject {
public:
    explicit KeepWhole(QToolBar* bar) : QObject(bar), m_bar(bar) {}
    // Follows the items shown or hidden from now on (the polls show and hide them).
    void follow() {
        for (QAction* action : m_bar->actions())
            connect(action, &QAction::changed, this, &KeepWhole::fit);
        fit();
    }
    void fit() {
        int width = 0;
        for (QAction* action : m_bar->actions())
            if (action->isVisible())
                if (QWidget* item = m_bar->widgetForAction(action))
                    width += item->sizeHint().expandedTo(item->minimumSize()).width() +
                             m_bar->layout()->spacing();
        const QMargins margins = m_bar->contentsMargins() + m_bar->layout()->contentsMargins();
        m_bar->setMinimumWidth(width + margins.left() + margins.right());
    }

private:
    QToolBar* m_bar;
};

// Our stand-ins for the pictures of the toolbar's image list.
QIcon toolbarIcon(const QString& key, const QStyle* style) {
    static const QHash<QString, QStyle::StandardPixmap> pictures{
        {QStringLiteral("btnRoomSearch"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("btnPatientSearch"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("btnRoomStatus"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("btnChargeLinen"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("btnRecentAdmission"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("btnClosedBill"), QStyle::SP_FileIcon},
        {QStringLiteral("btnReports"), QStyle::SP_FileDialogListView},
        {QStringLiteral("btnExit"), QStyle::SP_DialogCloseButton},
    };
    return style->standardIcon(pictures.value(key, QStyle::SP_FileIcon));
}

QString reportDate(const QString& text) {
    // The prompt leaves its dates as "mm/dd/yyyy"; anything else is passed on as it stands.
    const QDate date = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? forms::toMmDdYyyy(date) : text;
}

} // namespace

void PromptPassword::load(const settings::Settings& settings) {
    if (!settings.promptPasswordSet()) {
        m_check = nullptr;
        return;
    }
    // A copy of the settings holds the hash, never a clear text.
    m_check = [settings](const QString& typed) { return settings.verifyPromptPassword(typed); };
}

bool PromptPassword::matches(const QString& typed) const {
    return m_check && m_check(typed);
}

MDICorvale::MDICorvale(QWidget* parent)
    : QMainWindow(parent), m_polls([](const QString& description, const QString& context) {
          forms::reportUncaughtError(description, context);
      }),
      m_now([] { return QDateTime::currentDateTime(); }) {
    setObjectName(QStringLiteral("MDICorvale"));
    setWindowTitle(QStringLiteral("Corvale Section"));

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MDIClient"));
    m_mdiArea->setBackground(forms::vbColor(0x009C6110));
    // A child larger than the workspace (the charge entry screen on a small screen or with a
    // large font) is scrolled to, not cut off.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);

    Agent1 = new agent::clsAgent(this);
    Agent1->setObjectName(QStringLiteral("Agent1"));
    Agent2 = new agent::clsAgent(this);
    Agent2->setObjectName(QStringLiteral("Agent2"));
    // No character is ever shown, so neither of these runs; they are kept for what they would do.
    forms::on(Agent1, &agent::clsAgent::Click, this, [](const QString& character) {
        if (character.compare(QLatin1String("MERLIN"), Qt::CaseInsensitive) == 0)
            openScreen({Screen::frmDischargeNotice, OpenAs::Modal});
    });
    forms::on(Agent2, &agent::clsAgent::Click, this, [] {
        openScreen({Screen::frmRoomStatus, OpenAs::Modal, 2});
    });

    buildMenus();
    buildToolbar();
    buildStatusBar();
    buildTimers();

    currentWindow() = this;
    forms::setMainWindow(this);
    forms::setMdiArea(m_mdiArea);
}

MDICorvale::~MDICorvale() {
    if (currentWindow() == this)
        currentWindow() = nullptr;
}

MDICorvale* MDICorvale::instance() {
    return currentWindow();
}

void MDICorvale::buildMenus() {
    for (const MainMenu& m : mainMenus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(m.caption));
        menu->setObjectName(QLatin1String(m.name));
        // A separator shows wherever it stands, also last in its menu ("File" ends with one
        // while "Stop TV/Bed Charging" is hidden), as the menus have always been drawn.
        menu->setSeparatorsCollapsible(false);
        m_menus.insert(QLatin1String(m.name), menu);
    }
    for (const MainMenuItem& item : mainMenuItems()) {
        QMenu* menu = m_menus.value(QLatin1String(item.menu));
        const QString name = QLatin1String(item.name);
        QAction* action = nullptr;
        if (qstrcmp(item.caption, "-") == 0) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(QString::fromLatin1(item.caption));
            if (item.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            forms::on(action, &QAction::triggered, this, [this, name] { runAction(name); });
        }
        action->setObjectName(name);
        action->setVisible(item.visible);
        setItemEnabled(action, item.enabled);
        m_items.insert(name, action);
    }
}

void MDICorvale::buildToolbar() {
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto* noToolTip = new NoToolTip(this);

    for (const ToolbarButton& b : toolbarButtons()) {
        if (!b.key) {
            // The placeholder keeps a button's width of room and does nothing.
            auto* gap = new QWidget(m_toolbar);
            gap->setObjectName(QStringLiteral("tbrPlaceholder"));
            gap->setFixedWidth(forms::twipsToPixels(600));
            m_toolbar->addWidget(gap);
            continue;
        }
        const QString key = QLatin1String(b.key);
        auto* action = new QAction(toolbarIcon(key, style()), QString::fromLatin1(b.caption), this);
        action->setObjectName(key);
        if (b.tooltip)
            action->setToolTip(QString::fromLatin1(b.tooltip));
        if (b.dropDown) {
            auto* dropDown = new QMenu(this);
            dropDown->setObjectName(QStringLiteral("btnReportsMenu"));
            for (const DropDownEntry& e : reportsDropDown()) {
                const QString entry = QLatin1String(e.key);
                QAction* choice = dropDown->addAction(QString::fromLatin1(e.text));
                choice->setObjectName(entry);
                // Stored as not available: greyed, so it cannot be chosen.
                setItemEnabled(choice, e.available);
                // A choice acts at once, without applying the switches first.
                forms::on(choice, &QAction::triggered, this, [this, entry] { runAction(entry); });
                m_items.insert(entry, choice);
            }
            action->setMenu(dropDown);
        }
        // Stored as not available: greyed for the whole run (nothing makes it available).
        setItemEnabled(action, b.available);
        m_toolbar->addAction(action);
        auto* button = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(action));
        if (button) {
            button->setObjectName(key + QStringLiteral("Button"));
            if (b.dropDown)
                button->setPopupMode(QToolButton::MenuButtonPopup);
            if (!b.tooltip)
                button->installEventFilter(noToolTip);
            m_buttons.insert(key, button);
        }
        forms::on(action, &QAction::triggered, this, [this, key] { toolbarClick(key); });
        m_items.insert(key, action);
    }

    // The request button and the "Pending Request" panel sit in a toolbar of their own after the
    // buttons, which keeps its width: however narrow the window, they stay in sight and never
    // go into an overflow menu, where a waiting request would not be seen.
    auto* indicators = addToolBar(QStringLiteral("Toolbar2"));
    indicators->setObjectName(QStringLiteral("tbrIndicators"));
    indicators->setMovable(false);
    auto* keepWhole = new KeepWhole(indicators);

    cmdCommunication = new QToolButton(indicators);
    cmdCommunication->setObjectName(QStringLiteral("cmdCommunication"));
    cmdCommunication->setToolTip(QStringLiteral("Nurse Pending Requests"));
    cmdCommunication->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    cmdCommunication->setFixedSize(forms::twipsToPixels(615), forms::twipsToPixels(555));
    forms::on(cmdCommunication.data(), &QToolButton::clicked, this,
              [this] { cmdCommunication_Click(); });
    m_communicationItem = indicators->addWidget(cmdCommunication);

    auto* stretch = new QWidget(indicators);
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    indicators->addWidget(stretch);

    Picture3 = new QFrame(indicators);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setFixedSize(forms::twipsToPixels(2850), forms::twipsToPixels(495));
    Label2 = new QLabel(QStringLiteral("Pending Request"), Picture3);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setAlignment(Qt::AlignCenter);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    auto* panelLayout = new QHBoxLayout(Picture3);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(Label2);
    applyPanelColour(palette().color(QPalette::Highlight));
    // A right click on the label offers the Communication menu where the pointer is.
    Label2->setContextMenuPolicy(Qt::CustomContextMenu);
    forms::on(Label2.data(), &QLabel::customContextMenuRequested, this, [this](const QPoint& at) {
        m_menus.value(QStringLiteral("mnuCommunication"))->popup(Label2->mapToGlobal(at));
    });
    m_panelItem = indicators->addWidget(Picture3);

    cmdStationLink = new QToolButton(indicators);
    cmdStationLink->setObjectName(QStringLiteral("cmdStationLink"));
    cmdStationLink->setToolTip(QStringLiteral("Patient for Admission from Emergency Room."));
    cmdStationLink->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    forms::on(cmdStationLink.data(), &QToolButton::clicked, this,
              [this] { runAction(QStringLiteral("cmdStationLink")); });
    QAction* stationLinkItem = indicators->addWidget(cmdStationLink);

    // Hidden at design; only the pending-request poll shows the button and only the rooms poll
    // the panel; nothing shows the emergency-room button.
    m_communicationItem->setVisible(false);
    m_panelItem->setVisible(false);
    stationLinkItem->setVisible(false);
    keepWhole->follow();
}

void MDICorvale::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    const QStringList design{QStringLiteral("Veskar : Corvale Section"),
                             QStringLiteral("User Name"), QString()};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(design[i], bar);
        panel->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i + 1));
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        bar->addPermanentWidget(panel, i == 1 ? 1 : 0);
        m_panels[i] = panel;
    }
}

void MDICorvale::buildTimers() {
    struct Design {
        QTimer* timer;
        const char* name;
        int interval;
        bool enabled;
    };
    const Design timers[] = {
        {&Timer1, "Timer1", 10, true},
        {&Timer2, "Timer2", 1000, true},
        {&Timer3, "Timer3", 50, false},
        {&tmrActiveDefective, "tmrActiveDefective", 1000, true},
        {&tmrFlashAll, "tmrFlashAll", 100, false},
        {&tmrDischargeNotice, "tmrDischargeNotice", 1000, true},
        {&tmrERAdm, "tmrERAdm", 100, false},
    };
    for (const Design& d : timers) {
        d.timer->setParent(this);
        d.timer->setObjectName(QLatin1String(d.name));
        d.timer->setInterval(d.interval);
        if (d.enabled)
            d.timer->start();
    }
    forms::on(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    forms::on(&Timer2, &QTimer::timeout, this, [this] { CheckPendingRequests(); });
    forms::on(&Timer3, &QTimer::timeout, this, [this] { Timer3_Timer(); });
    forms::on(&tmrActiveDefective, &QTimer::timeout, this, [this] { Get_Communication(); });
    forms::on(&tmrFlashAll, &QTimer::timeout, this, [this] { tmrFlashAll_Timer(); });
    // tmrDischargeNotice and tmrERAdm have nothing to do when they fire.
}

void MDICorvale::MDIForm_Load() {
    Module1::SignInValuesT& v = Module1::SignInValues();

    strPassword.load(settings::Settings::current());

    // The characters are loaded, never shown; a missing file is no error.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    Genie =
        Agent1->Load(QStringLiteral("Genie"), programFolder.filePath(QStringLiteral("Genie.acs")));
    Merlin = Agent1->Load(QStringLiteral("MERLIN"),
                          programFolder.filePath(QStringLiteral("MERLIN.acs")));

    if (v.objCurrentUser) {
        v.strEmployeeCode = v.objCurrentUser->employeecode().trimmed();
        v.strEmployeeName = v.objCurrentUser->EmployeeName();
    }
    m_panels[1]->setText(userPanelText(v.strEmployeeCode, v.strEmployeeName));
    if (v.objPatientSearch)
        v.objPatientSearch->setParentWindow(this);

    Get_Communication();
    Module1::Load_CorvaleSetup();
    UserSettings();
    CheckPendingRequests();
    Timer2.start();
    Timer1_Timer();
}

QString MDICorvale::userPanelText(const QString& employeeCode, const QString& employeeName) {
    return QStringLiteral("User Name: ") + QStringLiteral(" (") + employeeCode.trimmed() +
           QStringLiteral(")  ") + employeeName;
}

void MDICorvale::UserSettings() {
    const Module1::SignInValuesT& v = Module1::SignInValues();
    const db::Recordset row = polls::readSwitchRow(Module1::connection(), v.strEmployeeCode);
    if (row.isEmpty())
        return; // no row: every item keeps the state it has
    for (const UserSettingsSwitch& sw : userSettingsSwitches()) {
        const bool on = polls::switchOf(row, QLatin1String(sw.column)).value_or(false);
        QAction* item = sw.menuItem ? m_items.value(QLatin1String(sw.menuItem)) : nullptr;
        switch (sw.effect) {
        case SwitchEffect::Enabled:
            if (item)
                setItemEnabled(item, on);
            if (sw.toolbarButton)
                if (QAction* twin = m_items.value(QLatin1String(sw.toolbarButton)))
                    setItemEnabled(twin, on);
            break;
        case SwitchEffect::Visible:
            if (item)
                item->setVisible(on);
            break;
        case SwitchEffect::None:
            break;
        }
        if (qstrcmp(sw.column, "Engineering") == 0 && !on)
            tmrDischargeNotice.stop();
    }
}

void MDICorvale::CheckPendingRequests() {
    m_polls.run(QStringLiteral("pending"), [this] { pollPendingRequests(); });
}

void MDICorvale::Get_Communication() {
    m_polls.run(QStringLiteral("rooms"), [this] { pollRooms(); });
}

void MDICorvale::Get_Discharges() {
    m_polls.run(QStringLiteral("rooms"), [this] { pollDischarges(); });
}

void MDICorvale::pollPendingRequests() {
    const std::optional<bool> pending =
        polls::requestsPending(polls::readPendingCount(Module1::connection()));
    if (!pending)
        return; // no row: the button and its flashing stay as they are
    if (*pending) {
        if (!Timer3.isActive())
            Timer3.start();
        m_communicationItem->setVisible(true);
    } else {
        Timer3.stop();
        m_communicationItem->setVisible(false);
    }
}

void MDICorvale::pollRooms() {
    const polls::RoomsReads reads =
        polls::readRooms(Module1::connection(), Module1::SignInValues().strEmployeeCode);
    const polls::RoomsOutcome outcome =
        polls::roomsOutcome(reads.activateCount, reads.roomsWaiting);
    if (!outcome.roomsWait) {
        m_panelItem->setVisible(false);
        tmrFlashAll.stop();
        return; // the menu items keep their state
    }
    m_panelItem->setVisible(true);
    if (!tmrFlashAll.isActive())
        tmrFlashAll.start();
    m_items.value(QStringLiteral("mnuRmCleaning"))->setVisible(true);
    m_items.value(QStringLiteral("mnuActivate"))->setVisible(outcome.activationsDue);
    const std::optional<bool> engineering =
        polls::switchOf(reads.switchRow, QStringLiteral("Engineering"));
    if (!engineering)
        return; // no switch row: nothing more changes
    setItemEnabled(m_items.value(QStringLiteral("mnuDefectiveRoom")), *engineering);
    if (!*engineering)
        tmrDischargeNotice.stop();
}

void MDICorvale::pollDischarges() {
    const bool roomsWait = polls::roomsWait(polls::readRoomsWaiting(Module1::connection()));
    m_panelItem->setVisible(roomsWait);
    if (roomsWait)
        m_items.value(QStringLiteral("mnuRmCleaning"))->setVisible(true);
}

void MDICorvale::Timer1_Timer() {
    m_panels[2]->setText(forms::clockText(m_now()));
}

void MDICorvale::Timer3_Timer() {
    applyRequestButtonColour(m_requestCycle.next());
}

void MDICorvale::tmrFlashAll_Timer() {
    applyPanelColour(polls::nextPanelColour(m_panelColour));
}

void MDICorvale::applyRequestButtonColour(const QColor& colour) {
    if (colour == m_requestButtonColour)
        return;
    m_requestButtonColour = colour;
    cmdCommunication->setStyleSheet(
        QStringLiteral("QToolButton#cmdCommunication { background-color: %1; }")
            .arg(colour.name()));
}

void MDICorvale::applyPanelColour(const QColor& colour) {
    if (colour == m_panelColour)
        return;
    m_panelColour = colour;
    // A style sheet, because the toolbar's style paints over a palette set on its widgets.
    Picture3->setStyleSheet(
        QStringLiteral("QFrame#Picture3 { background-color: %1; } "
                       "QLabel#Label2 { color: %2; }")
            .arg(colour.name(), palette().color(QPalette::HighlightedText).name()));
}

void MDICorvale::cmdCommunication_Click() {
    const db::Recordset requests =
        Module1::connection().call(QStringLiteral("CORVALE..sp_Corvale_Communication"));
    if (requests.isEmpty()) {
        forms::MsgBox(QStringLiteral("No data found."), forms::Icon::Information,
                      QStringLiteral("Message"));
        return;
    }
    openScreen({Screen::frmCommunication, OpenAs::Modeless});
}

void MDICorvale::toolbarClick(const QString& key) {
    UserSettings();
    // The switches just read decide: a button they have greyed does not act on this click.
    QAction* button = m_items.value(key);
    if (!button || !button->isEnabled())
        return;
    runAction(key);
}

void MDICorvale::runAction(const QString& opener) {
    Module1::SignInValuesT& v = Module1::SignInValues();
    const MenuAction& action = menuAction(opener);
    switch (action.kind) {
    case ActionKind::Nothing:
        return;
    case ActionKind::OpenScreen:
        if (action.reportName)
            v.strReportName = QLatin1String(action.reportName);
        openScreen(action.screen);
        return;
    case ActionKind::Report: {
        ReportRequest request = action.report;
        if (action.reportWithAddress)
            request.values = QStringList{v.strCompanyAddress};
        requestReport(request);
        return;
    }
    case ActionKind::RoomSearch:
        if (v.objPatientSearch && v.objPatientSearch->ValidateRoom(QString(), QString()))
            v.objPatientSearch->ValidateRoom(v.objPatientSearch->Admission().HospitalNumber);
        return;
    case ActionKind::PatientSearch:
        if (v.objPatientSearch && v.objPatientSearch->ValidateAdmission(QString(), QString()))
            v.objPatientSearch->ValidatePatient(v.objPatientSearch->Admission().HospitalNumber);
        return;
    case ActionKind::AdminGate:
        if (v.objCurrentUser && v.objCurrentUser->CheckUserSettings())
            openScreen(action.screen);
        else
            forms::MsgBox(QStringLiteral("Invalid Password!"), forms::Icon::Information);
        return;
    case ActionKind::IncomeReport: {
        // Without the date prompt there are no dates to ask for, and nothing is requested.
        if (!openScreen({Screen::frmDateEntry, OpenAs::Modal}))
            return;
        if (v.strStartDate == QLatin1String("CANCEL"))
            return;
        // No date was ever chosen (the prompt left by its close box before any Ok).
        if (v.strStartDate.isEmpty() && v.strEndDate.isEmpty())
            return;
        ReportRequest request = action.report;
        request.values = QStringList{reportDate(v.strStartDate), reportDate(v.strEndDate)};
        requestReport(request);
        return;
    }
    case ActionKind::VersionBox:
        forms::MsgBox(QStringLiteral("Version ") + programVersion(), forms::Buttons::OKOnly,
                      forms::Icon::None);
        return;
    case ActionKind::ExitQuestion:
        exitQuestion();
        return;
    }
}

bool MDICorvale::exitQuestion() {
    const forms::Answer answer =
        forms::MsgBox(QStringLiteral("Are you sure to close the program ? "), forms::Buttons::YesNo,
                      forms::Icon::Information, QStringLiteral("MESSAGE"));
    if (answer != forms::Answer::Yes)
        return false;
    endProgram();
    return true;
}

void MDICorvale::endProgram() {
    m_ending = true;
    Timer1.stop();
    Timer2.stop();
    Timer3.stop();
    tmrActiveDefective.stop();
    tmrFlashAll.stop();
    if (m_endProgram) {
        m_endProgram();
        return;
    }
    // At once: the event loop ends and no other window is asked anything. Without a running
    // loop (the window used outside the program's own loop) there is nothing to end.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void MDICorvale::closeEvent(QCloseEvent* event) {
    if (m_ending) {
        event->accept();
        return;
    }
    // The child windows go first, each by its own closing handler; the question comes when the
    // main window itself is about to close. A child that refuses to close keeps everything open.
    // A screen that agreed to close has hidden its sub-window and deletes it only once control
    // is back in the event loop, so the area still lists it: only a child still shown refused.
    m_mdiArea->closeAllSubWindows();
    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList();
    if (std::any_of(children.begin(), children.end(),
                    [](const QMdiSubWindow* child) { return !child->isHidden(); })) {
        event->ignore();
        return;
    }
    bool ended = false;
    forms::guard([&] { ended = exitQuestion(); });
    if (ended)
        event->accept();
    else
        event->ignore();
}

QAction* MDICorvale::menuItem(const QString& name) const {
    return m_items.value(name);
}

void MDICorvale::setItemEnabled(QAction* item, bool enabled) {
    item->setProperty("itemEnabled", enabled);
    item->setEnabled(enabled);
}

bool MDICorvale::isItemEnabled(const QString& name) const {
    const QAction* item = m_items.value(name);
    return item && item->property("itemEnabled").toBool();
}

QMenu* MDICorvale::menu(const QString& name) const {
    return m_menus.value(name);
}

QToolButton* MDICorvale::toolbarButton(const QString& key) const {
    return m_buttons.value(key);
}

bool MDICorvale::requestButtonShown() const {
    return m_communicationItem->isVisible();
}

bool MDICorvale::pendingPanelShown() const {
    return m_panelItem->isVisible();
}

QString MDICorvale::statusPanelText(int panel) const {
    if (panel < 1 || panel > 3)
        return {};
    return m_panels[panel - 1]->text();
}

} // namespace shell
