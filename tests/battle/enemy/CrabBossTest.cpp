#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em008/Em008.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/shell/enemy/em008/ShlEm008Poisonpool.h"
#include "battle/shell/enemy/em008/ShlKaniBubble.h"
#include "battle/shell/enemy/em008/ShlKaniMissile.h"
#include "battle/shell/enemy/em008/ShlKaniMissileCtrl.h"
#include "battle/shell/enemy/em008/ShlKaniSplashPress.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/EnemyMessages.h"
#include "support/DrawnBody.h"
#include "support/LoopbackPeer.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/widgets/BattleHudBossHp.h"

namespace crab_boss_test
{
using enum Em008State;
using Attack = Em008AttackType;

class CrabBoss : public BossFixture<Em008, Em008State, 12000>
{
protected:
    Outcome Meet(const std::string& model = "em008_01", WaveUnitAppearType appearType = WaveUnitAppearType::Default)
    {
        return MeetBoss(model, appearType);
    }

    /// What the burn's flames change of the screen, drawn at a quarter of its size: a mark for each pixel they change,
    /// rows from the top.
    struct Flames
    {
        int Width = 0;
        int Height = 0;
        std::vector<bool> Marks;

        /// The share of the marked pixels within a box of viewport points (0 to 1, up from the bottom).
        float Share(Vec2 low, Vec2 high) const;
        /// The highest marked point, up from the bottom of the viewport; 0 when nothing burns.
        float Top() const;
    };
    static Flames SeeFlames();
    /// The box on the screen that the crab's drawn body fills, in viewport points.
    static std::pair<Vec2, Vec2> BodyBox();
    /// The points of its two eyes, in viewport points.
    static std::vector<Vec2> Eyes();
    /// The lowest edge of the boss's gauge and its letters, up from the bottom of the viewport.
    static float GaugeBottom();

    /// A fight against the crab by four heroes.
    Outcome MeetByFour(const std::string& model, WaveUnitAppearType appearType = WaveUnitAppearType::Default)
    {
        std::vector<support::BattlePlan::Hero> party;
        for (const Vec2 at : {Vec2{-3, -3}, Vec2{3, -3}, Vec2{-1, -5}, Vec2{1, -5}})
            party.push_back({.At = at, .Hp = HeroHp});
        return Start({.Party = party,
                      .Stages = {{.Enemies = {{.Model = model,
                                               .At = {0, 3},
                                               .Hp = BossHp,
                                               .FirstWait = 2,
                                               .Wait = 1,
                                               .IsBoss = true,
                                               .AppearType = static_cast<int>(appearType)}}}}});
    }

    /// What each think issued, and at whom, until `count` attacks have been issued.
    struct Issued
    {
        int Attack = 0;
        Ref<UnitBase> Target;
        bool WasNearest = false;
        bool WasFarthest = false;
    };

    static Outcome Record(std::vector<Issued>& issued, size_t count, std::set<Em008State> thinks = {think})
    {
        bool wasThinking = false;
        return Watch(
            [&] {
                const Ref<Em008> boss = Boss();
                const bool isThinking = thinks.contains(boss->State());
                if (wasThinking && !isThinking)
                    issued.push_back(Describe(*boss));
                wasThinking = isThinking;
                return issued.size() == count;
            },
            30000);
    }

    static Issued Describe(Em008& boss)
    {
        Issued issued{boss.Fsm->GetIntParameter("AttackType"), boss.TargetUnit()};
        float nearest = 1e9f, farthest = -1;
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            const float distance = engine::Distance(player->Position, boss.Position);
            nearest = std::min(nearest, distance);
            farthest = std::max(farthest, distance);
        }
        if (issued.Target)
        {
            const float distance = engine::Distance(issued.Target->Position, boss.Position);
            issued.WasNearest = distance <= nearest + 1e-3f;
            issued.WasFarthest = distance >= farthest - 1e-3f;
        }
        return issued;
    }

    static std::vector<int> Attacks(const std::vector<Issued>& issued)
    {
        std::vector<int> attacks;
        for (const Issued& one : issued)
            attacks.push_back(one.Attack);
        return attacks;
    }
};

