// The backup manifest's reader and writer: hostile values refused with a problem that names
// them, unknown fields passed over, every path written read back exactly, and a large manifest
// read whole.

#include "backup/BackupManifest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

// Sixty-four lowercase hex digits: a well-formed check sum.
const std::string kSum(64, 'a');

// A manifest of one file, whose fields (after its path) are `fields`; `top` goes among the
// manifest's own fields.
std::string OneFile(const std::string& fields, const std::string& top = {},
                    const std::string& path = "\"/a/mobile/picture/flower.png\"") {
    // Both top and fields are pasted as raw JSON, so each must supply its own trailing comma or
    // separator. The path is raw JSON too, so a case can put an array or an escape where the
    // string belongs.
    return "{\"format\": \"zanfor-backup\", \"version\": 1, " + top +
           "\"created\": \"2026-12-13T03:30:00Z\", \"categories\": [\"images\"], "
           "\"files\": [{\"path\": " +
           path + ", " + fields + "}]}";
}

// Size and attributes are pasted unquoted and unchanged. This lets a case pass "1e30", "-0" or
// "\"5\"" exactly as the reader will see it.
std::string Held(const std::string& size, const std::string& attributes = "0") {
    return "\"category\": \"images\", \"size\": " + size + ", \"attributes\": " + attributes +
           ", \"sha256\": \"" + kSum + "\"";
}

