/*
 * Checks the bytes that vphone's file generators produce by parsing them again with small readers
 * written here: CRC-32, PNG chunks, stored ZIP archives, JAR and JAD files, GIF, BMP, WAV, MIDI
 * and 3GP headers. Le and Be read integers through data.at, so an offset that runs past the data
 * throws and fails the test instead of reading beyond the buffer. InflateStored and DecodeGif
 * decode only as much as the generators are expected to emit: stored deflate blocks, and the first
 * GIF image with a global colour table. Each test builds one file, walks its structure with these
 * helpers and checks sizes, counts and checksums against the content.
 */
#include "vphone/Formats.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using vphone::Bytes;

// Shifts bytes in from the highest address down, so the byte at at+bytes-1 ends up most
// significant: {0x34, 0x12} with bytes 2 gives 0x1234. More than 4 bytes would shift earlier bytes
// out of the uint32_t.
uint32_t Le(const Bytes& data, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | data.at(at + static_cast<size_t>(i));
    return value;
}

// Shifts bytes in file order, so the first byte is most significant: {0, 0, 0, 5} gives 5, as PNG
// lengths, IHDR sizes and 3GP box sizes are stored.
uint32_t Be(const Bytes& data, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | data.at(at + static_cast<size_t>(i));
    return value;
}

// Unlike Le and Be it does no bounds check, so at + size must lie within data.
std::string Text(const Bytes& data, size_t at, size_t size) {
    return std::string(data.begin() + static_cast<long>(at),
                       data.begin() + static_cast<long>(at + size));
}

// The CRC-32 of the ASCII digits 1 to 9 is the standard check value; the empty input must give 0.
TEST(Formats, Crc32MatchesTheKnownCheckValue) {
    const std::string check = "123456789";
    EXPECT_EQ(vphone::Crc32(reinterpret_cast<const uint8_t*>(check.data()), check.size()),
              0xCBF43926u);
    EXPECT_EQ(vphone::Crc32(nullptr, 0), 0u);
}

// Inflates a zlib stream made of stored blocks only, checking its Adler-32.
Bytes InflateStored(const Bytes& z) {
    // Output is gathered block by block; the Adler-32 below is computed over all of it.
    Bytes out;
    // Skips the two-byte zlib header without checking it.
    size_t at = 2;
    for (;;) {
        // Bit 0 marks the last block and bits 1 and 2 the block type, which must be 0 for a stored
        // block. Reading the header as a whole byte works only because a stored block's length
        // fields start on the next byte boundary.
        const uint8_t header = z.at(at++);
        EXPECT_EQ(header & 0x06, 0) << "not a stored block";
        // LEN is followed by NLEN, its one's complement: a LEN of 0x0010 must be followed by
        // 0xFFEF.
        const uint32_t size = Le(z, at, 2);
        EXPECT_EQ(size ^ 0xFFFF, Le(z, at + 2, 2));
        at += 4;
        out.insert(out.end(), z.begin() + static_cast<long>(at),
                   z.begin() + static_cast<long>(at + size));
        at += size;
        if (header & 1)
            break;
    }
    // Adler-32: a starts at 1 and sums the bytes, b sums the successive values of a, both modulo
    // 65521.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : out) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // The zlib trailer holds b in the high half and a in the low half, big-endian.
    EXPECT_EQ(Be(z, at, 4), (b << 16) | a);
    // The trailer must end the stream exactly, with nothing after it.
    EXPECT_EQ(at + 4, z.size());
    return out;
}

TEST(Formats, PngChunksCarryValidCrcsAndThePixels) {
    const Bytes png = vphone::MakePng(5, 3, 10);
    ASSERT_EQ(Text(png, 0, 8), "\x89PNG\r\n\x1a\n");
    std::map<std::string, Bytes> chunks;
    size_t at = 8;
    std::string last;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC; the CRC covers type
    // and data, hence size + 4 bytes from at + 4.
    while (at < png.size()) {
        const uint32_t size = Be(png, at, 4);
        const std::string type = Text(png, at + 4, 4);
        const uint32_t crc = vphone::Crc32(png.data() + at + 4, size + 4);
        EXPECT_EQ(Be(png, at + 8 + size, 4), crc) << type;
        chunks[type] = Bytes(png.begin() + static_cast<long>(at + 8),
                             png.begin() + static_cast<long>(at + 8 + size));
        // 12 is the length, type and CRC fields around the data.
        at += 12 + size;
        last = type;
    }
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(last, "IEND");
    ASSERT_TRUE(chunks.count("IHDR"));
    EXPECT_EQ(Be(chunks["IHDR"], 0, 4), 5u);
    EXPECT_EQ(Be(chunks["IHDR"], 4, 4), 3u);
    // Three rows, each a filter byte plus 5 pixels of 3 bytes: 3 × (1 + 15) = 48 bytes.
    EXPECT_EQ(InflateStored(chunks["IDAT"]).size(), 3u * (1 + 5 * 3));
}