// Calm, it punches the nearest twice, then shows its arrow, gives up its turn and rolls at the farthest.
TEST_F(CrabBoss, CalmPunchesTheNearestTwiceThenShowsTheArrowAndRollsAtTheFarthest)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(10);
    Photo("crab_introduction");
    Hero(1)->Position = {6, 0, -5};
    std::vector<Issued> issued;
    ASSERT_TRUE(Record(issued, 3));
    EXPECT_EQ(Attacks(issued), (std::vector{100, 100, 200}));
    EXPECT_TRUE(issued[0].WasNearest && issued[1].WasNearest);
    EXPECT_TRUE(issued[2].WasFarthest);
    const Ref<Em008> boss = Boss();
    ASSERT_TRUE(AwaitState(roll_sign_l));
    support::RunFrames(20);
    Photo("crab_roll_sign");
    EXPECT_TRUE(boss->RollSignVfx) << "the arrow shows";
    // It yields: a player's turn comes while the crab still holds its sign.
    ASSERT_TRUE(Await([boss] { return IsAwaitingFlick() || boss->State() != roll_sign_l; }, 3000));
    EXPECT_EQ(boss->State(), roll_sign_l);
    ASSERT_TRUE(AwaitState(roll_atk_l));
    support::RunFrames(20);
    Photo("crab_roll");
    EXPECT_FALSE(boss->RollSignVfx);
    ASSERT_TRUE(Record(issued, 4));
    EXPECT_EQ(issued[3].Attack, 100) << "the cycle starts again";
}

// Waiting in its missile sign it flinches and keeps the sign, a stun lays it low and loses the volley, a knock-down
// fells it, and it dies.
TEST_F(CrabBoss, KeepsItsSignThroughAFlinchButAStunOrAKnockDownFellsIt)
{
    using REACTION = AttackParam::DAMAGE_REACTION;
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em008> boss = Boss();
    boss->AttackType = Attack::MISSILE;
    ASSERT_TRUE(AwaitState(missile_sign_l));
    support::RunFrames(20);
    Photo("crab_missile_sign");
    ASSERT_TRUE(boss->KaniMissileParent);
    boss->toShrink = true;
    boss->DamageCtrl->SetDamageReaction(REACTION::SHRINK, true);
    ASSERT_TRUE(Watch([boss] { return boss->State() == dm_missile_sign; }, 60));
    ASSERT_TRUE(Watch([boss] { return boss->State() == missile_sign_l; }, 300));
    EXPECT_TRUE(boss->KaniMissileParent) << "the flinch keeps the volley";
    boss->toStun = true;
    boss->DamageCtrl->SetDamageReaction(REACTION::SHRINK, true);
    ASSERT_TRUE(Watch([boss] { return boss->State() == dm_heavy; }, 60));
    EXPECT_FALSE(boss->KaniMissileParent);

    ASSERT_TRUE(AwaitPlayerTurn());
    boss->toDown = true;
    boss->DamageCtrl->SetDamageReaction(REACTION::ROLLING_KNOCKDOWN, true);
    ASSERT_TRUE(Watch([boss] { return boss->State() == dm_blow_roll_s; }, 60));
    EXPECT_TRUE(boss->IsInDown);
    ASSERT_TRUE(Watch([boss] { return boss->State() == down_fw; }, 600));
    support::RunFrames(20);
    Photo("crab_knock_down");

    boss->DamageCtrl->SetHP(0);
    boss->IsDead = true;
    boss->DamageCtrl->SetDamageReaction(REACTION::SHRINK, true);
    ASSERT_TRUE(Watch([boss] { return boss->State() == dead || boss->State() == getup_to_die; }));
    support::RunFrames(70);
    Photo("crab_death");
}

// Knocked down, the crab lies with its eyes shut; its eyes stay up on their stalks, where a player looks for them,
// rather than sinking into its shell and leaving it eyeless for the turns that it lies there.
TEST_F(CrabBoss, ItsEyesStayOnTheirStalksWhileItLiesKnockedDown)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    for (const Vec2 eye : Eyes())
        EXPECT_GT(WhiteRound(eye), 0.3f) << "the crab's eye does not show at first";
    const Ref<Em008> boss = Boss();
    boss->toDown = true;
    boss->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::ROLLING_KNOCKDOWN, true);
    ASSERT_TRUE(Watch([boss] { return boss->State() == down_fw; }, 600));
    support::RunFrames(20);
    Photo("crab_lying");
    for (const Vec2 eye : Eyes())
        EXPECT_GT(WhiteRound(eye), 0.3f) << "the lying crab's eye has sunk into its shell";
}

CrabBoss::Flames CrabBoss::SeeFlames()
{
    std::vector<engine::ParticleRenderer*> flames;
    for (engine::Renderer* renderer : engine::Renderer::All())
    {
        auto* particles = dynamic_cast<engine::ParticleRenderer*>(renderer);
        if (particles && particles->Sprite == engine::ParticleSprite::Flame && particles->IsEnabled())
            flames.push_back(particles);
    }
    EXPECT_FALSE(flames.empty()) << "nothing burns";
    const engine::Bitmap burning = Picture(0.25f);
    for (engine::ParticleRenderer* flame : flames)
        flame->SetEnabled(false);
    const engine::Bitmap bare = Picture(0.25f);
    for (engine::ParticleRenderer* flame : flames)
        flame->SetEnabled(true);

    Flames seen{bare.Width, bare.Height, std::vector<bool>(bare.Pixels.size() / 4)};
    for (size_t i = 0; i < bare.Pixels.size(); i += 4)
    {
        seen.Marks[i / 4] = std::abs(bare.Pixels[i] - burning.Pixels[i]) +
                                std::abs(bare.Pixels[i + 1] - burning.Pixels[i + 1]) +
                                std::abs(bare.Pixels[i + 2] - burning.Pixels[i + 2]) >
                            60;
    }
    return seen;
}

