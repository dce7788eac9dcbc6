// The pictures of the tree's image list and the restart button, bundled with the program.

#include "app/ImageList.h"

namespace {

// Each picture is an SVG in the program's resources, under icons and named by name.
QIcon Picture(const char* name) {
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromUtf8(name)));
}

} // namespace

// Only these nine indexes get pictures; any other index gives an empty icon through
// ImageList::Icon.
void LoadTreeImages(ImageList& list) {
    list.Set(TreeImage::FileManager, Picture("filemanager"));
    list.Set(TreeImage::Category, Picture("category"));
    list.Set(TreeImage::About, Picture("about"));
    list.Set(TreeImage::Log, Picture("log"));
    list.Set(TreeImage::SeemEditor, Picture("seem"));
    list.Set(TreeImage::Volume, Picture("volume"));
    list.Set(TreeImage::Folder, Picture("folder"));
    list.Set(TreeImage::Phonebook, Picture("phonebook"));
    list.Set(TreeImage::Backup, Picture("backup"));
}

QIcon RestartPicture() {
    return Picture("restart");
}

QIcon ProgramIcon() {
    // The program's icon comes from its own resource prefix, not from the icons folder.
    return QIcon(QStringLiteral(":/program/zanfor.svg"));
}
