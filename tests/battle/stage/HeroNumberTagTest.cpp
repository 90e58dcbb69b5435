#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/BattleContext.h"
#include "net/multi/MultiManager.h"
#include "support/BattleFixture.h"
#include "support/SyncedFixture.h"
#include "ui/battle/BattleHudCharacterContext.h"

namespace hero_number_tag_test
{
/// The host of a room of two, whose partner's hero it now plays, the partner having gone: either before the battle
/// stood, so that the partner never fought, or during it.
class HeroNumberTag : public support::SyncedFixture<support::BattleFixture>, public testing::WithParamInterface<bool>
{
protected:
    static constexpr uint32_t PartnerId = 4242;

    [[nodiscard]] testing::AssertionResult Seat(bool hasPartnerMissedBattle)
    {
        if (!Start({.Party = {{}, {}}, .Stages = {{.Enemies = {{.At = {4, 5}}}}}}))
            return testing::AssertionFailure() << "the battle did not start";
        BeHost(true);
        MultiManager& multi = *MultiManager::Instance();
        multi.BeginPlaying();
        multi.KeepsRealTime = false;
        multi.createUserInfo(multi.getUserId(), 0, true);
        multi.createUserInfo(PartnerId, 1, false);
        const Shared<MultiUserInfo> partner = multi.getUserInfo(PartnerId);
        partner->order = 1;
        partner->isConnect = partner->isDisp = false;
        Hero(0)->MyUserId = Hero(0)->PlayUserId = multi.getUserId();
        Hero(1)->MyUserId = PartnerId;
        Hero(1)->PlayUserId = multi.getUserId();
        BattleContext::Instance()->PartyMember.at(1).HasMissedBattle = hasPartnerMissedBattle;
        support::RunFrames(2);
        return testing::AssertionSuccess();
    }

    static int TagOf(int slot) { return Hero(slot)->BattleHudCharacterContext->PartyIndex; }
};

// Whether the partner never reached the battle or left during it, the hero that the host now plays reads as the host's:
// the host was told that 2P is not there, and no hero on the field may still be tagged 2P.
TEST_P(HeroNumberTag, AHeroOfAPartnerWhoIsNotThereTakesTheNumberOfTheHostWhoPlaysIt)
{
    ASSERT_TRUE(Seat(GetParam()));
    EXPECT_EQ(TagOf(0), 1);
    EXPECT_EQ(TagOf(1), 1) << "the hero still reads as the partner's";
}

INSTANTIATE_TEST_SUITE_P(PartnerGone, HeroNumberTag, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "BeforeTheBattle" : "DuringTheBattle";
                         });
} // namespace hero_number_tag_test
