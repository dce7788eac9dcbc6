// The switches of a category against the records behind them.

#include "seem/FeatureSwitches.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// SeemBuffers is global, so it is emptied before and after each test. The category member collects
// the features added by Add.
class FeatureSwitchesTest : public ::testing::Test {
protected:
    void SetUp() override { SeemBuffers.Clear(); }
    void TearDown() override { SeemBuffers.Clear(); }

    SeemFeature& Add(std::int32_t seem, std::int32_t record, std::int32_t offset,
                     std::int32_t bit) {
        SeemFeature* feature = category.Features.Add();
        feature->Seem = seem;
        feature->Record = record;
        feature->Offset = offset;
        feature->Bit = bit;
        return *feature;
    }
    // The buffer of the seem and record, read with `size` bytes of `fill`.
    static SEEM_BUFFER& Read(std::int32_t seem, std::int32_t record, std::int32_t size,
                             std::uint8_t fill) {
        // The buffer must already exist from PrepareSeemBuffers. Read only marks it as read with
        // Size bytes.
        SEEM_BUFFER* buffer = FindSeemBuffer(seem, record);
        EXPECT_NE(buffer, nullptr);
        buffer->Size = size;
        // The whole Data array is filled, not just Size bytes, so bytes past Size hold real
        // values. A switch there must still count as outside the record.
        std::memset(buffer->Data, fill, sizeof buffer->Data);
        return *buffer;
    }

    SeemCategory category;
};

} // namespace

TEST_F(FeatureSwitchesTest, OneBufferPerDistinctRecordInOrderOfFirstUse) {
    Add(0x32, 2, 0, 0);
    Add(0x32, 1, 0, 0);
    Add(0x32, 2, 5, 3);
    Add(0x32, 1, 1, 1);
    Add(0x32, 1, 2, 7);
    // This stale buffer must be gone after PrepareSeemBuffers, which rebuilds the list from the
    // category alone.
    SeemBuffers.Add()->Seem = 0x99; // left from an earlier category
    PrepareSeemBuffers(category);
    ASSERT_EQ(SeemBuffers.Count(), 2);
    EXPECT_EQ(SeemBuffers.Get(0)->Record, 2);
    // Record 2 comes first because the first feature added names it. Repeated records add no
    // second buffer.
    EXPECT_EQ(SeemBuffers.Get(1)->Record, 1);
    for (const SEEM_BUFFER& buffer : SeemBuffers) {
        EXPECT_EQ(buffer.Seem, 0x32);
        EXPECT_EQ(buffer.Size, -1); // not read yet
    }
    EXPECT_EQ(FindSeemBuffer(0x32, 3), nullptr);
}

TEST_F(FeatureSwitchesTest, StateOfEachSwitchAgainstItsRecord) {
    struct Case {
        std::int32_t record, offset, bit;
        SwitchState expected;
    };
    // Record 1 holds 37 bytes of 0x81, so offsets 0 to 36 lie inside, and bits 0 and 7 are on
    // while bit 1 is off. Record 2 has a buffer that was never read: offset 0 there is
    // RecordUnread, but offset 70000 is OutsideRecord. So a switch past the buffer's capacity is
    // outside whether or not its record was read.
    const Case cases[] = {
        {1, 0, 0, SwitchState::On},
        {1, 0, 1, SwitchState::Off},
        {1, 36, 7, SwitchState::On},
        {1, 37, 0, SwitchState::OutsideRecord},
        {1, -1, 0, SwitchState::OutsideRecord},
        {1, 0, 8, SwitchState::OutsideRecord},
        {1, 0, -1, SwitchState::OutsideRecord},
        {1, 65536, 0, SwitchState::OutsideRecord},
        {2, 0, 0, SwitchState::RecordUnread},
        {2, 70000, 0, SwitchState::OutsideRecord},
        {3, 0, 0, SwitchState::RecordUnread}, // no buffer at all
    };
    // Case record 3 registers record 1 instead, so buffers exist for records 1 and 2 but never for
    // 3.
    for (const Case& c : cases)
        Add(0x32, c.record == 3 ? 1 : c.record, 0, 0);
    PrepareSeemBuffers(category);
    Read(0x32, 1, 37, 0x81); // bits 0 and 7 set in every byte
    for (const Case& c : cases) {
        SeemFeature feature;
        feature.Seem = 0x32;
        feature.Record = c.record;
        feature.Offset = c.offset;
        feature.Bit = c.bit;
        EXPECT_EQ(FeatureSwitchState(feature), c.expected)
            << c.record << " " << c.offset << " " << c.bit;
    }
}

TEST_F(FeatureSwitchesTest, ApplyingChangesOnlyTheSwitchBit) {
    const SeemFeature& clock = Add(0x32, 1, 3, 2);
    const SeemFeature& outside = Add(0x32, 1, 40, 0);
    const SeemFeature& unread = Add(0x32, 2, 0, 0);
    PrepareSeemBuffers(category);
    SEEM_BUFFER& buffer = Read(0x32, 1, 37, 0xF0);

    // Setting bit 2 of 0xF0 gives 0xF4. Setting it again changes nothing, and clearing it restores
    // 0xF0, with every other byte left as filled.
    EXPECT_TRUE(ApplyFeatureSwitch(clock, true));
    EXPECT_EQ(buffer.Data[3], 0xF4);
    EXPECT_TRUE(ApplyFeatureSwitch(clock, true));
    EXPECT_EQ(buffer.Data[3], 0xF4);
    EXPECT_EQ(FeatureSwitchState(clock), SwitchState::On);
    for (int i = 0; i < 37; ++i)
        EXPECT_EQ(buffer.Data[i], i == 3 ? 0xF4 : 0xF0) << i;
    EXPECT_TRUE(ApplyFeatureSwitch(clock, false));
    EXPECT_EQ(buffer.Data[3], 0xF0);

    // Offset 40 lies past Size 37, so nothing is applied even though Data[40] exists. A switch in
    // an unread record is refused, and its buffer stays zero.
    EXPECT_FALSE(ApplyFeatureSwitch(outside, true));
    EXPECT_EQ(buffer.Data[40], 0xF0);
    EXPECT_FALSE(ApplyFeatureSwitch(unread, true));
    EXPECT_EQ(FindSeemBuffer(0x32, 2)->Data[0], 0);
}
