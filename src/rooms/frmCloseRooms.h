#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class FlexGrid;
}

namespace rooms {

class RoomTree;

// Where rooms are taken out of use. The upper half lists the hospital's rooms of the station or
// accommodation chosen in the tree; a double-click on a room that is not occupied opens the tag
// screen to close it or tag it defective. The lower half lists the rooms closed now; a
// double-click there opens the closed-room dialog to reopen or update the room. A splitter that
// the user drags divides the tree from the listing.
class frmCloseRooms : public forms::Form {
    Q_OBJECT
public:
    frmCloseRooms();

    // The room of the listing row last double-clicked.
    QString RoomID() const { return m_roomId; }

    // Lays the tree, the splitter handle, the listing and the search bar out for a splitter at
    // x twips from the frame's left.
    void SizeControls(int x);
    void InitListingGrid();
    void InitClosedRoomsGrid();

    // The splitter, as the mouse drives it: x within the handle, in twips.
    void imgSplitter_MouseDown();
    void imgSplitter_MouseMove(int xTwips);
    void imgSplitter_MouseUp();
    bool isDragging() const { return m_moving; }

    static inline const QString ClosedRoomsFormat =
        QStringLiteral(" | Room No. | Room Description | Station | Updated by (UserName) | Date "
                       "Updated | Remarks");

    QPointer<QGroupBox> fraRooms, fraClosed;
    QPointer<QLabel> lblTitle0, lblTitle1;
    QPointer<QComboBox> cboSearch;
    QPointer<QLineEdit> txtSearch;
    QPointer<QPushButton> cmdFind;
    QPointer<RoomTree> tvTreeView;
    QPointer<QLabel> imgSplitter;
    QPointer<QFrame> picSplitter;
    QPointer<forms::FlexGrid> GridListing, GridRooms;
    QPointer<QPushButton> cmdRefresh, cmdClose;

    static constexpr int FormWidth = 15360;
    static constexpr int FormHeight = 9660;
    static constexpr int SplitterStart = 2040;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    void Form_Resize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int formWidthTwips() const;
    void LoadTreeBranch(const QString& folderKey, const QString& lookup);
    void tvTreeView_NodeClick(const QString& key);
    void GridListing_DblClick();
    void GridRooms_DblClick();
    void cmdRefresh_Click();

    QString m_roomId;
    bool m_moving = false;
};

} // namespace rooms
