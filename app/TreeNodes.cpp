/*
 * Reads and makes navigation tree nodes. Each node keeps its phone name's bytes in UserRole data,
 * and the shown text is only a fallback. NodeText reads those bytes, NodeLevel counts ancestors,
 * and NodePhonePath joins the texts on the way up from a "File Manager" node into a directory
 * path. NewTreeNode writes both the text and the bytes, so a node it makes reads back exactly.
 */
#include "app/TreeNodes.h"

#include "app/ImageList.h"
#include "app/Names.h"

#include <vector>

std::string NodeText(const QTreeWidgetItem* node) {
    if (!node)
        return {};
    // A node without UserRole data, one not made by NewTreeNode, gives its shown text as UTF-8.
    const QVariant bytes = node->data(0, Qt::UserRole);
    const QByteArray text = bytes.isValid() ? bytes.toByteArray() : node->text(0).toUtf8();
    return std::string(text.constData(), std::size_t(text.size()));
}

int NodeLevel(const QTreeWidgetItem* node) {
    int level = 0;
    for (const QTreeWidgetItem* up = node ? node->parent() : nullptr; up; up = up->parent())
        ++level;
    return level;
}

std::string NodePhonePath(const QTreeWidgetItem* node) {
    std::vector<const QTreeWidgetItem*> below;
    const QTreeWidgetItem* root = node;
    // The nodes are collected leaf first and the root is excluded; the root alone leaves the list
    // empty and the path empty.
    for (; root && root->parent(); root = root->parent())
        below.push_back(root);
    if (!root || NodeText(root) != kNodeFileManager)
        return {};
    std::string path;
    // The nodes are walked root first. Volume "/a/", "mobile" and "picture" build "/a/", then
    // "/a/mobile/", then "/a/mobile/picture/", with no doubled slash.
    for (auto it = below.rbegin(); it != below.rend(); ++it) {
        path += NodeText(*it);
        if (!path.ends_with('/'))
            path += '/';
    }
    return path;
}

// The caller owns the node until it is inserted into a tree.
QTreeWidgetItem* NewTreeNode(const std::string& text, int image, const ImageList& images) {
    auto* node = new QTreeWidgetItem;
    node->setText(0, QString::fromUtf8(text.data(), qsizetype(text.size())));
    node->setData(0, Qt::UserRole, QByteArray(text.data(), qsizetype(text.size())));
    node->setIcon(0, images.Icon(image));
    return node;
}
