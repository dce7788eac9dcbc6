/*
 * Tests the phone path parsers. A file path is a slash, one lower-case volume letter and
 * components of 1 to 99 characters, none of them "." or "..", with no trailing slash, 503
 * characters at most; JoinPhonePath must rebuild the exact input. Directory paths also accept a
 * bare volume and a trailing slash; ParseVolume accepts a volume alone.
 */
#include "vphone/PhonePath.h"

#include <gtest/gtest.h>

namespace {

using vphone::ParseDirPath;
using vphone::ParseFilePath;

TEST(PhonePath, FilePathsSplitIntoVolumeAndComponents) {
    struct Case {
        std::string path;
        bool valid;
        char volume;
        std::vector<std::string> components;
    };
    // 99 characters is the longest name accepted; the case of 100 below is refused.
    const std::string name99(99, 'n');
    const Case cases[] = {
        {"/a/x.txt", true, 'a', {"x.txt"}},
        {"/c/mobile/picture/sunset 1.bmp", true, 'c', {"mobile", "picture", "sunset 1.bmp"}},
        {"/a/" + name99, true, 'a', {name99}},
        {"/a/...", true, 'a', {"..."}},
        {"/a/" + std::string(100, 'n'), false, 0, {}},
        {"/a/", false, 0, {}},
        {"/a/dir/", false, 0, {}},
        {"/a", false, 0, {}},
        {"a/x", false, 0, {}},
        {"/A/x", false, 0, {}},
        {"/ab/x", false, 0, {}},
        {"/a//x", false, 0, {}},
        {"/a/../x", false, 0, {}},
        {"/a/d/./x", false, 0, {}},
        {"/a/d/..", false, 0, {}},
        {"/a/line\nbreak", false, 0, {}},
        {"", false, 0, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseFilePath(c.path);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.path;
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->volume, c.volume) << c.path;
        EXPECT_EQ(parsed->components, c.components) << c.path;
        // Parsing and joining must round-trip to the same string.
        EXPECT_EQ(vphone::JoinPhonePath(*parsed), c.path);
    }
}

TEST(PhonePath, LengthLimitIsTheRecordsPathField) {
    // Five full components, one of 98 and one of 1: 503 characters.
    std::string path = "/a/";
    for (int i = 0; i < 4; ++i)
        path += std::string(99, 'p') + "/";
    path += std::string(98, 'p') + "/q";
    // 3 for "/a/", 4 × 100 for the full components with their slashes and 100 for the last two
    // give 503.
    ASSERT_EQ(path.size(), 503u);
    EXPECT_TRUE(ParseFilePath(path));
    EXPECT_FALSE(ParseFilePath(path + "q"));
}

TEST(PhonePath, DirectoryPathsMayEndWithASlashAndMayBeAVolume) {
    struct Case {
        const char* path;
        bool valid;
        size_t components;
    };
    const Case cases[] = {
        {"/a/", true, 0},   {"/a", true, 0},      {"/a/m/p/", true, 2}, {"/a/m/p", true, 2},
        {"/a//", false, 0}, {"/a/m//", false, 0}, {"/a/../", false, 0}, {"/", false, 0},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseDirPath(c.path);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.path;
        if (parsed) {
            // The trailing slash adds no component: "/a/m/p/" and "/a/m/p" both give 2.
            EXPECT_EQ(parsed->components.size(), c.components) << c.path;
        }
    }
}

TEST(PhonePath, VolumeNames) {
    EXPECT_EQ(vphone::ParseVolume("/a/"), 'a');
    EXPECT_EQ(vphone::ParseVolume("/b"), 'b');
    // The leading slash is optional, a trailing one allowed, but a component, a second slash or a
    // capital is refused.
    EXPECT_EQ(vphone::ParseVolume("c"), 'c');
    for (const char* bad : {"", "/", "/a/x", "//", "/A/", "ab", "/a//"})
        EXPECT_FALSE(vphone::ParseVolume(bad)) << bad;
}

} // namespace
