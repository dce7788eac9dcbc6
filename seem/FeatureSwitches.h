#pragma once
// The feature switches of one category against the records behind them, without widgets:
// which records a category needs, what each switch shows, and a switch's tick applied to its
// record's bytes.
//
// A switch can only be shown and changed when its bit lies in a record that was read: a record
// that failed to read (Size -1) is never written back, and a switch outside its record (a byte
// beyond the record's length or beyond 65,535, a bit outside 0 to 7) is never applied.

#include "seem/FeatureCatalogue.h"

// What a switch of the shown category shows.
enum class SwitchState {
    Off,           // its bit is clear
    On,            // its bit is set
    RecordUnread,  // its record failed to read
    OutsideRecord, // its byte or bit lies outside the record
};

// Empties SeemBuffers and adds one buffer per distinct seem and record of the category's
// features, in order of first use, each not yet read (Size -1).
void PrepareSeemBuffers(const SeemCategory& category);

// The buffer of the seem and record; null when there is none.
[[nodiscard]] SEEM_BUFFER* FindSeemBuffer(std::int32_t seem, std::int32_t record);

// The switch's state against its buffer (a switch without a buffer counts as unread).
[[nodiscard]] SwitchState FeatureSwitchState(const SeemFeature& feature);

// True when the switch can be shown ticked or cleared and applied: its state is On or Off.
[[nodiscard]] inline bool SwitchUsable(SwitchState state) {
    return state == SwitchState::On || state == SwitchState::Off;
}

// Sets (on) or clears the switch's bit in its buffer; does nothing for a switch that is not
// usable. True when it was applied.
bool ApplyFeatureSwitch(const SeemFeature& feature, bool on);
