#pragma once
// The demo phone: generated into a new image folder the first time the library starts without
// one, so that the program has a believable phone to show.

#include <string>

namespace vphone {

// Creates the folder (and its parents) and fills it with three volumes of small files, their
// attribute words, the volumes' capacities and a few seem records. False when the folder
// exists already or cannot be made; an existing folder is never touched.
bool CreateDemoPhone(const std::string& folder);

} // namespace vphone