TEST(Formats, StoredZipEntriesMatchTheirCentralDirectory) {
    const Bytes first = {'h', 'e', 'l', 'l', 'o'};
    const Bytes second(300, 0x42);
    const Bytes zip = vphone::MakeStoredZip({{"a.txt", first}, {"dir/b.bin", second}});
    // The end record is read at a fixed 22 bytes from the end, so the archive must carry no
    // comment.
    const size_t end = zip.size() - 22;
    ASSERT_EQ(Le(zip, end, 4), 0x06054B50u);
    // Offset 10 of the end record holds the total entry count, 12 the central directory's size and
    // 16 its start, so the directory must end where the end record begins.
    EXPECT_EQ(Le(zip, end + 10, 2), 2u);
    size_t central = Le(zip, end + 16, 4);
    EXPECT_EQ(central + Le(zip, end + 12, 4), end);
    const std::pair<std::string, Bytes> expected[] = {{"a.txt", first}, {"dir/b.bin", second}};
    for (const auto& [name, data] : expected) {
        ASSERT_EQ(Le(zip, central, 4), 0x02014B50u);
        const uint32_t nameSize = Le(zip, central + 28, 2);
        EXPECT_EQ(Text(zip, central + 46, nameSize), name);
        const size_t local = Le(zip, central + 42, 4);
        ASSERT_EQ(Le(zip, local, 4), 0x04034B50u);
        // Compression method 0 means stored.
        EXPECT_EQ(Le(zip, local + 8, 2), 0u) << "stored";
        const uint32_t crc = Le(zip, local + 14, 4);
        EXPECT_EQ(crc, Le(zip, central + 16, 4));
        EXPECT_EQ(Le(zip, local + 18, 4), data.size());
        // Only the name length at offset 26 is added to the 30-byte local header, so entries must
        // carry no extra field.
        const size_t dataAt = local + 30 + Le(zip, local + 26, 2);
        EXPECT_EQ(Bytes(zip.begin() + static_cast<long>(dataAt),
                        zip.begin() + static_cast<long>(dataAt + data.size())),
                  data);
        EXPECT_EQ(crc, vphone::Crc32(data.data(), data.size()));
        // A central header is 46 bytes plus its name; the walk also relies on there being no extra
        // field or comment.
        central += 46 + nameSize;
    }
}

TEST(Formats, JarHoldsTheManifestThatItsDescriptorDescribes) {
    const Bytes jar = vphone::MakeJar("Snake", "Us");
    const std::string text(jar.begin(), jar.end());
    // These text searches succeed only when the manifest's name and lines appear as plain bytes in
    // the jar.
    EXPECT_NE(text.find("META-INF/MANIFEST.MF"), std::string::npos);
    EXPECT_NE(text.find("MIDlet-Name: Snake\r\n"), std::string::npos);
    const std::string jad = vphone::MakeJad("Snake", "Us", jar.size());
    EXPECT_NE(jad.find("MIDlet-Jar-Size: " + std::to_string(jar.size()) + "\r\n"),
              std::string::npos);
    EXPECT_NE(jad.find("MIDlet-Jar-URL: Snake.jar\r\n"), std::string::npos);
}

