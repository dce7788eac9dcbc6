// The phone's volume list: the input is what the phone wrote into its volume buffer (cut to the
// buffer's size, the rest zeros, as the wrapper hands it over; a list that fills the buffer has
// no end). Every name that comes out ends with its slash, holds neither a separator nor a NUL,
// is found in the input in the order given, and no name comes out twice.

#include "fuzz/Check.h"
#include "phonefs/Listing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char buffer[kVolumeListSize] = {};
    const std::size_t used = std::min(size, sizeof buffer);
    std::memcpy(buffer, data, used);
    const std::vector<std::string> names = SplitVolumeList(buffer, sizeof buffer);

    const std::string_view input(buffer, used);
    std::size_t from = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        Check(name.size() >= 2 && name.back() == '/');
        const std::string_view stem(name.data(), name.size() - 1);
        Check(stem.find('\0') == std::string_view::npos);
        Check(stem.find(kVolumeSeparator) == std::string_view::npos);
        Check(std::count(names.begin(), names.end(), name) == 1);
        // A later name may repeat an earlier one only as a dropped duplicate, so each name kept
        // is found after the one before it.
        const std::size_t at = input.find(stem, from);
        Check(at != std::string_view::npos);
        from = at + stem.size();
    }
    Check(names.size() <= used / 2 + 1);
    return 0;
}
