#pragma once
// The demo phone: generated into a new image folder (or an empty one) the first time the
// library starts without an image, so that the program has a believable phone to show.

#include <string>

namespace vphone {

// Creates the folder (and its parents), or takes it when it is an empty folder, and fills it
// with three volumes of small files, their attribute words, the volumes' capacities and a few
// seem records. False when the folder holds anything already (it is never touched), is no
// folder, or cannot be made.
bool CreateDemoPhone(const std::string& folder);

} // namespace vphone