float CrabBoss::Flames::Share(Vec2 low, Vec2 high) const
{
    const auto column = [this](float x) { return std::clamp(static_cast<int>(x * Width), 0, Width); };
    const auto row = [this](float y) { return std::clamp(static_cast<int>((1 - y) * Height), 0, Height); };
    int marked = 0;
    int all = 0;
    for (int y = row(high.y); y < row(low.y); ++y)
    {
        for (int x = column(low.x); x < column(high.x); ++x, ++all)
            marked += Marks[static_cast<size_t>(y) * Width + x];
    }
    return all > 0 ? static_cast<float>(marked) / all : 0.0f;
}

float CrabBoss::Flames::Top() const
{
    const auto first = std::ranges::find(Marks, true);
    if (first == Marks.end())
        return 0.0f;
    const auto row = static_cast<int>((first - Marks.begin()) / Width);
    return 1 - static_cast<float>(row) / static_cast<float>(Height);
}

std::pair<Vec2, Vec2> CrabBoss::BodyBox()
{
    Vec2 low{1, 1};
    Vec2 high{0, 0};
    for (const Vec3& point : support::DrawnBody(Enemy()))
    {
        const Vec3 seen = engine::Camera::Main()->WorldToViewportPoint(point);
        low = {std::min(low.x, seen.x), std::min(low.y, seen.y)};
        high = {std::max(high.x, seen.x), std::max(high.y, seen.y)};
    }
    return {low, high};
}

std::vector<Vec2> CrabBoss::Eyes()
{
    // Each eye's ball stands on the top of its stalk at this point of the head.
    return BothSides("Head", {0.2f, 0.5f, -0.06f});
}

float CrabBoss::GaugeBottom()
{
    const float screenHeight = static_cast<float>(engine::Screen::Height);
    float bottom = 1;
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
        const engine::Ui::ShownBox box = engine::Ui::VisibleBoxOf(node);
        if (box.Max.y > box.Min.y)
            bottom = std::min(bottom, box.Min.y / screenHeight);
        for (const Ref<engine::Node>& child : node.Children())
            walk(*child);
    };
    walk(*BattleHudManager::Instance()->BossHp->GetNode());
    EXPECT_LT(bottom, 1) << "the boss's gauge does not show";
    return bottom;
}

// A burning crab is a crab with flames on its back, not flames with a crab under them: in every look over a second of
// its burn the flames draw a small part of its body's box and leave both its eyes in sight, and in the close view of
// its kill they draw a small part of the screen and stay clear of the boss's gauge above it.
TEST_F(CrabBoss, ItsBurnLicksOverItsBackAndLeavesItInSight)
{
    ASSERT_TRUE(Meet());
    Boss()->StatusManager->setStateValue(StateID::BURNING, StatusManager::STATE_RATE100);
    float overTheBody = 0;
    float overAnEye = 0;
    for (int look = 0; look < 6; ++look)
    {
        support::RunFrames(10);
        const Flames flames = SeeFlames();
        const auto [low, high] = BodyBox();
        overTheBody = std::max(overTheBody, flames.Share(low, high));
        // Round each eye, a box a fortieth of the screen's width across.
        for (const Vec2 eye : Eyes())
            overAnEye = std::max(overAnEye, flames.Share(eye - Vec2{0.0125f, 0.007f}, eye + Vec2{0.0125f, 0.007f}));
    }
    Photo("crab_burning");
    // Some 0.2 of the body's box; flames as large as a body twice its height drew 0.85 of it, above its face.
    EXPECT_LT(overTheBody, 0.4f);
    // Flames that rose from the middle of its shell covered four tenths and more of an eye.
    EXPECT_LT(overAnEye, 0.1f) << "the flames stand over its eyes";

    const Ref<Em008> boss = Boss();
    boss->DamageCtrl->SetHP(0);
    boss->IsDead = true;
    boss->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
    float ofTheScreen = 0;
    float top = 0;
    for (int look = 0; look < 6; ++look)
    {
        support::RunFrames(15);
        const Flames flames = SeeFlames();
        ofTheScreen = std::max(ofTheScreen, flames.Share({0, 0}, {1, 1}));
        top = std::max(top, flames.Top());
    }
    Photo("crab_burnt_kill");
    // Some 0.05; they drew a quarter of the screen.
    EXPECT_LT(ofTheScreen, 0.12f);
    // A tenth of the screen's height at the least between the flames and the gauge.
    EXPECT_LT(top, GaugeBottom() - 0.1f) << "the flames reach up to the boss's gauge";
}

