#pragma once
// Small media files written by code for the demo phone: every byte is generated here, so the
// demo needs no file of its own in the repository.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vphone {

using Bytes = std::vector<uint8_t>;

// CRC-32 as ZIP and PNG use it (polynomial 0xEDB88320).
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

// A 24-bit Windows bitmap with a colour gradient.
Bytes MakeBmp(int width, int height, int hue);
// An RGB PNG whose image data is zlib with stored deflate blocks.
Bytes MakePng(int width, int height, int hue);
// A GIF89a with a 128-colour palette, its LZW codes kept at eight bits.
Bytes MakeGif(int width, int height, int hue);
// An 8 kHz, 8-bit mono WAV holding a sine tone.
Bytes MakeWav(int frequency, int milliseconds);
// A format-0 standard MIDI file playing the notes one after another.
Bytes MakeMidi(const std::vector<uint8_t>& notes);
// A 3GP-branded ISO media file: ftyp, free and mdat boxes.
Bytes Make3gp(const std::string& title);
// A ZIP archive whose entries are stored uncompressed.
Bytes MakeStoredZip(const std::vector<std::pair<std::string, Bytes>>& entries);
// A MIDlet suite: the manifest and an icon in a stored ZIP.
Bytes MakeJar(const std::string& name, const std::string& vendor);
// The descriptor of a MIDlet suite whose jar holds jarSize bytes.
std::string MakeJad(const std::string& name, const std::string& vendor, size_t jarSize);

} // namespace vphone
