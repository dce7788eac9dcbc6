/*
 * Reads an attached file into a list of records, each a list of fixed-size fields. Each line is
 * split at ";" into a collecting buffer, and each piece is copied into a field cut to FIELD_SIZE -
 * 1 characters. FieldText then reads the fields back by index, with a fallback. Attach must come
 * before LoadRecords, and each load starts by clearing.
 */
#include "support/Csv.h"

#include <cstring>
#include <memory>

CSV::~CSV() {
    ClearRecords();
}

void CSV::Attach(VFILE* attached) {
    file = attached;
}

int32_t CSV::RecordCount() const {
    return records.Count();
}

void CSV::ClearRecords() {
    // Each record's field list is emptied before the record list itself.
    for (int32_t i = 0; i < records.Count(); ++i)
        records.Item(i)->fields.Clear();
    records.Clear();
}

bool CSV::AddField(CSV_Record* record, const char* text) {
    CSV_Field* field = record->fields.Add();
    if (!field)
        return false;
    std::strncpy(field->text, text, FIELD_SIZE - 1);
    field->text[FIELD_SIZE - 1] = 0;
    return true;
}

bool CSV::LoadRecords() {
    ClearRecords();
    if (!file || !file->IsOpen())
        return false;
    const auto line = std::make_unique<char[]>(LINE_CAPACITY + 1);
    char collected[COLLECT_SIZE];
    file->Seek(0, 0);
    while (file->Tell() < file->GetSize()) {
        int32_t n = ReadLine(file, line.get(), LINE_CAPACITY);
        if (n <= 0)
            break;
        // Only a line of more than two bytes loses its trailing line end, one or two bytes of it.
        if (n > 2) {
            if (IsLineEnd(line[n - 2]))
                n -= 2;
            else if (IsLineEnd(line[n - 1]))
                n -= 1;
        }
        CSV_Record* record = records.Add();
        if (!record)
            return false;
        size_t length = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (line[i] == ';') {
                collected[length] = 0;
                if (!AddField(record, collected))
                    return false;
                length = 0;
            } else if (length < COLLECT_SIZE - 1) {
                collected[length++] = line[i];
            }
        }
        // Each ";" makes a field, even an empty one, but a final piece makes one only when it is
        // not empty: "a;;b" gives three fields, "a;b;" two.
        if (length > 0) {
            collected[length] = 0;
            if (!AddField(record, collected))
                return false;
        }
    }
    return true;
}

const char* CSV::FieldText(int32_t record, int32_t column, const char* def) {
    // The unsigned cast makes a negative index huge, so it fails the same bound and gives def.
    if (static_cast<uint32_t>(record) >= static_cast<uint32_t>(records.Count()))
        return def;
    CSV_Record* found = records.Get(record);
    if (!found || static_cast<uint32_t>(column) >= static_cast<uint32_t>(found->fields.Count()))
        return def;
    CSV_Field* field = found->fields.Get(column);
    return field ? field->text : def;
}
