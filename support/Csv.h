#pragma once
// Reads a whole text file of ";"-separated fields: one record per line, one field per piece of
// the line between semicolons. No quoting, no escapes, no header line, no trimming. A field
// holds up to 127 characters; a longer one is cut there.

#include "support/VFile.h"
#include "support/ZK_List3.h"

#include <cstddef>
#include <cstdint>

class CSV {
public:
    static constexpr size_t FIELD_SIZE = 128;       // a stored field: 127 characters
    static constexpr size_t COLLECT_SIZE = 1280;    // a field being collected: 1,279 characters
    static constexpr int32_t LINE_CAPACITY = 65536; // a longer line is read as several

    struct CSV_Field {
        char text[FIELD_SIZE];
    };
    struct CSV_Record {
        ZK_List3<CSV_Field> fields;
    };

    CSV() = default;
    ~CSV();
    CSV(const CSV&) = delete;
    CSV& operator=(const CSV&) = delete;

    // The file to read (borrowed, never closed); it must be open before LoadRecords.
    void Attach(VFILE* file);
    // Discards the records and reads the whole file from its start. False when no file is
    // attached, the file is not open, or memory ran out (the records read so far then stay).
    bool LoadRecords();
    int32_t RecordCount() const;
    // The field's text, or def when the record or column does not exist. Valid until the next
    // LoadRecords, ClearRecords or the reader's destruction.
    const char* FieldText(int32_t record, int32_t column, const char* def);
    void ClearRecords();

private:
    bool AddField(CSV_Record* record, const char* text);

    VFILE* file = nullptr;
    ZK_List3<CSV_Record> records;
};
