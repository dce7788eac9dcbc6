#pragma once
// What the shell calls back in the subsystems. The shell applies the navigation's panel rules,
// runs the first activation and the timer's wipe, but the file manager's and the seem editor's
// parts of them belong to those subsystems: each one's connect function fills its hooks. A hook
// left empty does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A node of the "File Manager" branch as the navigation read it, before anything could change
// the tree.
struct FileManagerChoice {
    int Level = 0;         // 0 for "File Manager" itself, 1 for a volume, deeper a directory
    std::string Volume;    // the level-1 node's text on the way to the root; empty for level 0
    std::string PhonePath; // /a/mobile/picture/; empty for level 0
};

// The feature catalogue as the first activation loaded it.
struct CatalogueCategories {
    std::vector<std::string> Names; // the categories, in order
    std::string Problem;            // the red line saying why it was not read; empty when it was
};

struct SubsystemHooks {
    // A node of the "File Manager" branch was chosen.
    std::function<void(const FileManagerChoice&)> FileManagerNodeChosen;
    // A node below "Seem Editor" was chosen: its text, the category's name.
    std::function<void(const std::string&)> SeemCategoryChosen;
    // The first activation: the feature catalogue is loaded; its category names in order, and
    // the red line that says why it could not be read (empty when it was).
    std::function<CatalogueCategories()> LoadCatalogueCategories;
    // The first activation, after the catalogue: each subsystem's own start. Run in the order
    // registered.
    std::vector<std::function<void()>> Activated;
    // The timer's wipe while no phone is attached, and no command runs: each subsystem clears
    // what it showed of the phone. Run in the order registered.
    std::vector<std::function<void()>> PhoneGoneWipes;
    // The phone listed afresh into the model, every volume whatever Skip disks says, and shown
    // in the file manager's tree, as "Refresh all" does: the file manager answers it, for the
    // backup, which must see every file. ModelListing() then says what it could not see.
    std::function<void()> ListWholePhone;
    // The model changed under the tree (a restore sent files into it): the file manager shows
    // it again.
    std::function<void()> ShowPhoneFiles;
    // The model was listed afresh (the phone or a volume): each subsystem that shows figures of
    // it updates them. Run in the order registered.
    std::vector<std::function<void()>> PhoneListed;
    // A node below "Seem Editor" is about to be chosen (its text): false keeps the category
    // shown, and the tree goes back to its node.
    std::function<bool(const std::string&)> SeemCategoryLeaving;
    // Whether the seem editor holds a record that "Save to phone" can send (it holds bytes).
    std::function<bool()> SeemRecordHeld;
    // Before the window closes: a subsystem holding unsaved work asks the user, and answers
    // false to keep the window open. Run in the order registered, until one answers false.
    std::vector<std::function<bool()>> MayClose;
    // A phonebook the file manager read from the phone (its phone path and bytes), for the
    // phonebook reader: true when it was listed, false when it was refused (the reader says
    // why). The assembly joins the two; left empty, "Open in Phonebook Reader" stays greyed.
    std::function<bool(const std::string& phonePath, std::unique_ptr<std::uint8_t[]> bytes,
                       std::int32_t size)>
        OpenPhonebook;
};