// The small crabs wear the boss's figure, and their burn keeps off their eyes as its does.
TEST_F(CrabBoss, TheSmallCrabsBurnLeavesItsEyesInSight)
{
    ASSERT_TRUE(EnemyFixture::Meet({{.Model = "em033_01", .At = {0, 3}}}));
    Enemy()->StatusManager->setStateValue(StateID::BURNING, StatusManager::STATE_RATE100);
    float overAnEye = 0;
    for (int look = 0; look < 6; ++look)
    {
        support::RunFrames(10);
        const Flames flames = SeeFlames();
        for (const Vec2 eye : Eyes())
            overAnEye = std::max(overAnEye, flames.Share(eye - Vec2{0.0125f, 0.007f}, eye + Vec2{0.0125f, 0.007f}));
    }
    Photo("small_crab_burning");
    EXPECT_LT(overAnEye, 0.1f) << "the flames stand over its eyes";
}

// The punching crab never rolls.
TEST_F(CrabBoss, ThePunchingEditionOnlyPunches)
{
    ASSERT_TRUE(Meet("em008_01", WaveUnitAppearType::Em008Punch));
    std::vector<Issued> issued;
    ASSERT_TRUE(Record(issued, 4));
    EXPECT_EQ(Attacks(issued), (std::vector{100, 100, 100, 100}));
    // Nor does a full gauge below the border anger it.
    const Ref<Em008> boss = Boss();
    SetHpRatio(boss, 0.3);
    boss->AngerGauge = static_cast<int>(boss->DamageCtrl->HPMax());
    EXPECT_FALSE(boss->CheckAnger());
}

// Angry, it chains a punch combo, a missile combo and a roll combo, and the volley of its missile sign falls.
TEST_F(CrabBoss, AngryChainsPunchMissileAndRollCombos)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em008> boss = Boss();
    boss->OnAnger();
    support::RunFrames(10);
    Photo("crab_anger");
    // Its anger is held for the whole chain.
    std::vector<Issued> issued;
    size_t volley = 0;
    bool wasThinking = false;
    ASSERT_TRUE(Watch(
        [&] {
            boss->AngerTurnCount = 0;
            if (boss->State() == missile_sign_l && boss->KaniMissileParent)
                volley = boss->KaniMissileParent->KaniMissile.size();
            const bool isThinking = boss->State() == think;
            if (wasThinking && !isThinking)
                issued.push_back(Describe(*boss));
            wasThinking = isThinking;
            return issued.size() == 3;
        },
        30000));
    EXPECT_EQ(Attacks(issued), (std::vector{110, 130, 120}));
    EXPECT_EQ(volley, 6u) << "the missile combo's sign builds a volley of six";
}

