#include "net/multi/sync/RetainUnitsCtrl.h"
#include "support/engine/EngineTest.h"

#include <numeric>

namespace retain_units_test
{
using Bytes = std::vector<uint8_t>;

/// A pool's record that notes when its entry ends.
class LoggedPool : public MsgFirepool
{
public:
    LoggedPool(std::vector<int>& ended, int name) : Ended(ended), Name(name) {}
    void Delete() override { Ended.push_back(Name); }

    std::vector<int>& Ended;
    int Name;
};

/// A frame of `count` entries followed by `bytes` bytes counting up from 1.
Bytes Frame(uint8_t count, size_t bytes)
{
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
    const Shared<MsgRetainUnitsSync> first = pools.getMessage(0);

    const Bytes newest = Frame(1, 10);
    pools.recv(SocketData::FromPayload(Frame(3, 30)));
    pools.recv(SocketData::FromPayload(newest));
    pools.RecvUnitTurnSyncRetainUnits();

    EXPECT_EQ(pools.count(), 1);
    EXPECT_EQ(pools.getMessage(0), first);
    EXPECT_EQ(first->data, Bytes(newest.begin() + 1, newest.end()));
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
    pools.CreateMessage = [&] {
        const auto record = New<LoggedPool>(ended, made++);
        pools.add(nullptr, record);
        return record;
    };

    {
        // Plain records are smaller than pools, so the channel cannot tell this frame is short until it makes them.
        const support::ExpectedLog warning("malformed frame");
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
    EXPECT_EQ(pools.getMessage(1)->data.front(), 11);
}
} // namespace retain_units_test
