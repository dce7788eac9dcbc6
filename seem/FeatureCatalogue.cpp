#include "seem/FeatureCatalogue.h"

#include "support/AsciiCase.h"
#include "support/Csv.h"
#include "support/GlobalLists.h"
#include "support/Texts.h"
#include "support/VFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ZK_List3<SEEM_BUFFER> SeemBuffers ZANFOR_SEEM_BUFFERS_ORDER;
ZK_List3<SeemCategory> SeemCategories ZANFOR_SEEM_CATEGORIES_ORDER;

namespace {

std::int32_t Convert(const char* text, int radix) {
    if (!text)
        return 0;
    const long long value = std::strtoll(text, nullptr, radix);
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Copies text into a buffer of size bytes, cut to size - 1 characters.
void CopyText(char* target, size_t size, const char* text) {
    const size_t length = text ? std::min(std::strlen(text), size - 1) : 0;
    if (length)
        std::memcpy(target, text, length);
    target[length] = '\0';
}

// Why the file cannot be read, in the system's words; empty when it can. Never waits on a pipe
// or a device named like the catalogue.
std::string UnreadableReason(const char* path) {
    struct stat st {};
    if (::stat(path, &st) != 0)
        return SystemErrorText(errno);
    if (S_ISDIR(st.st_mode))
        return SystemErrorText(EISDIR);
    if (!S_ISREG(st.st_mode))
        return Translated("Messages", "not a regular file");
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return SystemErrorText(errno);
    ::close(fd);
    return {};
}

SeemCategory* FindOrAddCategory(const char* name) {
    if (SeemCategory* found = FindSeemCategory(name))
        return found;
    return SeemCategories.Add();
}

} // namespace

std::int32_t CatalogueHex(const char* text) {
    return Convert(text, 16);
}
std::int32_t CatalogueDecimal(const char* text) {
    return Convert(text, 10);
}

SeemCategory* FindSeemCategory(const char* name) {
    // Names are compared as the catalogue keeps them, so a name longer than a category's
    // field still finds the category it made.
    char sought[SeemCategory::kNameSize];
    CopyText(sought, sizeof sought, name);
    for (SeemCategory& category : SeemCategories) {
        if (CompareAsciiNoCase(category.Name, sought) == 0)
            return &category;
    }
    return nullptr;
}

std::string LoadSeemCategories() {
    if (std::string problem = UnreadableReason(kFeatureCatalogueFile); !problem.empty())
        return problem;
    VF_WIN32 file;
    if (file.Open(kFeatureCatalogueFile, VF_MODE_READ_EXISTING) < 0)
        return Translated("Messages", "it cannot be opened");
    CSV reader;
    reader.Attach(&file);
    reader.LoadRecords();
    for (int32_t line = 1; line < reader.RecordCount(); ++line) {
        if (!reader.FieldText(line, 5, nullptr))
            continue;
        const char* name = reader.FieldText(line, 0, nullptr);
        SeemCategory* category = FindOrAddCategory(name);
        if (!category)
            break; // out of memory: the catalogue read so far stays
        CopyText(category->Name, sizeof category->Name, name);
        SeemFeature* feature = category->Features.Add();
        if (!feature)
            break;
        feature->Seem = CatalogueHex(reader.FieldText(line, 1, nullptr));
        feature->Record = CatalogueHex(reader.FieldText(line, 2, nullptr));
        feature->Offset = CatalogueHex(reader.FieldText(line, 3, nullptr));
        feature->Bit = CatalogueDecimal(reader.FieldText(line, 4, nullptr));
        CopyText(feature->Title, sizeof feature->Title, reader.FieldText(line, 5, nullptr));
    }
    file.Close();
    return {};
}
