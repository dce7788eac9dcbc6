/*
 * Exercises ZK_List3, a list of separately allocated elements reached by position through a cursor
 * that holds the last index touched, or -1 when empty. Item clamps positions to the ends and, on
 * an empty list, returns a spare element never linked in, where Get returns null. Add appends and
 * Insert places by position, while Delete ignores positions outside the list. Further tests check
 * that elements keep their addresses, that destruction reaches nested lists, that a failed
 * allocation changes nothing and that range-for leaves the cursor alone.
 */
#include "support/ZK_List3.h"

#include <gtest/gtest.h>

#include <new>
#include <utility>
#include <vector>

namespace {

struct Value {
    int v;
};

// A list of n elements holding 0, 10, 20, ...
void Fill(ZK_List3<Value>& list, int n) {
    for (int i = 0; i < n; ++i)
        list.Add()->v = i * 10;
}

// Reads through Item, which moves the cursor, so tests read CursorIndex before calling this.
std::vector<int> Values(ZK_List3<Value>& list) {
    std::vector<int> values;
    for (int32_t i = 0; i < list.Count(); ++i)
        values.push_back(list.Item(i)->v);
    return values;
}

} // namespace

TEST(ZK_List3, EmptyListHandsBackSpareFromItemAndNullFromGet) {
    ZK_List3<Value> list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CursorIndex(), -1);
    // Item returns the spare for any position. Delete and Clear on an empty list do nothing.
    Value* spare = list.Item(0);
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(list.Item(-1), spare);
    EXPECT_EQ(list.Item(5), spare);
    EXPECT_EQ(list.Get(0), nullptr);
    list.Delete(0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CursorIndex(), -1);
    // The spare element is never linked in: adding gives a different element.
    EXPECT_NE(list.Add(), spare);
    EXPECT_EQ(list.Count(), 1);
}

TEST(ZK_List3, PositionsAreClampedToTheEnds) {
    struct Case {
        int32_t position;
        int expected;
        int32_t cursor;
    };
    // Item and Get clamp alike and leave the cursor on the clamped index. With 3 elements, 3, 100
    // and INT32_MAX land on 2, and -1 and INT32_MIN land on 0.
    const Case cases[] = {{0, 0, 0},    {1, 10, 1}, {2, 20, 2},        {3, 20, 2},
                          {100, 20, 2}, {-1, 0, 0}, {INT32_MIN, 0, 0}, {INT32_MAX, 20, 2}};
    ZK_List3<Value> list;
    Fill(list, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(list.Item(c.position)->v, c.expected);
        EXPECT_EQ(list.CursorIndex(), c.cursor);
        EXPECT_EQ(list.Get(c.position)->v, c.expected);
        EXPECT_EQ(list.CursorIndex(), c.cursor);
    }
}

TEST(ZK_List3, AddLeavesTheCursorOnTheNewElement) {
    ZK_List3<Value> list;
    for (int i = 0; i < 4; ++i) {
        Value* added = list.Add();
        added->v = i;
        EXPECT_EQ(list.Count(), i + 1);
        EXPECT_EQ(list.CursorIndex(), i);
        EXPECT_EQ(list.Item(list.Count() - 1), added);
    }
    // Add after a walk back to the front still appends at the end.
    (void)list.Item(0); // moves the cursor
    // Appends after index 3 even though the cursor was on 0, and the cursor ends on the new index
    // 4.
    list.Add()->v = 4;
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list.CursorIndex(), 4);
}

