/*
 * Builds small, valid files in memory in several formats: BMP, PNG and GIF gradients, a WAV tone,
 * a MIDI melody, a 3GP-style box sequence, and a stored ZIP that MakeJar fills with a manifest and
 * a PNG icon, with MakeJad describing that jar. Little-endian Put16/Put32 serve BMP, WAV, GIF and
 * ZIP, while Put32Big serves PNG, zlib, MIDI and the boxes. Crc32 is shared by PNG chunks and ZIP
 * entries. Nothing is compressed: PNG uses stored deflate blocks, ZIP stores its entries, and GIF
 * codes stay one byte each.
 */
#include "vphone/Formats.h"

#include <array>
#include <cmath>
#include <numbers>

namespace vphone {

namespace {

// Writes the low byte first; only the low 16 bits of value are kept.
void Put16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(Bytes& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Writes the most significant byte first, as PNG chunk lengths and CRCs, the zlib trailer, MIDI
// headers and box sizes require.
void Put32Big(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutText(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// A colour of the gradient at (x, y): red across, green down, blue from the hue.
std::array<uint8_t, 3> GradientColour(int x, int y, int width, int height, int hue) {
    // Integer scaling gives the first column 0 and the last 255 (width 16, x 15: 15*255/15 = 255).
    // A one-pixel side gets 0 rather than dividing by zero. The cast keeps only the low byte of
    // hue, so 640 becomes 128.
    return {static_cast<uint8_t>(width > 1 ? x * 255 / (width - 1) : 0),
            static_cast<uint8_t>(height > 1 ? y * 255 / (height - 1) : 0),
            static_cast<uint8_t>(hue)};
}

// Both sums are kept modulo the prime 65521, and b goes in the high half; a single byte 1 gives
// a=2, b=2, so 0x00020002.
uint32_t Adler32(const Bytes& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// zlib stream of stored deflate blocks (at most 65,535 bytes each).
Bytes ZlibStored(const Bytes& data) {
    // The header 0x78 0x01 declares deflate with a 32K window, and 0x7801 = 31*991 satisfies the
    // multiple-of-31 check.
    Bytes out = {0x78, 0x01};
    size_t done = 0;
    // A do-while, so that empty data still gets one final stored block of length 0. Each block
    // starts with one byte holding BFINAL and the stored type 00.
    do {
        const size_t size = std::min<size_t>(data.size() - done, 65535);
        const bool last = done + size == data.size();
        out.push_back(last ? 1 : 0);
        Put16(out, static_cast<uint32_t>(size));
        // NLEN is the one's complement of LEN; a 48-byte block (0x30) gets 0xFFCF.
        Put16(out, static_cast<uint32_t>(~size & 0xFFFF));
        out.insert(out.end(), data.begin() + done, data.begin() + done + size);
        done += size;
    } while (done < data.size());
    Put32Big(out, Adler32(data));
    return out;
}

// The CRC covers the type and the data but not the length, hence the separate typed copy.
void PngChunk(Bytes& out, const char* type, const Bytes& data) {
    Put32Big(out, static_cast<uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    Put32Big(out, Crc32(typed.data(), typed.size()));
}

// MIDI variable-length quantity: 7-bit groups, most significant first, with 0x80 set on all but
// the last. For example, 240 splits into 0x70 and 0x01 and is written as 0x81 0x70. Five groups
// cover any 32-bit value.
void PutVarLength(Bytes& out, uint32_t value) {
    uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out.push_back(groups[--count] | 0x80);
    out.push_back(groups[0]);
}

// The size field counts the 8-byte header as well as the body.
void PutBox(Bytes& out, const char* type, const Bytes& body) {
    Put32Big(out, static_cast<uint32_t>(body.size() + 8));
    PutText(out, std::string(type, 4));
    out.insert(out.end(), body.begin(), body.end());
}

} // namespace

// Reflected CRC-32, computed bit by bit without a table. 0u - (crc & 1) is all ones when the low
// bit is set and zero otherwise, so the polynomial is XORed without a branch. Inverting on entry
// and exit lets a previous result be passed in to continue over more data.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

Bytes MakeBmp(int width, int height, int hue) {
    // Rows are padded to a multiple of 4 bytes; width 5 gives 15 bytes, rounded to 16.
    const uint32_t rowSize = static_cast<uint32_t>((width * 3 + 3) & ~3);
    const uint32_t pixelBytes = rowSize * static_cast<uint32_t>(height);
    Bytes out;
    PutText(out, "BM");
    // The size is 54 bytes of headers (14 for the file, 40 for the info block) plus the pixels.
    Put32(out, 54 + pixelBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, pixelBytes);
    // 2835 pixels per metre is about 72 dpi, both horizontally and vertically.
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // Pixels are written in blue, green, red order, as BMP stores them.
    for (int y = height - 1; y >= 0; --y) { // bottom-up rows
        for (int x = 0; x < width; ++x) {
            const auto rgb = GradientColour(x, y, width, height, hue);
            out.push_back(rgb[2]);
            out.push_back(rgb[1]);
            out.push_back(rgb[0]);
        }
        for (uint32_t pad = static_cast<uint32_t>(width * 3); pad < rowSize; ++pad)
            out.push_back(0);
    }
    return out;
}

Bytes MakePng(int width, int height, int hue) {
    // The fixed PNG signature.
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Put32Big(header, static_cast<uint32_t>(width));
    Put32Big(header, static_cast<uint32_t>(height));
    // Bit depth 8 and colour type 2, followed by compression, filter and interlace method 0.
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    PngChunk(out, "IHDR", header);
    Bytes raw;
    // Each row begins with a filter byte, so raw holds height*(1+3*width) bytes: a 16x16 icon
    // gives 784, which fits in one stored block.
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < width; ++x) {
            const auto rgb = GradientColour(x, y, width, height, hue);
            raw.insert(raw.end(), rgb.begin(), rgb.end());
        }
    }
    PngChunk(out, "IDAT", ZlibStored(raw));
    PngChunk(out, "IEND", {});
    return out;
}

Bytes MakeGif(int width, int height, int hue) {
    Bytes out;
    PutText(out, "GIF89a");
    Put16(out, static_cast<uint32_t>(width));
    Put16(out, static_cast<uint32_t>(height));
    // The packed byte sets the global-table flag and a size field of 6, so the table has 2^(6+1) =
    // 128 entries. The background index and aspect ratio are both 0.
    out.insert(out.end(), {0xF6, 0, 0}); // global table of 128 colours
    for (int i = 0; i < 128; ++i) {
        out.push_back(static_cast<uint8_t>(i * 2));
        out.push_back(static_cast<uint8_t>(255 - i * 2));
        out.push_back(static_cast<uint8_t>(hue));
    }
    // The image descriptor places the image at 0,0 at full size, with no local table.
    out.push_back(0x2C);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(width));
    Put16(out, static_cast<uint32_t>(height));
    out.push_back(0);
    // Minimum code size 7: clear is 128, end 129, and codes are eight bits wide until the
    // table reaches 256 entries. A clear every 100 pixels keeps it far below that, so every
    // code is one byte holding a palette index.
    out.push_back(7);
    Bytes codes;
    int sinceClear = 0;
    codes.push_back(128);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (sinceClear == 100) {
                codes.push_back(128);
                sinceClear = 0;
            }
            // Each 4x4 tile gets one index, always below 128, so it never collides with the clear
            // (128) or end (129) codes.
            codes.push_back(static_cast<uint8_t>(((x / 4 + y / 4) * 37) % 128));
            ++sinceClear;
        }
    }
    codes.push_back(129);
    // Data goes in sub-blocks of at most 255 bytes, each prefixed with its length. They are
    // followed by a zero block and the trailer 0x3B.
    for (size_t done = 0; done < codes.size(); done += 255) {
        const size_t size = std::min<size_t>(255, codes.size() - done);
        out.push_back(static_cast<uint8_t>(size));
        out.insert(out.end(), codes.begin() + done, codes.begin() + done + size);
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

Bytes MakeWav(int frequency, int milliseconds) {
    constexpr int kRate = 8000;
    // 8-bit mono at 8000 Hz makes one byte per sample; 500 ms gives 4000 bytes and a RIFF size of
    // 4036.
    const uint32_t samples = static_cast<uint32_t>(kRate * milliseconds / 1000);
    Bytes out;
    PutText(out, "RIFF");
    Put32(out, 36 + samples);
    PutText(out, "WAVEfmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, kRate);
    // The byte rate equals the sample rate because each block is one byte.
    Put32(out, kRate);
    Put16(out, 1);
    Put16(out, 8);
    PutText(out, "data");
    Put32(out, samples);
    for (uint32_t i = 0; i < samples; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * i / kRate;
        // Unsigned 8-bit PCM centred on 128 with amplitude 100, so samples range from 28 to 228.
        out.push_back(static_cast<uint8_t>(128 + std::lround(100 * std::sin(phase))));
    }
    return out;
}

Bytes MakeMidi(const std::vector<uint8_t>& notes) {
    Bytes track;
    PutVarLength(track, 0);
    track.insert(track.end(), {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}); // 120 beats a minute
    PutVarLength(track, 0);
    track.insert(track.end(), {0xC0, 0x50}); // lead instrument
    // Each note switches on at delta 0 with velocity 0x60 and off 240 ticks later, which is half a
    // beat at 480 ticks per beat. Masking with 0x7F keeps the key within the MIDI range.
    for (uint8_t note : notes) {
        PutVarLength(track, 0);
        track.insert(track.end(), {0x90, static_cast<uint8_t>(note & 0x7F), 0x60});
        PutVarLength(track, 240);
        track.insert(track.end(), {0x80, static_cast<uint8_t>(note & 0x7F), 0x40});
    }
    PutVarLength(track, 0);
    // The end-of-track meta event must close every track.
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    Bytes out;
    PutText(out, "MThd");
    Put32Big(out, 6);
    out.insert(out.end(), {0, 0, 0, 1, 0x01, 0xE0}); // format 0, one track, 480 ticks a beat
    PutText(out, "MTrk");
    // The track length is known only once the track is built, which is why the track is assembled
    // before the header.
    Put32Big(out, static_cast<uint32_t>(track.size()));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

Bytes Make3gp(const std::string& title) {
    Bytes brand;
    PutText(brand, "3gp4");
    // Minor version 0x200, followed by the compatible brands.
    Put32Big(brand, 0x200);
    PutText(brand, "isom3gp4");
    Bytes free;
    PutText(free, title);
    Bytes media;
    for (int i = 0; i < 256; ++i)
        media.push_back(static_cast<uint8_t>((i * 7) ^ 0x5A));
    Bytes out;
    PutBox(out, "ftyp", brand);
    PutBox(out, "free", free);
    PutBox(out, "mdat", media);
    return out;
}

Bytes MakeStoredZip(const std::vector<std::pair<std::string, Bytes>>& entries) {
    // A fixed DOS time and date (the hour is in bits 11 to 15), so the archive bytes are the same
    // on every run.
    constexpr uint32_t kDosTime = (12u << 11); // 12:00:00
    constexpr uint32_t kDosDate = ((2006u - 1980u) << 9) | (5u << 5) | 1u;
    Bytes out;
    Bytes central;
    for (const auto& [name, data] : entries) {
        // Each entry's local header offset is recorded for its central directory entry.
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t crc = Crc32(data.data(), data.size());
        const uint32_t size = static_cast<uint32_t>(data.size());
        const uint32_t nameSize = static_cast<uint32_t>(name.size());
        Put32(out, 0x04034B50);
        // Version needed 10, flags 0 and method 0 (stored), which is why the compressed and
        // uncompressed sizes are equal.
        Put16(out, 10);
        Put16(out, 0);
        Put16(out, 0); // stored
        Put16(out, kDosTime);
        Put16(out, kDosDate);
        Put32(out, crc);
        Put32(out, size);
        Put32(out, size);
        Put16(out, nameSize);
        Put16(out, 0);
        PutText(out, name);
        out.insert(out.end(), data.begin(), data.end());

        // The central entry repeats the local fields, adds version-made-by 20, and points back at
        // the local header through offset.
        Put32(central, 0x02014B50);
        Put16(central, 20);
        Put16(central, 10);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, kDosTime);
        Put16(central, kDosDate);
        Put32(central, crc);
        Put32(central, size);
        Put32(central, size);
        Put16(central, nameSize);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0);
        Put32(central, offset);
        PutText(central, name);
    }
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    // The end record gives disk numbers 0, the entry count twice, the central directory's size and
    // offset, and an empty comment.
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

Bytes MakeJar(const std::string& name, const std::string& vendor) {
    // Manifest lines end in CRLF. MIDlet-1 points at /icon.png, which the archive holds next to
    // the manifest.
    const std::string manifest = "Manifest-Version: 1.0\r\n"
                                 "MIDlet-Name: " +
                                 name + "\r\nMIDlet-Vendor: " + vendor +
                                 "\r\nMIDlet-Version: 1.0.0\r\n"
                                 "MIDlet-1: " +
                                 name + ", /icon.png, " + name +
                                 "Midlet\r\n"
                                 "MicroEdition-Profile: MIDP-2.0\r\n"
                                 "MicroEdition-Configuration: CLDC-1.1\r\n";
    // The icon hue is 40 per character of the name, reduced to its low byte by GradientColour; a
    // 5-character name gives 200.
    return MakeStoredZip({{"META-INF/MANIFEST.MF", Bytes(manifest.begin(), manifest.end())},
                          {"icon.png", MakePng(16, 16, static_cast<int>(name.size() * 40))}});
}

// Repeats the manifest attributes and adds the jar's size and URL. jarSize is meant to be the size
// of MakeJar's output for the same name and vendor, so the jar is built first.
std::string MakeJad(const std::string& name, const std::string& vendor, size_t jarSize) {
    return "MIDlet-1: " + name + ", /icon.png, " + name +
           "Midlet\r\nMIDlet-Jar-Size: " + std::to_string(jarSize) + "\r\nMIDlet-Jar-URL: " + name +
           ".jar\r\nMIDlet-Name: " + name + "\r\nMIDlet-Vendor: " + vendor +
           "\r\nMIDlet-Version: 1.0.0\r\nMicroEdition-Profile: MIDP-2.0\r\n"
           "MicroEdition-Configuration: CLDC-1.1\r\n";
}

} // namespace vphone