// The water crab lays its ring of eight bubbles, or ten before a far wall, as its entrance ends, angers below 0.6 and
// again below 0.25, and its bubble holds a player who cannot act, takes half again as much from a hit, and bursts.
TEST_F(CrabBoss, TheWaterCrabsBubblesHoldPlayersAndItAngersByItsLife)
{
    ASSERT_TRUE(Meet("em008_02"));
    support::RunFrames(2);
    const Ref<Em008> boss = Boss();
    ASSERT_TRUE(boss->IsWater());
    // It blows its first bubbles as its entrance ends.
    ASSERT_TRUE(Watch([boss] { return boss->BubbleCount() > 0 && boss->State() != InitBubble; }, 3000));
    support::RunFrames(30);
    Photo("crab_bubbles");
    const int laid = boss->BubbleCount();
    EXPECT_TRUE(laid == 8 || laid == 10) << laid;

    // A bubble catches the player it touches (the flying bubbles may have caught one already), who then cannot act
    // and takes 150 from a hit of 100; a second bubble refuses a held player.
    const Ref<PlayerBase> hero = Hero(0);
    Ref<ShlKaniBubble> bubble = boss->BubbleList.front();
    for (const Ref<ShlKaniBubble>& each : boss->BubbleList)
    {
        if (each->Prisoner == hero)
            bubble = each;
    }
    bubble->Catch(hero);
    ASSERT_EQ(bubble->Prisoner, hero);
    for (const Ref<ShlKaniBubble>& other : boss->BubbleList)
    {
        if (other != bubble && !other->Prisoner)
        {
            other->Catch(hero);
            EXPECT_FALSE(other->Prisoner) << "one bubble per prisoner";
            break;
        }
    }
    support::RunFrames(2);
    EXPECT_TRUE(hero->CannotAct());
    HitInfo mine, attacker;
    mine.Unit = hero;
    hero->DamageCtrl->EveryDamage = 100;
    ASSERT_TRUE(hero->CollisionManager->OnPreDamage.Contains(&*bubble, &ShlKaniBubble::OnPreDamagePlayerBase));
    bubble->OnPreDamagePlayerBase(mine, attacker);
    EXPECT_FLOAT_EQ(hero->DamageCtrl->EveryDamage, 150);
    bubble->OnDamagePlayerBase(mine, attacker);
    EXPECT_FALSE(bubble->Prisoner);
    support::RunFrames(20);
    EXPECT_TRUE(bubble->IsDead || std::ranges::find(boss->BubbleList, bubble) == boss->BubbleList.end());

    // Below 0.6 it angers once; calm again and below 0.25, once more.
    SetHpRatio(boss, 0.5);
    EXPECT_TRUE(boss->CheckAnger());
    EXPECT_EQ(boss->AngerHpRatioIdx, 1);
    boss->OnAnger();
    EXPECT_FALSE(boss->CheckAnger());
    boss->OnAngerEnd();
    EXPECT_FALSE(boss->CheckAnger()) << "above the second ratio";
    SetHpRatio(boss, 0.2);
    EXPECT_TRUE(boss->CheckAnger());
    EXPECT_EQ(boss->AngerHpRatioIdx, 2);
}

// At a change of turn a guest's bubble takes the host's word for whom it holds, where it floats and who broke it, and
// lets go when the host's holds nobody; a record that no host can have written is dropped.
TEST_F(CrabBoss, AGuestsBubbleHoldsWhomTheHostsHolds)
{
    ASSERT_TRUE(Meet("em008_02"));
    support::RunFrames(2);
    ASSERT_TRUE(Watch([] { return Boss()->BubbleCount() > 0 && Boss()->State() != InitBubble; }, 3000));
    const support::LoopbackPeer peer;
    const Ref<ShlKaniBubble> bubble = Boss()->BubbleList.front();
    bubble->msgShlKaniBubbleSync = New<MsgShlKaniBubbleSync>(); // A channel of this connection.
    MsgShlKaniBubbleSync& channel = *bubble->msgShlKaniBubbleSync;
    GameMain& game = *GameMain::Instance();
    const auto hostSends = [&] {
        game.IsMulti = game.IsMaster = true;
        bubble->SendUnitTurnSync.Raise();
        MultiManager::Instance()->sendSocketDataEntry();
        SocketData frame = peer.ReadFrame();
        frame.decode(support::LoopbackPeer::Key);
        return std::vector<uint8_t>(frame.Payload().begin(), frame.Payload().end());
    };
    const auto guestReads = [&](const std::vector<uint8_t>& sent) {
        game.IsMulti = true;
        game.IsMaster = false;
        peer.Write(support::LoopbackPeer::OnWire(channel.NetworkId(), sent));
        ASSERT_TRUE(support::LoopbackPeer::Await([&] { return channel.getReceiveDataNum() > 0; }));
        bubble->RecvUnitTurnSync.Raise();
        game.IsMulti = false;
        EXPECT_EQ(channel.getReceiveDataNum(), 0);
    };

    for (const Ref<ShlKaniBubble>& other : Boss()->BubbleList)
        other->Release();
    bubble->Catch(Hero(0));
    bubble->BreakerIdx = 1;
    const std::vector<uint8_t> holding = hostSends();
    const Vec3 hostAt = bubble->Position;
    bubble->Release();
    bubble->BreakerIdx = -1;
    bubble->Position += Vec3{2, 0, 2};
    guestReads(holding);
    EXPECT_EQ(bubble->Prisoner, Hero(0));
    EXPECT_EQ(bubble->BreakerIdx, 1);
    EXPECT_FLOAT_EQ(bubble->Position.x, hostAt.x);
    EXPECT_FLOAT_EQ(bubble->Position.z, hostAt.z);

    // A record whose breaker is nobody of the battle is not one that a host wrote, and changes nothing.
    std::vector<uint8_t> spoilt = holding;
    std::ranges::copy(std::array<uint8_t, 4>{0xDE, 0xAD, 0xBE, 0xEF}, spoilt.end() - 4);
    bubble->Release();
    guestReads(spoilt);
    EXPECT_FALSE(bubble->Prisoner);
    EXPECT_EQ(bubble->BreakerIdx, 1);

    const std::vector<uint8_t> empty = hostSends();
    bubble->Catch(Hero(0));
    guestReads(empty);
    EXPECT_FALSE(bubble->Prisoner);
    EXPECT_FALSE(bubble->IsDead) << "a bubble that lives stays";
}

