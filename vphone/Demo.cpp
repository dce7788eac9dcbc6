#include "vphone/Demo.h"

#include "vphone/Formats.h"
#include "vphone/Image.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace vphone {

namespace {

struct DemoFile {
    const char* path; // below the image folder
    Bytes content;
    FileWords words;
};

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// ---- The demo phonebooks ------------------------------------------------------------------
// Phonebook files as a phone keeps them: a header, then one record per slot, each record
// beginning with the marker 0x81, its name's length, its kind (0x08 an entry), the name in the
// phone's one-byte Cyrillic form, the number field (its length, the type byte, the digits two
// per byte, low half first) and further bytes; a slot's unused bytes are 0xFF.

constexpr uint8_t kMarker = 0x81;
constexpr uint8_t kEntryKind = 0x08;
constexpr uint8_t kGroupKind = 0x0A; // a block that is no entry: a caller group

struct DemoContact {
    const char* name;   // UTF-8: Latin letters and Russian ones
    const char* number; // "+" for an international number; digits, "*" and "#"
    bool starred;       // the bytes after the number carry the 0xFF marks the reader skips
};

constexpr DemoContact kDemoContacts[] = {
    {"Anna Berg", "+4930123456", false},
    {"Алексей Смирнов", "+79161234567", true},
    {"Boris Kuznetsov", "84952345678", false},
    {"Ёлка (дача)", "+74957654321", false},
    {"Voicemail", "*86", true},
    {"Дмитрий", "89031112233", false},
    {"Elena Popova", "+79265550101", false},
    {"Алёна", "+79039876543", true},
    {"Office", "+442071234567", false},
    {"Бабушка", "84993334455", false},
    {"Frank Miller", "+12125550123", true},
    {"Галина Петровна", "+79217778899", false},
    {"Balance", "*100#", false},
    {"Жанна", "89107654321", true},
    {"Grace Lee", "+6561234567", false},
    {"Игорь Волков", "+79051230000", false},
    {"Hotel Astoria", "+78123133333", true},
    {"Ксения", "89998887766", false},
    {"Ivan Petrov", "+79161112233", false},
    {"Любовь Андреевна", "84956667788", true},
    {"Julia", "+380441234567", false},
    {"Мама", "+79160001122", false},
    {"Kiosk", "1234", true},
    {"Николай", "89262223344", false},
    {"Laura Rossi", "+390612345678", false},
    {"Ольга Юрьевна", "+79857776655", true},
    {"Pizza", "84957771122", false},
    {"Папа", "+79160003344", false},
    {"Taxi", "+74952222222", true},
    {"Сергей Щукин", "89164445566", false},
    {"Эдуард", "+79035554433", false},
    {"Юлия Шевченко", "+380671234567", true},
    {"Ярослав", "89053332211", false},
    {"Emergency", "112", false},
};

constexpr DemoContact kOldContacts[] = {
    {"Anna Berg", "+4930123456", false},
    {"Дмитрий", "89031112233", true},
    {"Office", "+442071234567", false},
    {"Мама", "+79160001122", false},
    {"Ёжик", "*21#", true},
    {"Taxi", "+74952222222", false},
};

// One UTF-8 character's code point, moving `at` past it; Latin, Cyrillic and common signs only.
uint32_t NextCodePoint(const char*& at) {
    const auto byte = static_cast<uint8_t>(*at++);
    if (byte < 0x80)
        return byte;
    uint32_t point = byte & (byte >= 0xE0 ? 0x0F : 0x1F);
    const int more = byte >= 0xE0 ? 2 : 1;
    for (int i = 0; i < more && *at; ++i)
        point = (point << 6) | (static_cast<uint8_t>(*at++) & 0x3F);
    return point;
}

// A name in the phone's one-byte form: capital A to small ya as 0x90 to 0xCF, capital Io 0x81,
// small io 0xD1, Latin letters as they are.
Bytes PhoneName(const char* name) {
    Bytes bytes;
    for (const char* at = name; *at;) {
        const uint32_t point = NextCodePoint(at);
        if (point >= 0x0410 && point <= 0x044F)
            bytes.push_back(static_cast<uint8_t>(0x90 + (point - 0x0410)));
        else if (point == 0x0401)
            bytes.push_back(0x81);
        else if (point == 0x0451)
            bytes.push_back(0xD1);
        else
            bytes.push_back(static_cast<uint8_t>(point < 0x80 ? point : '?'));
    }
    return bytes;
}

// The number field: its length, the type byte and the digits, two per byte, low half first,
// "*" as A, "#" as B, an odd count filled with F.
Bytes PhoneNumberField(const std::string& number) {
    const bool international = !number.empty() && number[0] == '+';
    std::vector<uint8_t> digits;
    for (size_t i = international ? 1 : 0; i < number.size(); ++i) {
        const char c = number[i];
        digits.push_back(c == '*' ? 0xA : c == '#' ? 0xB : static_cast<uint8_t>(c - '0'));
    }
    if (digits.size() % 2)
        digits.push_back(0xF);
    Bytes field{static_cast<uint8_t>(1 + digits.size() / 2),
                static_cast<uint8_t>(international ? 0x91 : 0x81)};
    for (size_t i = 0; i < digits.size(); i += 2)
        field.push_back(static_cast<uint8_t>(digits[i] | digits[i + 1] << 4));
    return field;
}

// The bytes after the number that the reader skips. The plain layout reads a mark two bytes on,
// the prefixed one does not; both read one ten bytes after the tail's start. A starred record
// sets those marks to 0xFF, each of which moves the next field one byte on.
Bytes RecordTail(bool plain, bool starred, uint8_t category) {
    Bytes tail{0x00, category};
    if (plain)
        tail.push_back(starred ? 0xFF : 0x01);
    if (plain && starred)
        tail.push_back(0x01);
    // The tail's start is the category in the prefixed layout, the byte after it in the plain.
    for (uint8_t i = 0; i < (plain ? 10 : 9); ++i)
        tail.push_back(static_cast<uint8_t>(0x20 + i)); // speed dial, ring tone, picture...
    tail.push_back(starred ? 0xFF : 0x00);
    if (starred)
        tail.push_back(0x00);
    tail.push_back(0x00);
    tail.push_back(0x00);
    return tail;
}

// A phonebook file: `header` bytes of which the last chooses the layout, then one record per
// 64-byte slot, a caller group's block among them.
Bytes MakePhonebook(const DemoContact* contacts, size_t count, size_t header, bool plain) {
    constexpr size_t kSlot = 64;
    Bytes file(header, 0xFF);
    const char kSignature[] = "PHONEBOOK";
    std::copy(kSignature, kSignature + sizeof kSignature - 1, file.begin());
    file[header - 1] = plain ? 0x00 : 0x02;
    auto slot = [&](Bytes record) {
        record.resize(kSlot, 0xFF);
        file.insert(file.end(), record.begin(), record.end());
    };
    for (size_t i = 0; i < count; ++i) {
        const Bytes name = PhoneName(contacts[i].name);
        Bytes record{kMarker, static_cast<uint8_t>(name.size()), kEntryKind};
        record.insert(record.end(), name.begin(), name.end());
        const Bytes number = PhoneNumberField(contacts[i].number);
        record.insert(record.end(), number.begin(), number.end());
        const Bytes tail = RecordTail(plain, contacts[i].starred, static_cast<uint8_t>(1 + i % 4));
        record.insert(record.end(), tail.begin(), tail.end());
        slot(std::move(record));
        if (i == 2) {
            const Bytes group = PhoneName("Семья");
            Bytes block{kMarker, static_cast<uint8_t>(group.size()), kGroupKind};
            block.insert(block.end(), group.begin(), group.end());
            slot(std::move(block));
        }
    }
    return file;
}

std::vector<DemoFile> DemoFiles() {
    const Bytes snake = MakeJar("Snake", "Zanfor Games");
    const Bytes blocks = MakeJar("Blocks", "Zanfor Games");
    constexpr FileWords kPlain{};
    constexpr FileWords kSystem{0x05, 0x0001};  // read only, system
    constexpr FileWords kHidden{0x06, 0x0001};  // hidden, system
    constexpr FileWords kArchive{0x20, 0x0000}; // archive
    return {
        {"a/mobile/picture/sunset.bmp", MakeBmp(48, 32, 40), kPlain},
        {"a/mobile/picture/flower.png", MakePng(32, 32, 200), kPlain},
        {"a/mobile/picture/logo.gif", MakeGif(24, 24, 90), kPlain},
        {"a/mobile/audio/ring_tone.wav", MakeWav(440, 300), kPlain},
        {"a/mobile/audio/alarm.wav", MakeWav(880, 200), kPlain},
        {"a/mobile/audio/melody.mid", MakeMidi({64, 62, 60, 62, 64, 64, 64}), kPlain},
        {"a/mobile/video/welcome.3gp", Make3gp("Welcome to your phone"), kPlain},
        {"a/mobile/kjava/Snake.jar", snake, kPlain},
        {"a/mobile/kjava/Snake.jad", Text(MakeJad("Snake", "Zanfor Games", snake.size())), kPlain},
        {"a/mobile/kjava/Blocks.jar", blocks, kPlain},
        {"a/mobile/kjava/Blocks.jad", Text(MakeJad("Blocks", "Zanfor Games", blocks.size())),
         kPlain},
        {"a/mobile/notes/shopping.txt", Text("milk\r\nbread\r\nbatteries\r\n"), kArchive},
        {"a/mobile/notes/readme.txt",
         Text("This phone is the virtual phone of Zanfor.\r\n"
              "Its files live in a folder on your computer.\r\n"),
         kPlain},
        {"b/mobile/picture/holiday_01.bmp", MakeBmp(40, 30, 160), kPlain},
        {"b/mobile/picture/holiday_02.png", MakePng(40, 30, 20), kPlain},
        {"b/mobile/audio/ambient.mid", MakeMidi({48, 55, 60, 67, 72, 67, 60, 55}), kPlain},
        {"b/docs/manual.txt", Text("Press the menu key to open the main menu.\r\n"), kPlain},
        {"b/docs/Release notes.txt", Text("Version 1.0: first release.\r\n"), kArchive},
        {"c/system/version.txt", Text("R374_G_0E.30.49R\r\n"), kSystem},
        {"c/system/config.dat", Bytes{0x01, 0x00, 0x32, 0x00, 0x10, 0x27, 0xFF, 0x7F}, kHidden},
        {"c/langpack/english.lng", Text("[language]\r\nname=English\r\ncode=en\r\n"), kSystem},
        // The user's own settings and data, one file at least of each backup category.
        {"a/mobile/system/sound.prm", Bytes{0x03, 0x07, 0x05, 0x01, 0x00, 0x02}, kPlain},
        {"a/mobile/system/dnp.prf", Text("language=en\r\ninput=abc\r\n"), kPlain},
        {"a/mobile/system/alarms.dat", Bytes{0x01, 0x07, 0x1E, 0x7F, 0x00, 0x00, 0x01, 0x00},
         kPlain},
        {"a/mobile/system/finlight.dat", Bytes{0x00, 0xFF, 0x80, 0x40, 0x20}, kPlain},
        {"a/mobile/browser/session.dat", Text("http://wap.example/start\r\n"), kPlain},
        {"a/mobile/itap/userdict.dat", Text("zanfor\r\ntolvarek\r\n"), kPlain},
        {"a/mobile/menus/main.mnu", Text("[menu]\r\n1=Messages\r\n2=Phonebook\r\n"), kPlain},
        // The phone's phonebook (plain layout, first record at 6000) and an older backup of it
        // (prefixed layout, first record at 8250).
        {"a/mobile/phonebook/phonebook.db",
         MakePhonebook(kDemoContacts, std::size(kDemoContacts), 6000, true), kPlain},
        {"b/backup/phonebook_old.db",
         MakePhonebook(kOldContacts, std::size(kOldContacts), 8250, false), kArchive},
    };
}

// Seem records: seem, record and size; the bytes are a fixed pattern of the three.
struct DemoSeem {
    int seem;
    int record;
    int size;
};

constexpr DemoSeem kDemoSeems[] = {
    {0x0032, 0x0001, 64},
    {0x0032, 0x0002, 64},
    {0x0001, 0x0001, 16},
    {0x0105, 0x0001, 256},
};

bool WriteDemoFile(const std::filesystem::path& root, const std::string& relative,
                   const Bytes& content) {
    const std::filesystem::path target = root / relative;
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error)
        return false;
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    return std::fclose(file) == 0 && ok;
}

