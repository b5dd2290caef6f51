#pragma once

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

namespace db {
class Connection;
}

namespace rooms {

// The tree of stations and accommodations that the close-room window and the master-status
// screen filter their room lists by. Every node has a key: a folder's is one letter, an entry's
// is its folder's letter followed by the trimmed code, so a click tells by the key's first letter
// which filter it sets and by the rest which code. Images are named as the screens name them
// ("CloseFolder", "OpenFolder", "Door", "Patient"); a node shows its expanded image while open.
class RoomTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit RoomTree(QWidget* parent = nullptr);

    // Adds a node under the node keyed parentKey (a root when empty). An empty image name
    // means none of that kind.
    QTreeWidgetItem* addNode(const QString& parentKey, const QString& key, const QString& text,
                             const QString& image, const QString& selectedImage = {},
                             const QString& expandedImage = {});
    QTreeWidgetItem* node(const QString& key) const { return m_nodes.value(key); }
    static QString keyOf(const QTreeWidgetItem* item);

    // Adds one entry per row of the lookup under the folder, in the order returned: key = folder
    // key + trimmed `Code`, text = the column textColumn. A key already in the tree is an error
    // (as adding a duplicate node was), raised after the entries before it were added.
    void fillBranch(db::Connection& connection, const QString& folderKey, const QString& lookup,
                    const QString& textColumn, const QString& image,
                    const QString& selectedImage = {});

    // Clears the tree and its keys.
    void clearNodes();

signals:
    // A node was clicked; its key.
    void NodeClick(const QString& key);

private:
    static QIcon imageNamed(const QString& name);
    void showExpanded(QTreeWidgetItem* item, bool expanded);

    QHash<QString, QTreeWidgetItem*> m_nodes;
};

} // namespace rooms
