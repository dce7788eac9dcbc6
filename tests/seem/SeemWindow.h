#pragma once
// The fixture of the seem window tests: the main window over a phone image with seem records
// of the test's own.

#include "WindowFixture.h"
#include "seem/HexEditor.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class SeemWindow : public PhoneWindow {
protected:
    using Bytes = std::vector<std::uint8_t>;

    [[nodiscard]] std::string SeemPath(int seem, int record) const {
        char name[32];
        std::snprintf(name, sizeof name, "seems/%04x_%04x.seem", seem, record);
        return harness.PhoneFolder() + name;
    }
    // A record of the phone image.
    void PhoneSeem(int seem, int record, const Bytes& bytes) const {
        WriteBytes(SeemPath(seem, record), bytes);
    }
    [[nodiscard]] Bytes PhoneSeemBytes(int seem, int record) const {
        return ReadBytes(SeemPath(seem, record));
    }

    static void WriteBytes(const std::string& path, const Bytes& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static Bytes ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // size bytes counting up from `first`.
    static Bytes Pattern(size_t size, std::uint8_t first = 0) {
        Bytes bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = std::uint8_t(first + i);
        return bytes;
    }
    [[nodiscard]] Bytes EditorBytes() const {
        const HexEditor* editor = harness.windows.MainForm->HexSeem;
        return editor->Document().Bytes();
    }
    // The texts of the log's lines in one colour.
    [[nodiscard]] QStringList Lines(const QColor& colour) const {
        QStringList texts;
        for (const WindowHarness::Line& line : harness.LogLines()) {
            if (line.colour == colour)
                texts.append(line.text);
        }
        return texts;
    }
    [[nodiscard]] QStringList RedLines() const { return Lines(QColor(255, 0, 0)); }
};
