/*
 * Feeds hand-built frames to a RetainUnitsCtrl through recv and applies them with
 * RecvUnitTurnSyncRetainUnits, then checks which pools remain and what bytes they hold. A frame's
 * first byte is its entry count, and each entry here takes ten bytes. Pools log their names as
 * they end, so the tests can check the order of removal as well as the number left.
 */
#include "net/multi/sync/RetainUnitsCtrl.h"
#include "support/engine/EngineTest.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <ranges>

namespace retain_units_test
{
using Bytes = std::vector<uint8_t>;

/// A pool's record that notes when its entry ends.
class LoggedPool : public MsgFirepool
{
public:
    LoggedPool(std::vector<int>& ended, int name) : Ended(ended), Name(name) {}
    void Delete() override { Ended.push_back(Name); }

    // Held by reference, so the vector must outlive the record; each test declares it before its
    // controller.
    std::vector<int>& Ended;
    int Name;
};

/// A frame of `count` entries followed by `bytes` bytes counting up from 1.
Bytes Frame(uint8_t count, size_t bytes)
{
    // One byte more than asked, for the count in front. The two arguments are independent, so a
    // frame can claim more entries than its bytes hold.
    Bytes payload(bytes + 1);
    std::iota(payload.begin() + 1, payload.end(), 1);
    payload[0] = count;
    return payload;
}

TEST(MultiRetainUnits, GuestEndsThePoolsTheHostNoLongerHasFromTheEnd)
{
    std::vector<int> ended;
    RetainUnitsCtrl pools(nullptr);
    for (int name = 0; name < 3; ++name)
        pools.add(nullptr, New<LoggedPool>(ended, name));
    // Kept to show that the surviving entry is updated in place, not replaced by a new record.
    const Shared<MsgRetainUnitsSync> first = pools.getMessage(0);

    const Bytes newest = Frame(1, 10);
    pools.recv(SocketData::FromPayload(Frame(3, 30)));
    pools.recv(SocketData::FromPayload(newest));
    pools.RecvUnitTurnSyncRetainUnits();

    EXPECT_EQ(pools.count(), 1);
    EXPECT_EQ(pools.getMessage(0), first);
    EXPECT_EQ(first->data, Bytes(newest.begin() + 1, newest.end()));
    // Names 2 and 1 in that order: removal starts at the last entry.
    EXPECT_EQ(ended, (std::vector<int>{2, 1}));
    EXPECT_EQ(pools.getReceiveDataNum(), 0);
    EXPECT_EQ(pools.getUnit(1), nullptr);
    EXPECT_EQ(pools.getMessage(-1), nullptr);
}

TEST(MultiRetainUnits, GuestMakesMissingPoolsButNotForAShortFrame)
{
    std::vector<int> ended;
    RetainUnitsCtrl pools(nullptr);
    int made = 0;
    // The callback has to add the record to the list itself as well as return it.
    pools.CreateMessage = [&] {
        const auto record = New<LoggedPool>(ended, made++);
        pools.add(nullptr, record);
        return record;
    };

    {
        // Plain records are smaller than pools, so the channel cannot tell this frame is short until it makes them.
        const support::ExpectedLog warning("malformed frame");
        // Two entries need 20 bytes and 12 come, so the second has only two. Both pools made for
        // it are taken out again, last first.
        pools.recv(SocketData::FromPayload(Frame(2, 12)));
        pools.RecvUnitTurnSyncRetainUnits();
        EXPECT_EQ(warning.Count(), 1);
    }
    EXPECT_EQ(pools.count(), 0);
    EXPECT_EQ(ended, (std::vector<int>{1, 0}));

    pools.recv(SocketData::FromPayload(Frame(2, 20)));
    pools.RecvUnitTurnSyncRetainUnits();
    ASSERT_EQ(pools.count(), 2);
    EXPECT_EQ(pools.Num, 2);
    // The bytes count up from 1, so the second entry starts at 11.
    EXPECT_EQ(pools.getMessage(1)->data.front(), 11);
}

TEST(MultiRetainUnits, GuestTakesOnlyAFrameOfExactlyItsEntries)
{
    const support::ExpectedLog warning("malformed frame");
    std::vector<int> ended;
    RetainUnitsCtrl pools(nullptr);
    pools.CreateMessage = [&] {
        const auto record = New<LoggedPool>(ended, 9);
        pools.add(nullptr, record);
        return record;
    };

    // Random counts and lengths around the right ones, the made pools included: only an exact frame changes the list.
    std::mt19937 random(3);
    for (int i = 0; i < 300; ++i)
    {
        const auto num = static_cast<uint8_t>(random() % 4);
        // One byte short, exact or one over, as 19, 20 or 21 for two entries; with none it is 0, 1
        // or 2, since a length can't be negative.
        const size_t bytes = num * 10 + random() % 3 - 1 + (num == 0 ? 1 : 0);
        Bytes payload = Frame(num, bytes);
        std::ranges::generate(payload | std::views::drop(1), [&] { return static_cast<uint8_t>(random()); });
        pools.delall();
        pools.add(nullptr, New<LoggedPool>(ended, 0));
        pools.add(nullptr, New<LoggedPool>(ended, 1));
        // A single byte, which no ten-byte entry could leave, marks the pool as untouched.
        pools.getMessage(1)->data = {7};
        pools.recv(SocketData::FromPayload(payload));
        pools.RecvUnitTurnSyncRetainUnits();
        if (bytes == num * 10u)
        {
            ASSERT_EQ(pools.count(), num);
            if (num > 0)
            {
                ASSERT_EQ(pools.getMessage(num - 1)->data, Bytes(payload.end() - 10, payload.end()));
            }
        }
        else
        {
            ASSERT_EQ(pools.count(), 2);
            ASSERT_EQ(pools.getMessage(1)->data, Bytes{7});
        }
    }
    EXPECT_GT(warning.Count(), 0);
}
} // namespace retain_units_test
