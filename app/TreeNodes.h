#pragma once
// Nodes of the navigation tree as the file manager reads and makes them. A node keeps the
// bytes of its text (a phone name) in its data; phone paths are built from those bytes, never
// from the shown text.

#include <QTreeWidgetItem>

#include <string>

class ImageList;

// The bytes of the node's text.
[[nodiscard]] std::string NodeText(const QTreeWidgetItem* node);

// The node's depth: 0 for a top-level node.
[[nodiscard]] int NodeLevel(const QTreeWidgetItem* node);

// The phone path of a node of the "File Manager" branch: the texts below the root, each
// followed by "/" unless it ends with one (/a/mobile/picture/); empty for the root itself and
// for a node of another branch.
[[nodiscard]] std::string NodePhonePath(const QTreeWidgetItem* node);

// A new node, not yet in a tree, with the text and the picture.
[[nodiscard]] QTreeWidgetItem* NewTreeNode(const std::string& text, int image,
                                           const ImageList& images);
