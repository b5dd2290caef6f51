#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>
#include <array>
#include <initializer_list>

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace forms {
class FlexGrid;
}

namespace rooms {

class RoomTree;

// Sets a room's master status letter: Active, Inactive, Out of Order / Defective for a period, or
// On Hold until a date. The room is found in a grid filtered by the tree of stations and
// accommodations, or typed; its master record comes from the patient-search component's room
// object, which also stores the new letter. Exit only hides the window, so the next opening
// shows it as it was left; the window's close box ends it.
class frmUpdateRoomStatus : public forms::Form {
    Q_OBJECT
public:
    frmUpdateRoomStatus();

    // The stored master letter of the room in the room box ("" when none).
    QString CheckOriginalRoomStatus();
    void SaveQXLogFile(const QString& strRoomID, const QString& strUserID,
                       const QString& strRemarks);
    void FormatRoomGrid();

    QString stationFilter() const { return m_station; }
    QString accomodationFilter() const { return m_accomodation; }

    // The four options by their index: 0 Active, 1 Out of Order / Defective, 2 Inactive,
    // 3 On Hold; the three pickers: 0 "until", 1 From, 2 To.
    QPointer<RoomTree> tvTreeView;
    QPointer<forms::FlexGrid> grdRooms;
    std::array<QPointer<QLabel>, 2> lblTitle;
    QPointer<QLineEdit> txtRoom, txtStation, txtAccomodation;
    QPointer<QPlainTextEdit> txtRemarks;
    std::array<QPointer<QRadioButton>, 4> optRoomStatus;
    std::array<QPointer<QDateEdit>, 3> DTPicker1;
    std::array<QPointer<QPushButton>, 2> cmdOptions;
    QPointer<QPushButton> cmdClear;

    static constexpr int FormWidth = 12120;
    static constexpr int FormHeight = 8160;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTree();
    void tvTreeView_NodeClick(const QString& key);
    void grdRooms_Click();
    void loadRoom(const QString& number, bool typed);
    void optRoomStatus_Click(int index);
    void clearOptions(std::initializer_list<int> which);
    void cmdSave_Click();
    void cmdClear_Click();
    void readRoomList();

    QPointer<QButtonGroup> m_options;
    QString m_station;
    QString m_accomodation;
    // The room last loaded into the room object by this screen; Save works on it alone.
    QString m_loadedRoom;
};

} // namespace rooms