// Blowing bubbles, the crab waits for the game to get busy with them; when nothing ever does, it goes on all the same.
TEST_F(CrabBoss, ABubbleAttackThatNothingFollowsEndsAtItsTimeOut)
{
    ASSERT_TRUE(Meet("em008_02"));
    support::RunFrames(2);
    const Ref<Em008> boss = Boss();
    boss->NoBubble = true;
    boss->ClearBubbleList();
    boss->AttackType = Attack::BUBBLE_ATTACK;
    ASSERT_TRUE(AwaitState(bubble_atk, 30000));
    ASSERT_TRUE(Watch([boss] { return boss->State() != bubble_atk; }, 400));
    EXPECT_EQ(boss->BubbleCount(), 0);
}

// The huge crab stands like a rock: whatever hits it, its velocity is zero after every second pass.
TEST_F(CrabBoss, TheHugeCrabNeverSlides)
{
    ASSERT_TRUE(Meet("em008_11"));
    support::RunFrames(2);
    const Ref<Em008> boss = Boss();
    ASSERT_TRUE(boss->IsHuge);
    for (int frame = 0; frame < 30; ++frame)
    {
        boss->Velocity = {0.6f, 0, 0.4f};
        boss->AngularVelocity = {0, 5, 0};
        boss->MoveSecond();
        EXPECT_EQ(boss->Velocity, Vec3::Zero);
        EXPECT_EQ(boss->AngularVelocity, Vec3::Zero);
        support::RunFrames(1);
    }
    // With nothing touching it while it thinks, it fires its volley.
    std::vector<Issued> issued;
    ASSERT_TRUE(Record(issued, 1, {huge_think}));
    EXPECT_EQ(issued[0].Attack, 200);
    ASSERT_TRUE(AwaitState(huge_missile_sign_l));
    support::RunFrames(20);
    Photo("crab_huge_volley");
}

// The hard wood crab's roll leaves poison pools, which last two of its turns.
TEST_F(CrabBoss, TheHardWoodCrabsRollLeavesPools)
{
    ASSERT_TRUE(Meet("em008_03", WaveUnitAppearType::Em008WoodHard));
    support::RunFrames(2);
    const Ref<Em008> boss = Boss();
    for (const int hero : {0, 1})
        Hero(hero)->Position = {hero == 0 ? -5.0f : 5.0f, 0, -5};
    boss->AttackType = Attack::ROLLING;
    ASSERT_TRUE(AwaitState(roll_atk_l, 30000));
    ASSERT_TRUE(Watch([boss] { return boss->State() != roll_atk_l; }, 600));
    Photo("crab_poison_pools");
    const int pools = boss->PoisonPoolCount();
    EXPECT_GT(pools, 2);
    EXPECT_EQ(static_cast<int>(LiveShells<ShlEm008Poisonpool>().size()), pools);
    boss->OnMyTurnEnter.Raise();
    boss->OnMyTurnEnter.Raise();
    support::RunFrames(5);
    EXPECT_EQ(boss->PoisonPoolCount(), 0);
}

// A barrage of 21 signs with four players: 4 under the players and the centre's group fall on the first player turn's
// end, then 6, then 11, each where its sign stood.
TEST_F(CrabBoss, TwentyOneSignsFallFourSixAndElevenOverThreePlayerTurns)
{
    ASSERT_TRUE(MeetByFour("em008_01", WaveUnitAppearType::Em008Hard));
    const Ref<Em008> boss = Boss();
    ASSERT_TRUE(Watch([boss] { return boss->KaniMissileCtrl && !boss->KaniMissileCtrl->Sign.empty(); }, 6000));
    const Ref<ShlKaniMissileCtrl> ctrl = boss->KaniMissileCtrl;
    ASSERT_EQ(ctrl->Sign.size(), 21u);
    std::map<int, int> groups;
    for (const auto& sign : ctrl->Sign)
        ++groups[sign.Turn];
    EXPECT_EQ(groups, (std::map<int, int>{{1, 4}, {2, 6}, {3, 11}}));
    support::RunFrames(10);
    Photo("crab_signs");
    std::vector<size_t> left{ctrl->Sign.size()};
    for (int turn = 0; turn < 3; ++turn)
    {
        ctrl->DecTurn();
        left.push_back(ctrl->Sign.size());
    }
    EXPECT_EQ(left, (std::vector<size_t>{21, 17, 11, 0}));
    ASSERT_TRUE(Watch([] { return !LiveShells<ShlKaniMissile>().empty(); }, 60));
    support::RunFrames(20);
    Photo("crab_missiles");
}

