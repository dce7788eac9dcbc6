// The CSV reader over untrusted bytes: load the file and read every field.

#include "support/Csv.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The input's file, removed when the fuzzer exits.
struct InputFile {
    InputFile() {
        char pattern[] = "/tmp/zanfor-fuzz-csv-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0)
            close(fd);
        path = pattern;
    }
    ~InputFile() { unlink(path.c_str()); }
    std::string path;
};

const std::string& CsvPath() {
    static const InputFile file;
    return file.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = CsvPath();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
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
