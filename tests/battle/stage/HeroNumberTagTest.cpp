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

// The partner's device never reached the battle: the host is told so as the first stage stands, and from then on the
// field shows no hero of the partner's. Their heroes read as the host's from the notice on, not from the first turn.
TEST_F(HeroNumberTag, APartnerWhoNeverCameHasNoHeroOnTheFieldOnceTheHostIsTold)
{
    constexpr int64_t OwnShortId = 555;
    constexpr int64_t PartnerShortId = 777;
    Prepare({.Party = {{}, {}}, .Stages = {{.Enemies = {{.At = {4, 5}}}}}});
    Peer.emplace();
    MultiManager& multi = *MultiManager::Instance();
    multi.setGameMode(GAME_MODE::MULTI);
    multi.setHost(true);
    multi.KeepsRealTime = false;
    multi.createUserInfo(multi.getUserId(), OwnShortId, true);
    multi.createUserInfo(PartnerId, PartnerShortId, false);
    const Shared<MultiUserInfo> partner = multi.getUserInfo(PartnerId);
    partner->order = 1;
    // Gone before the battle stood; the departure is not yet taken, so the partner is still shown.
    partner->isConnect = false;
    BattleContext& battle = *BattleContext::Instance();
    battle.PartyMember.at(0).ShortId = OwnShortId;
    battle.PartyMember.at(1).ShortId = PartnerShortId;
    LoadBattle();
    ASSERT_TRUE(Await([] { return Sees("2P はバトルに参加できませんでした"); }));
    support::RunFrames(2);
    EXPECT_EQ(TagOf(0), 1);
    EXPECT_EQ(TagOf(1), 1) << "the partner's hero still reads as theirs";
}

INSTANTIATE_TEST_SUITE_P(PartnerGone, HeroNumberTag, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "BeforeTheBattle" : "DuringTheBattle";
                         });
} // namespace hero_number_tag_test
