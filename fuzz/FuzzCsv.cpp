// The CSV reader over untrusted bytes: load the file and read every field.

#include "fuzz/InputFile.h"
#include "support/Csv.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputFile input("csv");
    input.Write(data, size);
    const std::string& path = input.Path();
    VF_WIN32 file;
    if (file.Open(path.c_str(), VF_MODE_READ_EXISTING) != 0)
        return 0;
    CSV csv;
    csv.Attach(&file);
    csv.LoadRecords();
    size_t total = 0;
    for (int32_t r = 0; r <= csv.RecordCount(); ++r)
        for (int32_t c = 0; const char* text = csv.FieldText(r, c, nullptr); ++c)
            total += std::string(text).size();
    if (total > size)
        std::abort(); // the fields are pieces of the input, never more
    return 0;
}