// A battle closed while the barrage's signs still wait, as a shared one is when its link breaks, closes without an
// error: nothing falls into the stage that is going.
TEST_F(CrabBoss, ABattleClosedWhileSignsWaitClosesCleanly)
{
    ASSERT_TRUE(MeetByFour("em008_01", WaveUnitAppearType::Em008Hard));
    const Ref<Em008> boss = Boss();
    ASSERT_TRUE(Watch([boss] { return boss->KaniMissileCtrl && !boss->KaniMissileCtrl->Sign.empty(); }, 6000));
}

// A dead water crab leaves no handler on the first player, who would call it at every turn.
TEST_F(CrabBoss, ADeadWaterCrabLeavesNothingOnThePlayers)
{
    ASSERT_TRUE(Meet("em008_02"));
    support::RunFrames(2);
    const Ref<Em008> boss = Boss();
    const Ref<PlayerBase> first = Hero(0)->PlayerOrder == 0 ? Hero(0) : Hero(1);
    ASSERT_TRUE(first->OnMyTurnEnter.Contains(&*boss, &Em008::OnMyTurnEnterTopPlyer));
    boss->Final();
    EXPECT_FALSE(first->OnMyTurnEnter.Contains(&*boss, &Em008::OnMyTurnEnterTopPlyer));
}

// A volley's six missiles drop one delay apart in the order 0, 4, 2, 1, 5, 3; a seventh made in the same frame takes
// the first one's delay.
TEST_F(CrabBoss, AVolleysMissilesDropInTurnAndASeventhTakesTheFirstsDelay)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em008> boss = Boss();
    boss->AttackType = Attack::MISSILE;
    ASSERT_TRUE(AwaitState(missile_sign_l));
    support::RunFrames(20);
    const Ref<ShlKaniMissileParent> volley = boss->KaniMissileParent;
    ASSERT_TRUE(volley);
    ASSERT_EQ(volley->KaniMissile.size(), 6u);
    const float step = boss->Tuning().MissileDelay;
    std::vector<float> delays;
    for (const Ref<ShlKaniMissile>& missile : volley->KaniMissile)
        delays.push_back(missile->DropDelay);
    EXPECT_EQ(delays, (std::vector<float>{1, 1 + 3 * step, 1 + 2 * step, 1 + 5 * step, 1 + step, 1 + 4 * step}));

    ShlClipList seven;
    for (int i = 0; i < 7; ++i)
    {
        seven.push_back(New<ShlClip>());
        seven.back()->ShlBase =
            ShlBase::CreateShl(volley->KaniMissile.front()->ShlSetup(), boss->Position, Quat::Identity, {}, boss);
    }
    volley->OnCreateShl(seven);
    ASSERT_EQ(volley->KaniMissile.size(), 13u);
    EXPECT_FLOAT_EQ(volley->KaniMissile.back()->DropDelay, 1);
}

// The dark crab's black hole glides to its point over a second, and so does every later one.
TEST_F(CrabBoss, EveryBlackHoleGlidesToItsPointOverASecond)
{
    ASSERT_TRUE(Meet("em008_05"));
    support::RunFrames(2);
    const Ref<Em008> boss = Boss();
    ASSERT_EQ(boss->Element(), 5);
    boss->AttackType = Attack::ROLLING;
    ASSERT_TRUE(Watch([] { return !LiveShells<ShlKaniBlackHole>().empty(); }, 30000));
    const Ref<ShlKaniBlackHole> first = LiveShells<ShlKaniBlackHole>().front();
    support::RunFrames(40);
    Photo("crab_black_hole");
    support::RunFrames(40);
    EXPECT_EQ(first->Velocity, Vec3::Zero) << "the first hole has arrived";

    const Vec3 from{-4, 0, 0};
    const Vec3 to{4, 0, 0};
    const Ref<ShlBase> second = ShlBase::CreateShl(first->ShlSetup(), from, Quat::Identity, {}, boss);
    ASSERT_TRUE(second);
    second->TargetPos = to;
    support::RunFrames(30);
    EXPECT_GT(second->Position.x, -1.5f) << "half way after half a second";
    EXPECT_LT(second->Position.x, 1.5f);
    support::RunFrames(40);
    EXPECT_NEAR(second->Position.x, to.x, 0.3f);
}

