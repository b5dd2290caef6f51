#pragma once

#include "shell/PollLogic.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;

namespace agent {
class clsAgent;
class clsCharacter;
} // namespace agent
namespace settings {
class Settings;
}

namespace shell {

// The password of the password prompt, as the settings keep it: only a salted hash. A typed text
// is checked against it in constant time; no clear password is ever held.
class PromptPassword {
public:
    void load(const settings::Settings& settings);
    bool matches(const QString& typed) const;
    bool isSet() const { return m_check != nullptr; }

private:
    std::function<bool(const QString&)> m_check;
};

// The program's main window: the MDI parent with the menus, the toolbar with the pending-request
// indicators, the status bar with the signed-in user and the clock, and the polls that keep the
// indicators up to date. Opened once, after sign-in; closing it ends the program.
class MDICorvale : public QMainWindow {
    Q_OBJECT
public:
    explicit MDICorvale(QWidget* parent = nullptr);
    ~MDICorvale() override;

    // The window of the run; nullptr before it opens.
    static MDICorvale* instance();

    // The load, in its order: prompt password, assistant characters, the signed-in user into
    // the status bar, the rooms poll, the setup row, the user's switches, the pending-request
    // poll. Run once by the opener before the window shows.
    void MDIForm_Load();

    // Applies the signed-in user's menu switches (read afresh every time).
    void UserSettings();
    // The rooms-awaiting-cleaning poll (also the activation count and the Engineering switch).
    void Get_Communication();
    // The re-poll the cleaning record asks for once its Save has ended.
    void Get_Discharges();
    // The nurses' pending-request poll.
    void CheckPendingRequests();

    // Public values.
    agent::clsCharacter* Genie = nullptr;
    agent::clsCharacter* Merlin = nullptr;
    PromptPassword strPassword;

    // Runs what a menu item, toolbar button or drop-down entry does, by its objectName.
    void runAction(const QString& opener);
    // A toolbar click: the switches are applied again, and the button acts only when it is
    // still enabled afterwards.
    void toolbarClick(const QString& key);
    // The exit question; true when answered Yes (the program is then ended).
    bool exitQuestion();
    void cmdCommunication_Click();
    // The timers' handlers: the clock, and the two colour cycles.
    void Timer1_Timer();
    void Timer3_Timer();
    void tmrFlashAll_Timer();

    // Controls, for the screens and tests that reach into the window.
    QAction* menuItem(const QString& name) const; // menu items and toolbar buttons by name
    // An item's own enabled state. Qt greys every hidden action, so a hidden item's state is
    // kept beside it; it is what the item has once it is shown.
    bool isItemEnabled(const QString& name) const;
    QMenu* menu(const QString& name) const;
    QToolButton* toolbarButton(const QString& key) const;
    QMdiArea* mdiArea() const { return m_mdiArea; }
    QString statusPanelText(int panel) const; // 1 to 3
    bool requestButtonShown() const;          // cmdCommunication
    bool pendingPanelShown() const;           // Picture3
    QColor requestButtonColour() const { return m_requestButtonColour; }
    const polls::RequestButtonCycle& requestButtonCycle() const { return m_requestCycle; }

    QTimer Timer1;             // status-bar clock
    QTimer Timer2;             // pending-request poll
    QTimer Timer3;             // request button's colour cycle
    QTimer tmrActiveDefective; // rooms poll
    QTimer tmrFlashAll;        // panel's colour cycle
    QTimer tmrDischargeNotice; // does nothing; stopped by the Engineering switch
    QTimer tmrERAdm;           // does nothing; nothing starts it

    QPointer<QToolButton> cmdCommunication;
    QPointer<QFrame> Picture3;
    QPointer<QLabel> Label2;
    QPointer<QToolButton> cmdStationLink;

    // Test seams: the clock's source and how the program ends.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    void setProgramEnd(std::function<void()> end) { m_endProgram = std::move(end); }

    // The status-bar text of the signed-in user: the code trimmed, in brackets.
    static QString userPanelText(const QString& employeeCode, const QString& employeeName);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void buildTimers();
    void pollPendingRequests();
    void pollRooms();
    void pollDischarges();
    void applyRequestButtonColour(const QColor& colour);
    void applyPanelColour(const QColor& colour);
    void endProgram();
    void setItemEnabled(QAction* item, bool enabled);

    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_toolbar = nullptr;
    QAction* m_communicationItem = nullptr; // the toolbar places that show or hide the widgets
    QAction* m_panelItem = nullptr;
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QToolButton*> m_buttons;
    QLabel* m_panels[3] = {nullptr, nullptr, nullptr};
    agent::clsAgent* Agent1 = nullptr;
    agent::clsAgent* Agent2 = nullptr;

    polls::RequestButtonCycle m_requestCycle;
    polls::PollRunner m_polls;
    QColor m_requestButtonColour;
    QColor m_panelColour;
    std::function<QDateTime()> m_now;
    std::function<void()> m_endProgram;
    bool m_ending = false;
};

} // namespace shell