TEST(ZK_List3, InsertPlacesTheElementAndKeepsTheCursorOnItsElement) {
    struct Case {
        int32_t cursorBefore; // where the last access ended
        int32_t position;
        std::vector<int> expected;
        int32_t cursorAfter;
    };
    // Whatever cursorBefore was, the cursor ends on the new index of the element at the clamped
    // position. Inserting at 0 pushes 0's element to 1. At or beyond Count the element is appended
    // and the cursor stays on the former last, 2.
    const Case cases[] = {
        {2, 0, {-1, 0, 10, 20}, 1},  // insert first: the cursor's element moved up
        {2, 1, {0, -1, 10, 20}, 2},  //
        {2, 2, {0, 10, -1, 20}, 3},  //
        {0, 3, {0, 10, 20, -1}, 2},  // at Count: appended, cursor on the former last
        {0, 50, {0, 10, 20, -1}, 2}, // beyond Count: appended
        {1, -4, {-1, 0, 10, 20}, 1}, // negative: taken as the first position
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ZK_List3<Value> list;
        Fill(list, 3);
        (void)list.Item(c.cursorBefore); // moves the cursor
        Value* inserted = list.Insert(c.position);
        ASSERT_NE(inserted, nullptr);
        inserted->v = -1;
        EXPECT_EQ(list.Count(), 4);
        EXPECT_EQ(list.CursorIndex(), c.cursorAfter);
        EXPECT_EQ(Values(list), c.expected);
    }
}

TEST(ZK_List3, InsertIntoEmptyListAdds) {
    ZK_List3<Value> list;
    Value* inserted = list.Insert(7);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.CursorIndex(), 0);
    EXPECT_EQ(list.Get(0), inserted);
}

TEST(ZK_List3, DeleteRemovesAndRestsOnTheFollowingElement) {
    struct Case {
        int32_t position;
        std::vector<int> expected;
        int32_t cursorAfter;
    };
    // With the cursor on 1, a delete leaves it on the element that followed, or on the new last if
    // the last went. Positions outside 0..2 are not clamped and delete nothing.
    const Case cases[] = {
        {0, {10, 20}, 0},     {1, {0, 20}, 1},     {2, {0, 10}, 1},
        {-1, {0, 10, 20}, 1}, {3, {0, 10, 20}, 1}, {INT32_MIN, {0, 10, 20}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ZK_List3<Value> list;
        Fill(list, 3);
        (void)list.Item(1); // moves the cursor
        list.Delete(c.position);
        EXPECT_EQ(list.CursorIndex(), c.cursorAfter);
        EXPECT_EQ(Values(list), c.expected);
    }
}

TEST(ZK_List3, DeleteOfTheLastLeavesItemOnTheNewLast) {
    ZK_List3<Value> list;
    Fill(list, 3);
    list.Delete(2);
    // Item(2) on two elements clamps to the new last, which holds 10.
    EXPECT_EQ(list.Item(2)->v, 10);
    list.Delete(1);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CursorIndex(), -1);
    EXPECT_EQ(list.Get(0), nullptr);
}

TEST(ZK_List3, ElementsNeverMoveWhileInTheList) {
    ZK_List3<Value> list;
    Fill(list, 3);
    Value* first = list.Item(0);
    Value* last = list.Item(2);
    for (int i = 0; i < 100; ++i)
        list.Add()->v = 1000 + i;
    list.Insert(1)->v = -1;
    list.Insert(0)->v = -2;
    list.Delete(3); // the former element 10
    list.Delete(50);
    EXPECT_EQ(first->v, 0);
    EXPECT_EQ(last->v, 20);
    EXPECT_EQ(list.Item(1), first);
    EXPECT_EQ(list.Item(3), last);
    // 3 + 100 + 2 inserted - 2 deleted = 103, and the two saved pointers now sit at indexes 1 and
    // 3.
    EXPECT_EQ(list.Count(), 103);
}

TEST(ZK_List3, ClearEmptiesFromAnyCursorAndKeepsTheSpare) {
    ZK_List3<Value> list;
    Value* spare = list.Item(0);
    spare->v = 77;
    Fill(list, 5);
    (void)list.Item(2); // moves the cursor
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CursorIndex(), -1);
    // Clear neither frees nor resets the spare: the 77 written before filling survives.
    EXPECT_EQ(list.Item(0), spare);
    EXPECT_EQ(spare->v, 77);
    Fill(list, 2);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 10}));
}

namespace {

int alive = 0;

struct Counted {
    Counted() { ++alive; }
    ~Counted() { --alive; }
    int v = 0;
};

struct Directory {
    ZK_List3<Counted> files;
};

} // namespace