// The angry dark crab's drag shell spares whom its own punch struck before the shell flew, and nobody else.
TEST_F(CrabBoss, TheDarkDragShellSparesOnlyWhomItsOwnPunchStruck)
{
    ASSERT_TRUE(Meet("em008_05"));
    support::RunFrames(2);
    const Ref<Em008> boss = Boss();
    const Ref<PlayerBase> aside = Hero(1);
    aside->Position = {9, 0, -6};
    boss->OnAnger();
    std::set<UnitBase*> seen;
    const auto newDragShell = [&]() -> Ref<ShlBase> {
        for (const Ref<ShlBase>& shell : LiveShells<ShlBase>())
        {
            if (shell->ParentUnit == boss && shell->CollisionManager && seen.insert(&*shell).second &&
                boss->State() == dark_punch)
                return shell;
        }
        return nullptr;
    };
    const auto punch = [&](bool strikeAside) -> Ref<ShlBase> {
        Ref<ShlBase> shell;
        const bool found = Watch(
            [&] {
                boss->AngerTurnCount = 0;
                if (boss->State() != dark_punch)
                    return false;
                if (strikeAside)
                {
                    HitInfo mine, other;
                    other.Unit = aside;
                    boss->ActionManager->CurrentAction->OnAttack(mine, other);
                    strikeAside = false;
                }
                shell = newDragShell();
                return static_cast<bool>(shell);
            },
            30000);
        return found ? shell : nullptr;
    };
    for (const Ref<ShlBase>& shell : LiveShells<ShlBase>())
        seen.insert(&*shell);

    const Ref<ShlBase> first = punch(true);
    ASSERT_TRUE(first);
    const Shared<CharacterActBase> act = boss->ActionManager->CurrentAction;
    EXPECT_EQ(std::ranges::count(first->CollisionManager->IgnoreList, Ref<UnitBase>(aside)), 1);
    ASSERT_TRUE(Watch([&] { return boss->State() != dark_punch; }, 600));
    const Ref<ShlBase> second = punch(false);
    ASSERT_TRUE(second);
    ASSERT_EQ(boss->ActionManager->CurrentAction, act) << "the same act, taken again from the pool";
    EXPECT_EQ(std::ranges::count(second->CollisionManager->IgnoreList, Ref<UnitBase>(aside)), 0);
}

// The water crab's wave strikes the players in its way and carries them along.
TEST_F(CrabBoss, TheSplashWaveStrikesThePlayersAndCarriesThem)
{
    ASSERT_TRUE(Meet("em008_02"));
    support::RunFrames(2);
    const Ref<Em008> boss = Boss();
    boss->NoBubble = true;
    boss->ClearBubbleList();
    boss->AttackType = Attack::SPLASH;
    ASSERT_TRUE(AwaitState(splash_atk, 30000));
    ASSERT_TRUE(Watch([] { return !LiveShells<ShlKaniSplashPress>().empty(); }, 120));
    const Ref<ShlKaniSplashPress> wave = LiveShells<ShlKaniSplashPress>().front();
    const std::array<Vec3, 2> before{Hero(0)->Position, Hero(1)->Position};
    ASSERT_TRUE(Watch([&] { return wave->HitList.size() == 2 || wave->IsDead; }, 300));
    EXPECT_TRUE(IsPartyHurt());
    support::RunFrames(30);
    Photo("crab_splash");
    const Vec3 along = MathExt::GetAxisZ(wave->Rotation);
    for (const int hero : {0, 1})
        EXPECT_GT(engine::Dot(Hero(hero)->Position - before.at(hero), along), 1) << "hero " << hero << " is carried";
}

// The hard crab rolls in combos while its life is above 0.6; from 0.6 itself a new choice is a punch combo, and punch
// and roll combos alternate. A plain punch or roll held in its cycle is chosen anew.
TEST_F(CrabBoss, TheHardCrabRollsInCombosAboveSixTenthsThenAlternates)
{
    ASSERT_TRUE(Meet("em008_01", WaveUnitAppearType::Em008Hard));
    support::RunFrames(2);
    const Ref<Em008> boss = Boss();
    boss->AngerHpRatioIdx = static_cast<int>(boss->ToAngerHpRatio.size());
    SetHpRatio(boss, 0.7);
    std::vector<Issued> issued;
    bool wasThinking = false;
    const auto record = [&](size_t count, const std::function<void()>& afterThink = {}) {
        return Watch(
            [&] {
                boss->MissileTurn = 99;
                const bool isThinking = boss->State() == think;
                if (wasThinking && !isThinking)
                {
                    issued.push_back(Describe(*boss));
                    if (afterThink)
                        afterThink();
                }
                wasThinking = isThinking;
                return issued.size() == count;
            },
            30000);
    };
    ASSERT_TRUE(record(2));
    SetHpRatio(boss, 0.6);
    ASSERT_TRUE(record(3, [boss] { boss->AttackType = Attack::PUNCH; }));
    ASSERT_TRUE(record(5));
    EXPECT_EQ(Attacks(issued), (std::vector{120, 120, 120, 110, 120}));
}
} // namespace crab_boss_test