std::string Nested(int depth) {
    // Nested(3) gives "[[[]]]". Placed as a file's field, it sits inside the manifest object, the
    // files array and the file object. Nested(6) therefore reaches 3 + 6 = 9 levels and Nested(5)
    // reaches 8.
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

TEST(BackupManifestReader, RefusesHostileValuesNamingWhatIsWrong) {
    struct Case {
        const char* what;
        std::string text;
        std::string problem;
    };
    const std::string flower = "/a/mobile/picture/flower.png";
    std::string manyCategories = "\"categories\": [";
    // Writes "k0" through "k256": 257 names, one past the 256 allowed. Every name but the first is
    // preceded by a comma.
    for (int i = 0; i < 257; ++i)
        manyCategories += (i ? ", \"k" : "\"k") + std::to_string(i) + "\"";
    manyCategories += "], ";
    const std::string sizeProblem = ", which is no whole number of bytes under 2 GiB";
    // The expected texts echo each number exactly as written ("1e2", "-0.0", "1.0"). The check is
    // that the problem quotes the value from the manifest's text, not a converted one.
    const std::vector<Case> cases = {
        // Sizes: whole numbers of bytes under 2 GiB only, written as integers.
        {"a size of 1e30", OneFile(Held("1e30")), "the size 1e30, which is no whole number"},
        {"a size of 2^64", OneFile(Held("18446744073709551616")),
         "the size 18446744073709551616, which"},
        {"a size of 2^64 - 1", OneFile(Held("18446744073709551615")),
         "the size 18446744073709551615, which"},
        {"a size of 1e999", OneFile(Held("1e999")), "the size 1e999, which"},
        {"a size of -0.0", OneFile(Held("-0.0")), "the size -0.0, which"},
        {"a size of -0", OneFile(Held("-0")), "the size -0, which"},
        {"a negative size", OneFile(Held("-5")), "the size -5, which"},
        {"a size of 0.4", OneFile(Held("0.4")), "the size 0.4, which"},
        {"a size of 2052.5", OneFile(Held("2052.5")), "the size 2052.5, which"},
        {"a whole size written with an exponent", OneFile(Held("1e2")), "the size 1e2, which"},
        {"a size of 2 GiB", OneFile(Held("2147483648")), "the size 2147483648, which"},
        {"a size as a text", OneFile(Held("\"5\"")),
         "the manifest's \"size\" of " + flower + " is not a number"},
        // Attribute words: whole numbers up to 0xFFFF.
        {"attributes of 33.9", OneFile(Held("5", "33.9")), "the attributes 33.9, which are no"},
        {"attributes of 65536", OneFile(Held("5", "65536")), "the attributes 65536, which are"},
        {"negative attributes", OneFile(Held("5", "-1")), "the attributes -1, which are"},
        {"attributes of 1e999", OneFile(Held("5", "1e999")), "the attributes 1e999, which"},
        {"attributes as true", OneFile(Held("5", "true")),
         "\"attributes\" of " + flower + " is not a number"},
        // The format's version: the whole number this program knows.
        {"version 2", "{\"format\": \"zanfor-backup\", \"version\": 2, \"files\": []}",
         "of format version 2, which this program does not know"},
        {"version 1.0", "{\"format\": \"zanfor-backup\", \"version\": 1.0, \"files\": []}",
         "of format version 1.0, which"},
        {"version 2^32 + 1", "{\"format\": \"zanfor-backup\", \"version\": 4294967297}",
         "of format version 4294967297, which"},
        {"version 1e999", "{\"format\": \"zanfor-backup\", \"version\": 1e999}",
         "of format version 1e999, which"},
        {"version -1", "{\"format\": \"zanfor-backup\", \"version\": -1}",
         "of format version -1, which"},
        {"version as a text", "{\"format\": \"zanfor-backup\", \"version\": \"1\"}",
         "the manifest is not a Zanfor backup's"},
        {"no version", "{\"format\": \"zanfor-backup\", \"files\": []}",
         "the manifest is not a Zanfor backup's"},
        {"another format", "{\"format\": \"other\", \"version\": 1, \"files\": []}",
         "the manifest is not a Zanfor backup's"},
        {"no object", "[]", "the manifest is not a Zanfor backup's"},
        {"a bare number", "1", "the manifest is not a Zanfor backup's"},
        // Text: strict UTF-8, no lone surrogates.
        {"a lone high surrogate", OneFile(Held("5"), {}, "\"/a/x\\ud800.png\""),
         "the manifest is no JSON"},
        {"a lone low surrogate", OneFile(Held("5"), {}, "\"/a/x\\udc00.png\""),
         "the manifest is no JSON"},
        {"raw bytes FF FE", OneFile(Held("5"), {}, "\"/a/x\xff\xfe.png\""), "ill-formed UTF-8"},
        {"a raw surrogate ED A0 80", OneFile(Held("5"), {}, "\"/a/x\xed\xa0\x80.png\""),
         "ill-formed UTF-8"},
        {"an overlong slash C0 AF", OneFile(Held("5"), {}, "\"/a/x\xc0\xaf.png\""),
         "ill-formed UTF-8"},
        {"a raw control character", OneFile(Held("5"), {}, "\"/a/x\x01.png\""),
         "the manifest is no JSON"},
        {"a raw bad byte in a field passed over", OneFile(Held("5"), "\"note\": \"\xff\", "),
         "ill-formed UTF-8"},
        // Check sums: 64 lowercase hexadecimal digits.
        {"no check sum", OneFile("\"size\": 5, \"attributes\": 0"),
         "the manifest gives /a/mobile/picture/flower.png no SHA-256"},
        {"a check sum in capitals",
         OneFile("\"size\": 5, \"attributes\": 0, \"sha256\": \"" + std::string(64, 'A') + "\""),
         "flower.png a SHA-256 that is not 64 lowercase hexadecimal digits"},
        {"a short check sum",
         OneFile("\"size\": 5, \"attributes\": 0, \"sha256\": \"" + std::string(63, 'a') + "\""),
         "a SHA-256 that is not 64 lowercase"},
        {"a check sum with a letter past f",
         OneFile("\"size\": 5, \"attributes\": 0, \"sha256\": \"" + std::string(63, 'a') + "g\""),
         "a SHA-256 that is not 64 lowercase"},
        {"a check sum as a number", OneFile("\"size\": 5, \"attributes\": 0, \"sha256\": 5"),
         "\"sha256\" of " + flower + " is not a text"},
        // Paths and the file's other fields.
        {"a byte path with a character above U+00FF",
         OneFile(Held("5") + ", \"bytes\": true", {}, "\"/a/\\u0100.png\""), "is no byte string"},
        {"bytes as a text", OneFile(Held("5") + ", \"bytes\": \"true\""),
         "\"bytes\" of " + flower + " is not true or false"},
        {"absent and missing at once",
         OneFile("\"size\": 0, \"attributes\": 0, \"absent\": true, \"missing\": true"),
         "both as absent and as missing"},
        {"absent as a text", OneFile(Held("5") + ", \"absent\": \"yes\""),
         "the manifest's \"absent\" of /a/mobile/picture/flower.png is not true or false"},
        {"missing as a number", OneFile(Held("5") + ", \"missing\": 1"),
         "\"missing\" of " + flower + " is not true or false"},
        {"a path as an array", OneFile(Held("5"), {}, "[\"/a/x\"]"),
         "the manifest's \"path\" of file 1 of the list is not a text"},
        {"a file without a path",
         "{\"format\": \"zanfor-backup\", \"version\": 1, \"files\": [{\"size\": 5, "
         "\"attributes\": 0, \"sha256\": \"" +
             kSum + "\"}]}",
         "a file of the manifest lacks its path, size or attributes (file 1 of the list)"},
        {"a file without a size", OneFile("\"attributes\": 0, \"sha256\": \"" + kSum + "\""),
         "lacks its path, size or attributes (" + flower + ")"},
        {"a size given twice", OneFile(Held("5") + ", \"size\": 6"),
         "gives " + flower + " its \"size\" twice"},
        {"a file that is no object",
         "{\"format\": \"zanfor-backup\", \"version\": 1, \"files\": [5]}",
         "a file of the manifest is no object"},
        {"a file that is an array",
         "{\"format\": \"zanfor-backup\", \"version\": 1, \"files\": [[]]}",
         "a file of the manifest is no object"},
        // The manifest's own fields.
        {"no files", "{\"format\": \"zanfor-backup\", \"version\": 1}",
         "the manifest lists no files"},
        {"files as an object", "{\"format\": \"zanfor-backup\", \"version\": 1, \"files\": {}}",
         "the manifest lists no files"},
        {"files given twice",
         "{\"format\": \"zanfor-backup\", \"version\": 1, \"files\": [], \"files\": []}",
         "the manifest gives its \"files\" twice"},
        {"a category that is no name", OneFile(Held("5"), "\"categories\": [5], "),
         "the manifest's categories are not all names"},
        {"categories as a text", OneFile(Held("5"), "\"categories\": \"images\", "),
         "the manifest's categories are no list"},
        {"too many categories", OneFile(Held("5"), manyCategories),
         "the manifest lists more than 256 categories"},
        {"created as a number", OneFile(Held("5"), "\"created\": 5, "),
         "the manifest's \"created\" is not a text"},
        // Nesting: a field passed over may nest, but not without end.
        {"a field nested 9 deep", OneFile(Held("5") + ", \"more\": " + Nested(6)),
         "the manifest nests deeper than 8 levels"},
        {"100,000 open arrays", std::string(100000, '['), "the manifest is not a Zanfor backup's"},
        {"100,000 open arrays in a field", OneFile(Held("5"), "\"more\": " + Nested(100000) + ", "),
         "the manifest nests deeper than 8 levels"},
        // Broken JSON.
        {"nothing", "", "the manifest is no JSON"},
        {"an unclosed object", "{", "the manifest is no JSON"},
        {"text after the end", OneFile(Held("5")) + " x", "the manifest is no JSON"},
        {"a trailing comma", OneFile(Held("5") + ","), "the manifest is no JSON"},
        {"a number overflowing in a field passed over", OneFile(Held("5"), "\"more\": 1e999, "),
         "the manifest is no JSON: number overflow"},
    };
    for (const Case& c : cases) {
        // A fresh problem per case, so one case's text cannot satisfy the next case's HasSubstr.
        std::string problem;
        const std::optional<BackupManifest> read = ParseManifest(c.text, problem);
        // Every case must be refused. A partly read manifest is not accepted.
        EXPECT_FALSE(read) << c.what;
        EXPECT_THAT(problem, HasSubstr(c.problem)) << c.what;
        // A problem is shown to the user as it is: it holds no bytes that are not UTF-8 (the
        // parser's echo of what it last read is left out).
        EXPECT_EQ(problem.find('\xff'), std::string::npos) << c.what;
        EXPECT_EQ(problem.find("last read"), std::string::npos) << c.what;
    }
}

TEST(BackupManifestReader, TakesEveryLegalFormAndPassesOverFieldsItDoesNotKnow) {
    struct Case {
        const char* what;
        std::string text;
        ManifestFile file; // the one file it lists
    };
    const std::string flower = "/a/mobile/picture/flower.png";
    const std::vector<Case> cases = {
        {"the largest size and attribute word",
         OneFile(Held("2147483647", "65535")),
         {flower, "images", 2147483647, 0xFFFF, kSum, false, {}}},
        {"unknown fields of every kind, nested",
         OneFile(Held("5") + ", \"thumb\": {\"w\": [1, 2.5, -3, null, {\"x\": [[]]}]}, "
                             "\"tags\": [\"a\"], \"rating\": -0.5",
                 "\"host\": {\"name\": \"phone\"}, \"extra\": [1e30, true], "),
         {flower, "images", 5, 0, kSum, false, {}}},
        {"the fields in another order, \"bytes\" before the path",
         "{\"files\": [{\"sha256\": \"" + kSum +
             "\", \"attributes\": 33, \"size\": 3, \"bytes\": true, \"path\": "
             "\"/a/g\\u00ff\\u00c3\\u00a9.jar\"}], \"version\": 1, \"format\": \"zanfor-backup\"}",
         {"/a/g\xff\xc3\xa9.jar", {}, 3, 33, kSum, false, {}}},
        {"a missing file listed at 3 GB (a listing holds 32 bits)",
         OneFile("\"size\": 3000000000, \"attributes\": 0, \"missing\": true, \"reason\": \"it "
                 "is 2 GiB or larger\""),
         {flower, {}, 3000000000u, 0, {}, true, "it is 2 GiB or larger"}},
        {"a missing file with a check sum that is not one (passed over, as missing files have "
         "none)",
         "{\"format\": \"zanfor-backup\", \"version\": 1, \"files\": [" +
             std::string("{\"path\": \"/a/x\", \"size\": 1, \"attributes\": 0, \"missing\": "
                         "true, \"sha256\": \"not one\", \"reason\": \"gone\"}]}"),
         {"/a/x", {}, 1, 0, {}, true, "gone"}},
        {"an absent file (an undo archive's), without a check sum",
         OneFile("\"category\": \"images\", \"size\": 0, \"attributes\": 0, \"absent\": "
                 "true"),
         {flower, "images", 0, 0, {}, false, {}, true}},
        {"an absent directory",
         OneFile("\"size\": 0, \"attributes\": 0, \"absent\": true", {}, "\"/a/mobile/new/\""),
         {"/a/mobile/new/", {}, 0, 0, {}, false, {}, true}},
        {"a field passed over nested 8 deep",
         OneFile(Held("5") + ", \"more\": " + Nested(5)),
         {flower, "images", 5, 0, kSum, false, {}}},
        {"escapes and a surrogate pair",
         OneFile(Held("5"), {}, "\"/a/\\\"q\\\"\\\\b\\/\\u0416\\ud83d\\ude00\""),
         {"/a/\"q\"\\b/\xd0\x96\xf0\x9f\x98\x80", "images", 5, 0, kSum, false, {}}},
        {"a byte order mark first",
         "\xef\xbb\xbf" + OneFile(Held("5")),
         {flower, "images", 5, 0, kSum, false, {}}},
    };
    for (const Case& c : cases) {
        std::string problem;
        const std::optional<BackupManifest> read = ParseManifest(c.text, problem);
        // ASSERT stops at the first case that fails, since the following lines would read past an
        // empty result.
        ASSERT_TRUE(read) << c.what << ": " << problem;
        ASSERT_EQ(read->files.size(), 1u) << c.what;
        // The whole file is compared, so fields passed over must leave no trace in it.
        EXPECT_EQ(read->files[0], c.file) << c.what;
    }
}

TEST(BackupManifestReader, ReadsBackEveryPathItWroteAndOtherTextsAsUtf8) {
    // Bytes 1 through 255 in one name. The NUL byte is covered by its own path below.
    std::string everyByte = "/a/";
    for (int byte = 1; byte < 256; ++byte)
        everyByte += char(byte);
    const std::vector<std::string> paths = {
        "/a/mobile/picture/flower.png",
        "/a/mobile/picture/\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe.jpg", // Cyrillic
        "/a/\"quoted\" and \\back\\slashed\\",
        "/a/control\x01\x1f\x7f\t\n.txt",
        std::string("/a/nul\0inside", 13),
        "/a/g\xff.jar",            // no UTF-8 at all
        "/a/\xff\xfe",             // as a phone names a file in UCS-2
        "/a/\xed\xa0\x80.txt",     // an encoded surrogate: UTF-8 in form, not in fact
        "/a/\xc0\xaf.txt",         // an overlong "/"
        "/a/\xf4\x90\x80\x80.txt", // above U+10FFFF
        "/a/\xe2\x82.txt",         // cut short
        "/a/\xc3\xa9\xff.txt",     // UTF-8, then a byte that is not
        "/a/\xf0\x9f\x98\x80.txt", // four bytes of UTF-8
        everyByte,
    };
    BackupManifest written;
    written.created = "2026-12-13T03:30:00Z";
    written.categories = {"images", "java"};
    // The category alternates between images and java, and the size is i * 1000. The attributes
    // are i, and the sum repeats the digit i % 10. For i = 3 that is sixty-four "3"s.
    for (std::size_t i = 0; i < paths.size(); ++i)
        written.files.push_back({paths[i],
                                 i % 2 ? "java" : "images",
                                 i * 1000,
                                 std::uint16_t(i),
                                 std::string(64, char('0' + i % 10)),
                                 false,
                                 {}});
    // A file the phone lists at 2 GiB or more is never read, but is listed as missing with its
    // size.
    written.files.push_back(
        {"/a/gone\xff", "java", 3000000000u, 1, {}, true, "it is 2 GiB or larger"});
    std::string problem;
    const std::optional<BackupManifest> read = ParseManifest(ManifestJson(written), problem);
    ASSERT_TRUE(read) << problem;
    ASSERT_EQ(read->files.size(), written.files.size());
    for (std::size_t i = 0; i < written.files.size(); ++i)
        EXPECT_EQ(read->files[i], written.files[i]) << i;
    // Beyond each file, created and categories must also come back as written.
    EXPECT_EQ(*read, written);

    // A text that is no path (a reason naming a local file, the time) is written as UTF-8, the
    // bytes that are not as U+FFFD, so that the manifest stays readable.
    BackupManifest odd = written;
    // The lone byte FF is not UTF-8, so it is expected back as the U+FFFD encoding EF BF BD.
    odd.created = "2026\xff";
    // The Cyrillic D0 AF is valid and kept. FF becomes one U+FFFD, and ED A0 80 becomes three, one
    // per byte, giving the four replacements expected below.
    odd.files.back().reason = "/home/\xd0\xaf\xff\xed\xa0\x80: no room";
    const std::optional<BackupManifest> oddRead = ParseManifest(ManifestJson(odd), problem);
    ASSERT_TRUE(oddRead) << problem;
    EXPECT_EQ(oddRead->created, "2026\xef\xbf\xbd");
    EXPECT_EQ(oddRead->files.back().reason,
              "/home/\xd0\xaf\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd: no room");
    // The path in the same entry stays byte-exact. Only texts that are not paths are replaced.
    EXPECT_EQ(oddRead->files.back().path, odd.files.back().path);
}

TEST(BackupManifestReader, ReadsALargeManifestWhole) {
    BackupManifest written;
    written.categories = {"images"};
    constexpr std::size_t kFiles = 200000;
    written.files.reserve(kFiles);
    // Every thousandth file is missing with the reason "gone", so 200 of the 200000 files are
    // missing.
    for (std::size_t i = 0; i < kFiles; ++i)
        written.files.push_back({"/a/mobile/picture/" + std::to_string(i) + ".png", "images", i,
                                 std::uint16_t(i), kSum, i % 1000 == 0,
                                 i % 1000 == 0 ? "gone" : ""});
    // Missing files carry no check sum, so the sum is cleared to match what the reader gives back
    // for them.
    for (ManifestFile& file : written.files) {
        if (file.missing)
            file.sha256.clear();
    }
    std::string problem;
    const std::optional<BackupManifest> read = ParseManifest(ManifestJson(written), problem);
    ASSERT_TRUE(read) << problem;
    ASSERT_EQ(read->files.size(), kFiles);
    // EXPECT_TRUE on == reports only false on failure. EXPECT_EQ would try to print both
    // 200000-file manifests.
    EXPECT_TRUE(*read == written);
}

} // namespace
