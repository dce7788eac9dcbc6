/*
 * Keeps SeemBuffers, one buffer per record a category's features point into, and answers for each
 * feature from them: PrepareSeemBuffers refills the list with unread buffers, the reader then
 * stores Size and Data, and only after that FeatureSwitchState reads a bit and ApplyFeatureSwitch
 * changes it.
 */
#include "seem/FeatureSwitches.h"

namespace {

// A byte and bit that no record can hold, whatever its length.
bool OutsideAnyRecord(const SeemFeature& feature) {
    // Checked first, so a negative offset or one past Data never indexes Data, whatever Size
    // holds.
    return feature.Offset < 0 || feature.Offset >= SEEM_BUFFER::kDataSize || feature.Bit < 0 ||
           feature.Bit > 7;
}

} // namespace

void PrepareSeemBuffers(const SeemCategory& category) {
    SeemBuffers.Clear();
    for (const SeemFeature& feature : category.Features) {
        if (FindSeemBuffer(feature.Seem, feature.Record))
            continue;
        SEEM_BUFFER* buffer = SeemBuffers.Add();
        // When Add fails the buffers added so far stay; features left without one count as unread.
        if (!buffer)
            return;
        buffer->Seem = feature.Seem;
        buffer->Record = feature.Record;
        buffer->Size = -1;
    }
}

SEEM_BUFFER* FindSeemBuffer(std::int32_t seem, std::int32_t record) {
    for (SEEM_BUFFER& buffer : SeemBuffers) {
        if (buffer.Seem == seem && buffer.Record == record)
            return &buffer;
    }
    return nullptr;
}

SwitchState FeatureSwitchState(const SeemFeature& feature) {
    if (OutsideAnyRecord(feature))
        return SwitchState::OutsideRecord;
    const SEEM_BUFFER* buffer = FindSeemBuffer(feature.Seem, feature.Record);
    if (!buffer || buffer->Size < 0)
        return SwitchState::RecordUnread;
    if (feature.Offset >= buffer->Size)
        return SwitchState::OutsideRecord;
    // Data[Offset] 0x24 with Bit 2 gives (0x24 >> 2) & 1 = 1, so On.
    const bool set = (buffer->Data[feature.Offset] >> feature.Bit) & 1;
    return set ? SwitchState::On : SwitchState::Off;
}

bool ApplyFeatureSwitch(const SeemFeature& feature, bool on) {
    if (!SwitchUsable(FeatureSwitchState(feature)))
        return false;
    // A usable state proves this buffer exists, so it is not null here.
    SEEM_BUFFER* buffer = FindSeemBuffer(feature.Seem, feature.Record);
    const auto mask = static_cast<std::uint8_t>(1u << feature.Bit);
    std::uint8_t& byte = buffer->Data[feature.Offset];
    byte = on ? std::uint8_t(byte | mask) : std::uint8_t(byte & ~mask);
    return true;
}