// A plain GIF LZW decoder: the pixel indexes of the first image.
std::vector<int> DecodeGif(const Bytes& gif) {
    const bool globalTable = gif.at(10) & 0x80;
    // The low three bits n of the packed byte give a table of 2^(n+1) colours of 3 bytes each: n =
    // 6 gives 128 colours, 384 bytes. 13 is the 6-byte signature plus the 7-byte screen
    // descriptor.
    size_t at = 13 + (globalTable ? 3u * (2u << (gif.at(10) & 7)) : 0);
    // The image separator must follow the colour table directly, so no extension blocks are
    // expected before the image.
    EXPECT_EQ(gif.at(at), 0x2C);
    // Skips the separator and the 9-byte image descriptor, so the image must have no local colour
    // table.
    at += 10;
    const int minimum = gif.at(at++);
    Bytes data;
    // Image data comes in sub-blocks, each prefixed with its length, ended by a zero length.
    while (const uint8_t size = gif.at(at++)) {
        data.insert(data.end(), gif.begin() + static_cast<long>(at),
                    gif.begin() + static_cast<long>(at + size));
        at += size;
    }
    EXPECT_EQ(gif.at(at), 0x3B);
    // The table starts with one entry per colour index plus the clear and end codes, so the first
    // added entry is clear + 2.
    const int clear = 1 << minimum, stop = clear + 1;
    std::vector<Bytes> table;
    int width = minimum + 1;
    std::vector<int> pixels;
    Bytes previous;
    size_t bit = 0;
    const auto reset = [&] {
        table.clear();
        for (int i = 0; i < clear + 2; ++i)
            table.push_back(Bytes{static_cast<uint8_t>(i)});
        width = minimum + 1;
        previous.clear();
    };
    reset();
    // Codes are packed least significant bit first; decoding stops once fewer than width bits
    // remain.
    while (bit + static_cast<size_t>(width) <= data.size() * 8) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit)
            code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
        if (code == clear) {
            reset();
            continue;
        }
        if (code == stop)
            return pixels;
        Bytes entry;
        if (code < static_cast<int>(table.size())) {
            entry = table[static_cast<size_t>(code)];
        } else {
            EXPECT_FALSE(previous.empty());
            entry = previous;
            entry.push_back(previous.at(0));
        }
        // Right after a clear there is no previous string, so the first code adds no entry.
        if (!previous.empty()) {
            Bytes added = previous;
            added.push_back(entry[0]);
            table.push_back(added);
            // The width grows when the table reaches 2^width entries, up to 12 bits: with minimum
            // 7 the codes are 8 bits wide until entry 256 exists, then 9.
            if (table.size() == (1u << width) && width < 12)
                ++width;
        }
        for (uint8_t index : entry)
            pixels.push_back(index);
        previous = entry;
    }
    // Running out of bits before the end code is a failure.
    ADD_FAILURE() << "no end code";
    return pixels;
}

TEST(Formats, GifDecodesToOnePixelPerPlace) {
    for (int size : {1, 10, 24, 40}) {
        const Bytes gif = vphone::MakeGif(size, size, 0);
        ASSERT_EQ(Text(gif, 0, 6), "GIF89a");
        EXPECT_EQ(Le(gif, 6, 2), static_cast<uint32_t>(size));
        const std::vector<int> pixels = DecodeGif(gif);
        // One colour index per pixel, and each index must be below 128.
        EXPECT_EQ(pixels.size(), static_cast<size_t>(size * size)) << size;
        for (int index : pixels)
            ASSERT_LT(index, 128);
    }
}

TEST(Formats, HeadersAgreeWithTheFileSizes) {
    const Bytes bmp = vphone::MakeBmp(5, 3, 0);
    EXPECT_EQ(Text(bmp, 0, 2), "BM");
    EXPECT_EQ(Le(bmp, 2, 4), bmp.size());
    // Pixel data starts after the 14-byte file header and the 40-byte info header.
    EXPECT_EQ(Le(bmp, 10, 4), 54u);
    EXPECT_EQ(bmp.size(), 54u + 3 * 16); // rows of 15 bytes padded to 16

    const Bytes wav = vphone::MakeWav(440, 250);
    EXPECT_EQ(Text(wav, 0, 4), "RIFF");
    // The RIFF size excludes the 8 bytes of the RIFF tag and the size field itself.
    EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(Text(wav, 36, 4), "data");
    // 2000 data bytes for 250 ms, which is 8000 bytes a second.
    EXPECT_EQ(Le(wav, 40, 4), 2000u);
    EXPECT_EQ(wav.size(), 44u + 2000);

    const Bytes midi = vphone::MakeMidi({60, 62});
    EXPECT_EQ(Text(midi, 0, 4), "MThd");
    EXPECT_EQ(Text(midi, 14, 4), "MTrk");
    // The 14-byte MThd chunk and the 8-byte MTrk tag and length come first, so the one track must
    // fill the rest of the file.
    EXPECT_EQ(Be(midi, 18, 4), midi.size() - 22);
    // The track ends with the end-of-track meta event.
    EXPECT_EQ(Text(midi, midi.size() - 3, 3), std::string("\xFF\x2F\x00", 3));

    const Bytes video = vphone::Make3gp("clip");
    EXPECT_EQ(Text(video, 4, 8), "ftyp3gp4");
    size_t at = 0;
    // Each box starts with its size, which counts its own 8-byte header, so stepping by sizes must
    // land exactly at the end of the file.
    while (at + 8 <= video.size())
        at += Be(video, at, 4);
    EXPECT_EQ(at, video.size()) << "boxes cover the file exactly";
}

} // namespace