// A real folder (not a link to one) that holds nothing.
bool IsEmptyFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::symlink_status(folder, error)) &&
           std::filesystem::is_empty(folder, error) && !error;
}

} // namespace

bool CreateDemoPhone(const std::string& folder) {
    if (folder.empty())
        return false;
    std::filesystem::path root(folder);
    // "/x/phone/" names the folder phone, as "/x/phone" does; taken as it stands, its parent
    // would be the folder itself, made before it could be made as the demo.
    while (root.has_relative_path() && root.filename().empty())
        root = root.parent_path();
    std::error_code error;
    if (root.has_parent_path())
        std::filesystem::create_directories(root.parent_path(), error);
    // A folder made for the phone beforehand and left empty is taken; one that holds anything
    // (or is no folder of its own) is never touched.
    if (mkdir(root.c_str(), 0755) != 0 && !IsEmptyFolder(root))
        return false;

    bool ok = true;
    std::map<std::string, FileWords> words;
    for (const DemoFile& file : DemoFiles()) {
        ok = WriteDemoFile(root, file.path, file.content) && ok;
        if (file.words.attributes != 0 || file.words.aux != 0)
            words["/" + std::string(file.path)] = file.words;
    }
    std::filesystem::create_directories(root / "a/mobile/empty", error);

    for (const DemoSeem& seem : kDemoSeems) {
        Bytes record(static_cast<size_t>(seem.size));
        for (size_t i = 0; i < record.size(); ++i)
            record[i] = static_cast<uint8_t>((i * 13 + seem.seem + seem.record * 7) & 0xFF);
        char name[32];
        std::snprintf(name, sizeof name, "seems/%04x_%04x.seem", seem.seem, seem.record);
        ok = WriteDemoFile(root, name, record) && ok;
    }

    const Image image(folder);
    ok = image.SaveWords(words) && ok;
    ok = image.SetCapacity('a', 4 * 1024 * 1024) && ok;
    ok = image.SetCapacity('b', 32 * 1024 * 1024) && ok;
    ok = image.SetCapacity('c', 2 * 1024 * 1024) && ok;
    return ok;
}

} // namespace vphone
