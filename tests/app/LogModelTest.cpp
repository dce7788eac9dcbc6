// The log's lines as the model keeps them.

#include "app/LogModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the log model that keeps coloured text lines: appended lines come back whole with their
// colours, text holding line breaks becomes several lines, a range of lines joins as plain text,
// and search goes round in either direction ignoring letter case. Each test builds its own
// LogModel with Append and reads it back only through Count, Bytes, Colour, PlainText, Find and
// the Qt model roles.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kRed = qRgb(255, 0, 0);

} // namespace

TEST(LogModel, KeepsEveryLineWholeAcrossItsBlocks) {
    // Short lines that fill several blocks, one line longer than a block, empty lines.
    LogModel model;
    std::vector<std::string> written;
    for (int i = 0; i < 20000; ++i) {
        std::string line = "line " + std::to_string(i) + std::string(i % 13, '.');
        if (i == 7000)
            line = std::string(200 * 1024, 'L');
        if (i % 1000 == 1)
            line.clear();
        written.push_back(line);
        // Odd lines are green and even lines red, so a colour kept against the wrong line shows up
        // as a mismatch.
        model.Append(i % 2 ? kGreen : kRed, line);
    }
    ASSERT_EQ(model.Count(), 20000);
    EXPECT_EQ(model.rowCount(), 20000);
    for (int i = 0; i < model.Count(); ++i) {
        ASSERT_EQ(model.Bytes(i), written[size_t(i)]) << "line " << i;
        ASSERT_EQ(model.Colour(i), i % 2 ? kGreen : kRed) << "line " << i;
    }
    EXPECT_EQ(model.data(model.index(3), Qt::DisplayRole).toString(), "line 3...");
    EXPECT_EQ(model.data(model.index(3), Qt::ForegroundRole).value<QColor>(), QColor(kGreen));
}

TEST(LogModel, ALineHoldingLineBreaksGivesOneLinePerPiece) {
    struct Case {
        std::string written;
        std::vector<std::string> lines;
    };
    // CR, LF and CRLF each end a line, a trailing break leaves an empty last line, and empty text
    // still makes one line.
    const Case cases[] = {
        {"no break", {"no break"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\rc", {"a", "b", "c"}},
        {"a\n\nb\n", {"a", "", "b", ""}},
        {"para\xE2\x80\xA9graph", {"para", "graph"}},
        {"line\xE2\x80\xA8separator stays", {"line\xE2\x80\xA8separator stays"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        LogModel model;
        model.Append(kRed, c.written);
        ASSERT_EQ(model.Count(), int(c.lines.size())) << c.written;
        for (int i = 0; i < model.Count(); ++i) {
            EXPECT_EQ(model.Bytes(i), c.lines[size_t(i)]) << c.written;
            EXPECT_EQ(model.Colour(i), kRed) << c.written;
        }
    }
}

TEST(LogModel, PlainTextIsOneLineALine) {
    LogModel model;
    for (const char* line : {"zero", "one", "", "three", "caf\xc3\xa9"})
        model.Append(kBlack, line);
    EXPECT_EQ(model.PlainText(1, 3), "one\n\nthree");
    EXPECT_EQ(model.PlainText(3, 1), "one\n\nthree");
    EXPECT_EQ(model.PlainText(4, 4), QString::fromUtf8("caf\xc3\xa9"));
    EXPECT_EQ(model.PlainText(0, 4), QString::fromUtf8("zero\none\n\nthree\ncaf\xc3\xa9"));
}

TEST(LogModel, FindGoesRoundInBothDirectionsIgnoringLetterCase) {
    LogModel model;
    for (const char* line : {"FileRead ok", "progress", "fileread failed", "Ready", "progress"})
        model.Append(kBlack, line);
    struct Case {
        const char* needle;
        int from;
        bool forward;
        std::optional<int> found;
    };
    // From -1 the search starts before the first row going forwards, or after the last row going
    // backwards. From a row it starts next to that row, so when that row is the only match it is
    // found again after a full round.
    const Case cases[] = {
        {"fileread", -1, true, 0},  {"fileread", 0, true, 2},  {"fileread", 2, true, 0},
        {"fileread", -1, false, 2}, {"fileread", 2, false, 0}, {"fileread", 0, false, 2},
        {"READY", 3, true, 3},      {"progress", 4, false, 1}, {"progress", 1, false, 4},
        {"absent", 2, true, {}},    {"", 0, true, {}},         {"ok", 99, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.Find(c.needle, c.from, c.forward), c.found)
            << c.needle << " from " << c.from << (c.forward ? " forwards" : " backwards");
    }
    EXPECT_EQ(LogModel().Find("x", -1, true), std::nullopt);
}
