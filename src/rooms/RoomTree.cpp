/*
 * Builds a tree whose nodes are found and reported by string keys. addNode stores each key and the
 * names of its images on the item itself and records the item in a hash, so a parent is looked up
 * by key and a click is turned back into a key without walking the tree. Expanding and collapsing
 * swap the icon from the stored names. The hash holds plain pointers to items that the widget
 * owns, so the two have to be filled and emptied together.
 */
#include "rooms/RoomTree.h"

#include "platform/db/Connection.h"
#include "platform/forms/Error.h"

#include <QApplication>
#include <QStyle>

namespace rooms {

namespace {
// Qt keeps the roles below UserRole for itself, so these three cannot clash with the item's text
// or icon.
constexpr int KeyRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;
constexpr int ExpandedImageRole = Qt::UserRole + 2;
} // namespace

RoomTree::RoomTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit NodeClick(keyOf(item)); });
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { showExpanded(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { showExpanded(item, false); });
}

QIcon RoomTree::imageNamed(const QString& name) {
    QStyle* style = QApplication::style();
    if (name == QLatin1String("CloseFolder"))
        return style->standardIcon(QStyle::SP_DirClosedIcon);
    if (name == QLatin1String("OpenFolder"))
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    if (name == QLatin1String("Door"))
        return style->standardIcon(QStyle::SP_DirHomeIcon);
    if (name == QLatin1String("Patient"))
        return style->standardIcon(QStyle::SP_FileIcon);
    // An empty or unknown name gives a null icon, so the node shows its text alone.
    return {};
}

QTreeWidgetItem* RoomTree::addNode(const QString& parentKey, const QString& key,
                                   const QString& text, const QString& image,
                                   const QString& selectedImage, const QString& expandedImage) {
    // Checked before anything is created, so a duplicate leaves both the tree and the hash as they
    // were.
    if (m_nodes.contains(key))
        throw forms::Error(QStringLiteral("Key is not unique in collection"));
    // A parent key not in the hash also yields nullptr and the node becomes a root, so a folder
    // must be added before its entries.
    QTreeWidgetItem* parent = parentKey.isEmpty() ? nullptr : m_nodes.value(parentKey);
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    item->setData(0, ImageRole, image);
    item->setData(0, ExpandedImageRole, expandedImage);
    QIcon icon = imageNamed(image);
    if (!selectedImage.isEmpty()) {
        const QIcon selected = imageNamed(selectedImage);
        // The selected image is drawn at two sizes and merged into the same icon, which lets Qt
        // switch pictures on selection without a handler here.
        for (const QSize& size : {QSize(16, 16), QSize(32, 32)})
            icon.addPixmap(selected.pixmap(size), QIcon::Selected);
    }
    item->setIcon(0, icon);
    m_nodes.insert(key, item);
    return item;
}

QString RoomTree::keyOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, KeyRole).toString() : QString();
}

void RoomTree::fillBranch(db::Connection& connection, const QString& folderKey,
                          const QString& lookup, const QString& textColumn, const QString& image,
                          const QString& selectedImage) {
    const db::Recordset rows = connection.open(lookup);
    for (int row = 0; row < rows.recordCount(); ++row) {
        // With folder key "S" and a Code of " 12 " the key becomes "S12"; the displayed text is
        // passed on untrimmed.
        addNode(folderKey, folderKey + rows.text(QStringLiteral("Code"), row).trimmed(),
                rows.text(textColumn, row), image, selectedImage);
    }
}

void RoomTree::clearNodes() {
    // clear() deletes the items, so the hash would be left with dangling pointers if it were not
    // emptied too.
    clear();
    m_nodes.clear();
}

void RoomTree::showExpanded(QTreeWidgetItem* item, bool expanded) {
    const QString expandedImage = item->data(0, ExpandedImageRole).toString();
    // Without an expanded image the node keeps the icon from addNode, selected picture included.
    if (expandedImage.isEmpty())
        return;
    item->setIcon(0, imageNamed(expanded ? expandedImage : item->data(0, ImageRole).toString()));
}

} // namespace rooms
