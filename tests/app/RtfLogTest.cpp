// The RTF document of the saved log.

#include "app/RtfLog.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Skips the header up to and including "\fs20\r\n" (7 characters) and returns the body. Without
// that marker it returns the whole document, so the comparison fails with the full text shown.
std::string Body(const std::string& rtf) {
    const auto start = rtf.find("\\fs20\r\n");
    return start == std::string::npos ? rtf : rtf.substr(start + 7);
}

} // namespace

struct EscapeCase {
    QString text;
    std::string written;
};

// Lets gtest print each parameter as its expected RTF.
void PrintTo(const EscapeCase& c, std::ostream* out) {
    *out << c.written;
}

class RtfEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(RtfEscapeTest, WritesTheTextSafely) {
    const EscapeCase& c = GetParam();
    const std::string rtf = RtfDocument({{{c.text, QColor(0, 0, 0)}}}, "Sans");
    // One black run gives colour index 1, so the body is "\cf1 ", the escaped text, "\par\r\n",
    // then the closing brace.
    EXPECT_EQ(Body(rtf), "\\cf1 " + c.written + "\\par\r\n}\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfEscapeTest,
    ::testing::Values(EscapeCase{"plain text 1.2;", "plain text 1.2;"},
                      EscapeCase{"C:\\x", "C:\\\\x"}, EscapeCase{"{a}", "\\{a\\}"},
                      EscapeCase{"a\tb", "a\\tab b"},
                      EscapeCase{QString::fromUtf8("caf\xc3\xa9"), "caf\\u233?"},
                      EscapeCase{QString::fromUtf8("\xe2\x82\xac"), "\\u8364?"},
                      EscapeCase{QString::fromUtf8("\xd0\x96"), "\\u1046?"},
                      EscapeCase{QString::fromUtf8("\xf0\x9d\x84\x9e"), "\\u-10188?\\u-8930?"},
                      EscapeCase{QString(QChar(0x01)), "\\u1?"}));

// Indexes start at 1 after the leading empty entry, in order of first use; the second black line
// reuses cf1 instead of adding an entry.
TEST(RtfDocument, HasOneColourTableEntryPerColourInOrderOfFirstUse) {
    const QColor black(0, 0, 0), green(0, 128, 0), red(255, 0, 0);
    const std::string rtf =
        RtfDocument({{{"a", black}}, {{"b", green}}, {{"c", black}}, {{"d", red}}}, "Mono");
    EXPECT_NE(rtf.find("{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green128\\blue0;"
                       "\\red255\\green0\\blue0;}"),
              std::string::npos);
    EXPECT_EQ(Body(rtf), "\\cf1 a\\par\r\n\\cf2 b\\par\r\n\\cf1 c\\par\r\n\\cf3 d\\par\r\n}\r\n");
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil Mono;}}"), std::string::npos);
}

TEST(RtfDocument, AnEmptyLogIsAValidEmptyDocument) {
    // With no lines, the colour table holds only its empty first entry and the body is just the
    // closing brace.
    const std::string rtf = RtfDocument({}, "Sans");
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("{\\colortbl ;}"), std::string::npos);
    EXPECT_EQ(Body(rtf), "}\r\n");
}

TEST(LogLines, SplitsTheDocumentIntoLinesAndColouredRuns) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat green, red;
    green.setForeground(QColor(0, 128, 0));
    red.setForeground(QColor(255, 0, 0));
    cursor.insertText("first", green);
    // The new block carries the red character format, and the two inserts then form two runs,
    // split where the colour changes.
    cursor.insertBlock(QTextBlockFormat(), red);
    cursor.insertText("second ", red);
    cursor.insertText("mixed", green);

    const std::vector<RtfLine> lines = LogLines(document);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 1u);
    EXPECT_EQ(lines[0][0].text, "first");
    EXPECT_EQ(lines[0][0].colour, QColor(0, 128, 0));
    ASSERT_EQ(lines[1].size(), 2u);
    EXPECT_EQ(lines[1][0].text, "second ");
    EXPECT_EQ(lines[1][0].colour, QColor(255, 0, 0));
    EXPECT_EQ(lines[1][1].text, "mixed");
    EXPECT_EQ(lines[1][1].colour, QColor(0, 128, 0));
}
