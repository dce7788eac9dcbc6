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

} // namespace

bool CreateDemoPhone(const std::string& folder) {
    if (folder.empty())
        return false;
    const std::filesystem::path root(folder);
    std::error_code error;
    if (root.has_parent_path())
        std::filesystem::create_directories(root.parent_path(), error);
    if (mkdir(root.c_str(), 0755) != 0) // an existing folder is never touched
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
