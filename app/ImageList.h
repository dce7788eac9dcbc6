#pragma once
// An image list: pictures addressed by a fixed index, as the tree's and the lists' items name
// them. An index without a picture gives an empty icon.

#include <QIcon>

#include <map>

class ImageList {
public:
    void Set(int index, const QIcon& icon) { icons[index] = icon; }
    [[nodiscard]] QIcon Icon(int index) const {
        const auto found = icons.find(index);
        return found == icons.end() ? QIcon() : found->second;
    }
    [[nodiscard]] bool Has(int index) const { return icons.count(index) != 0; }

private:
    std::map<int, QIcon> icons;
};

// Pictures of the navigation tree's image list, by the index its nodes carry.
namespace TreeImage {
inline constexpr int FileManager = 9;
inline constexpr int Category = 12;
inline constexpr int About = 36;
inline constexpr int Log = 38;
inline constexpr int SeemEditor = 40;
inline constexpr int Volume = 42;
inline constexpr int Folder = 43;
inline constexpr int Phonebook = 44;
inline constexpr int Backup = 45;
} // namespace TreeImage

// Fills the tree's image list from the pictures bundled with the program.
void LoadTreeImages(ImageList& list);
// The restart button's picture.
QIcon RestartPicture();
// The program's icon, as the desktop's menu shows it.
QIcon ProgramIcon();