TEST(ZK_List3, DestroyingAListOfRecordsDestroysTheirOwnLists) {
    alive = 0;
    {
        ZK_List3<Directory> directories;
        // The outer list's spare Directory holds its own list, whose spare Counted is alive before
        // any Add.
        EXPECT_EQ(alive, 1); // the spare directory's own spare file
        for (int d = 0; d < 3; ++d) {
            Directory* directory = directories.Add();
            for (int f = 0; f < 4; ++f)
                directory->files.Add();
        }
        // Each directory's spare plus the files, plus the outer spare's spare.
        EXPECT_EQ(alive, 3 * 4 + 3 + 1);
        directories.Delete(1);
        // Deleting directory 1 destroys its 4 files and its spare: 16 - 5 = 11.
        EXPECT_EQ(alive, 2 * 4 + 2 + 1);
    }
    EXPECT_EQ(alive, 0);
}

namespace {

bool failAllocation = false;

struct Refusing {
    // With failAllocation set, this class-level nothrow new returns null, which the list must pass
    // on from Add and Insert.
    static void* operator new(size_t size, const std::nothrow_t& tag) noexcept {
        return failAllocation ? nullptr : ::operator new(size, tag);
    }
    static void operator delete(void* p) noexcept { ::operator delete(p); }
    int v = 0;
};

} // namespace

TEST(ZK_List3, AddAndInsertReturnNullWhenMemoryRunsOutAndLeaveTheListAlone) {
    ZK_List3<Refusing> list;
    list.Add()->v = 1;
    list.Add()->v = 2;
    // Set only after the spare and two elements exist, so only the calls below meet the failure.
    failAllocation = true;
    EXPECT_EQ(list.Add(), nullptr);
    EXPECT_EQ(list.Insert(0), nullptr);
    EXPECT_EQ(list.Insert(5), nullptr);
    failAllocation = false;
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0)->v, 1);
    EXPECT_EQ(list.Item(1)->v, 2);
    EXPECT_EQ(list.Item(5)->v, 2);
}

TEST(ZK_List3, ConstListReadsByPositionAndMovesOnlyTheCursor) {
    ZK_List3<Value> list;
    Fill(list, 4);
    const ZK_List3<Value>& view = list;
    EXPECT_EQ(view.Item(1)->v, 10);
    EXPECT_EQ(view.CursorIndex(), 1);
    EXPECT_EQ(view.Get(9)->v, 30); // clamped to the last
    EXPECT_EQ(view.CursorIndex(), 3);
    EXPECT_EQ(view.Item(-5)->v, 0);

    const ZK_List3<Value> empty;
    EXPECT_EQ(empty.Get(0), nullptr);
    // An empty const list still gives null from Get and the spare from Item.
    EXPECT_NE(empty.Item(0), nullptr);
    EXPECT_EQ(empty.Item(0)->v, 0); // the spare element
}

TEST(ZK_List3, RangeForWalksInOrderFromAnyCursorAndLeavesTheCursor) {
    // Each case: the list's size and where the cursor rests before the walk.
    const struct {
        int size;
        int32_t cursorAt;
    } cases[] = {{0, 0}, {1, 0}, {5, 0}, {5, 2}, {5, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " elements, cursor at " << c.cursorAt);
        ZK_List3<Value> list;
        Fill(list, c.size);
        (void)list.Get(c.cursorAt);
        const int32_t cursorBefore = list.CursorIndex();

        std::vector<int> walked;
        for (const Value& value : std::as_const(list))
            walked.push_back(value.v);
        EXPECT_EQ(list.CursorIndex(), cursorBefore);
        EXPECT_EQ(walked, Values(list));

        // A non-const walk may change the elements in place.
        for (Value& value : list)
            value.v += 1;
        std::vector<int> expected;
        for (int i = 0; i < c.size; ++i)
            expected.push_back(i * 10 + 1);
        EXPECT_EQ(Values(list), expected);
    }
}
