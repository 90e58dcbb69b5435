#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/enemy/CountPlates.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em019/Em019.h"
#include "battle/enemy/family/em034/Em034.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/object/spider_bomb/Om0902.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/enemy/em019/ShlEm019Fire.h"
#include "battle/shell/enemy/em019/ShlEm019SpiderCatch.h"
#include "battle/shell/enemy/em019/ShlEm019SpiderWeb.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/EnemyMessages.h"
#include "support/LoopbackPeer.h"

namespace spider_boss_test
{
using enum Em019State;
using Attack = Em019AttackType;

class SpiderBoss : public BossFixture<Em019, Em019State>
{
protected:
    Outcome Meet(WaveUnitAppearType appearType = WaveUnitAppearType::Default)
    {
        return MeetBoss("em019_02", appearType);
    }

    /// A blow of that name from a unit standing at `from`.
    struct Blow
    {
        HitInfo Mine;
        HitInfo Attacker;
        Shared<CollisionPrimitive> MyShape = New<CollisionPrimitive>();

        Blow(Ref<UnitBase> attacker, const std::string& name)
        {
            auto attack = New<AttackParam>();
            attack->AttackName = name;
            attack->GuardType = AttackParam::GUARD_TYPE::UNIT_POS;
            Attacker.SetAttackParam(attack);
            Attacker.Unit = attacker;
            Attacker.HitResult = HitInfo::SUCCES | HitInfo::FAIL | HitInfo::GUARD;
            Mine.Unit = Boss();
            MyShape->OldPos0 = Boss()->Position;
            Mine.CollisionPrimitive = MyShape;
        }
    };
};

// The catch thread is drawn from the spider's mouth to where its head stood when the frame began.
TEST_F(SpiderBoss, ItsCatchThreadReachesFromTheMouthToItsHead)
{
    ASSERT_TRUE(Meet());
    Ref<ShlEm019SpiderCatch> thread;
    int frames = 0;
    Vec3 head, headBefore;
    ASSERT_TRUE(Watch(
        [&] {
            const auto live = LiveShells<ShlEm019SpiderCatch>();
            thread = live.empty() ? nullptr : live.front();
            frames = thread && thread->Vfx && thread->ShootTrans ? frames + 1 : 0;
            headBefore = head;
            if (thread)
                head = UnitUtil::ToDispPosition(thread->Position) + Vec3{0, thread->Height, 0};
            return frames == 10;
        },
        30000));
    Photo("spider_catch_thread");
    const auto camera = engine::Camera::Main();
    ASSERT_TRUE(camera);
    const engine::Node& node = *thread->Vfx->GetNode();
    const Vec3 drawnEnd = node.Position() + node.Rotation() * Vec3::Forward * node.LocalScale().z;
    const Vec3 root = camera->WorldToScreenPoint(thread->ShootTrans->Position());
    const Vec3 shownEnd = camera->WorldToScreenPoint(drawnEnd);
    const Vec3 shownHead = camera->WorldToScreenPoint(headBefore);
    EXPECT_GT(std::hypot(shownHead.x - root.x, shownHead.y - root.y), 20.0f);
    EXPECT_NEAR(shownEnd.x, shownHead.x, 4.0f);
    EXPECT_NEAR(shownEnd.y, shownHead.y, 4.0f);
}

// Its cycle is punch, catch, breath and again punch, and its eyes show each attack while it waits a turn to strike.
TEST_F(SpiderBoss, CyclesPunchCatchAndBreathWithMatchingEyes)
{
    ASSERT_TRUE(Meet());
    std::vector<Attack> chosen;
    std::map<Em019State, std::string> eyes;
    bool wasThinking = false;
    const std::map<Em019State, std::pair<int, std::string>> photos = {{catch_sign_l, {20, "spider_catch_sign"}},
                                                                      {catch_atk_l, {12, "spider_catch"}},
                                                                      {breath_sign_l, {20, "spider_breath_sign"}},
                                                                      {breath_atk, {30, "spider_breath"}}};
    Em019State last = Em019State::Unlisted;
    int framesIn = 0;
    ASSERT_TRUE(Watch(
        [&] {
            const Ref<Em019> boss = Boss();
            framesIn = boss->State() == last ? framesIn + 1 : 0;
            last = boss->State();
            if (const auto photo = photos.find(last); photo != photos.end() && photo->second.first == framesIn)
                Photo(photo->second.second);
            const bool isThinking = boss->State() == think;
            if (wasThinking && !isThinking)
                chosen.push_back(boss->AttackType);
            wasThinking = isThinking;
            if (boss->State() == catch_sign_l || boss->State() == breath_sign_l)
                eyes[boss->State()] = boss->CurrentEyVfxName;
            return chosen.size() == 4;
        },
        30000));
    EXPECT_EQ(chosen, (std::vector{Attack::PUNCH, Attack::SPIDER_CATCH, Attack::BREATH, Attack::PUNCH}));
    EXPECT_EQ(eyes[catch_sign_l], "efp_spidereyes_02");
    EXPECT_EQ(eyes[breath_sign_l], "efp_spidereyes_03");
}

// The next attack: a reserved one once and first, then an owed bomb while it can throw it, then the cycle.
TEST_F(SpiderBoss, TakesTheReserveThenTheOwedBombThenTheCycle)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em019> boss = Boss();
    boss->ToBombAttack = true;
    boss->AttackTypeReserve = Attack::GROW_BOMB;
    EXPECT_EQ(boss->GetNextAttackType(), Attack::GROW_BOMB);
    boss->HaveBomb = false;
    EXPECT_EQ(boss->GetNextAttackType(), Attack::PUNCH) << "no bomb to throw";
    boss->HaveBomb = true;
    EXPECT_EQ(boss->GetNextAttackType(), Attack::BOMB_ATTACK);
    EXPECT_EQ(boss->GetNextAttackType(), Attack::PUNCH);

    boss->AttackCycleIndex = 2;
    boss->RotateAttackCycle();
    EXPECT_EQ(boss->AttackCycleIndex, 0);
    boss->AngerPoint = boss->AngerPointBorder;
    ASSERT_TRUE(boss->CheckAnger());
    boss->OnAnger();
    EXPECT_EQ(boss->AngerPoint, 0);
    EXPECT_EQ(boss->AttackCycle.front(), Attack::PUNCH_PUNCH);
    EXPECT_EQ(boss->CurrentEyVfxName, "efp_spidereyes_01") << "the owed bomb shows";
    boss->AngerTurnCount = 0;
    boss->AngerPoint = 30;
    boss->OnAngerEnd();
    EXPECT_EQ(boss->AngerPoint, 30) << "no anger turn passed";
    EXPECT_FALSE(boss->ToBombAttack);
    EXPECT_EQ(boss->AttackCycle.front(), Attack::PUNCH);
}

// It dodges what comes at its face, but never a smash, nothing from behind, and nothing while it lies down.
TEST_F(SpiderBoss, DodgesFrontalHitsButNoSmash)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em019> boss = Boss();
    boss->Rotation = Quat::LookRotation(Vec3::Back);
    const Ref<PlayerBase> hero = Hero(0);
    hero->Position = boss->Position + Vec3{0.5f, 0, -3};

    Blow slash(hero, "slash");
    ASSERT_TRUE(boss->CheckAvoid(slash.Mine, slash.Attacker));
    EXPECT_EQ(slash.Attacker.HitResult, HitInfo::FAIL);
    support::RunFrames(1);
    EXPECT_EQ(boss->State(), avoid);
    ASSERT_TRUE(Await([boss] { return boss->State() != avoid; }, 200));
    EXPECT_TRUE(boss->Avoiding);
    EXPECT_GT(std::abs(boss->Position.x), 0.2f) << "it slid sideways";

    Blow smash(hero, "smash");
    EXPECT_FALSE(boss->CheckAvoid(smash.Mine, smash.Attacker));
    // A smash on a dodging spider hits twice as hard and knocks it flying; anything else ends the dodge.
    boss->DamageCtrl->EveryDamage = 100;
    boss->DamageCtrl->Blown = 0;
    boss->OnPreDamage(smash.Mine, smash.Attacker);
    EXPECT_FLOAT_EQ(boss->DamageCtrl->EveryDamage, 200);
    EXPECT_FLOAT_EQ(boss->DamageCtrl->Blown, boss->DamageCtrl->BlownMax);
    boss->OnPreDamage(slash.Mine, slash.Attacker);
    EXPECT_FALSE(boss->Avoiding);
    hero->Position = boss->Position + Vec3{0, 0, 3};
    Blow fromBehind(hero, "slash");
    EXPECT_FALSE(boss->CheckAvoid(fromBehind.Mine, fromBehind.Attacker));
    hero->Position = boss->Position + Vec3{0, 0, -3};
    boss->SetIsInDown(true);
    Blow whileDown(hero, "slash");
    EXPECT_FALSE(boss->CheckAvoid(whileDown.Mine, whileDown.Attacker));
}

// The bomb drops on the middle with an eighth of the spider's life and goes off after the players' turn, spreading
// the web; once the bomb is gone the spider's next think grows a new one.
TEST_F(SpiderBoss, ThrowsItsBombWhichSpreadsTheWebThenGrowsANewOne)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em019> boss = Boss();
    ASSERT_TRUE(boss->Bomb);
    const Vec3 onBack = boss->Bomb->LocalPosition();
    boss->ToBombAttack = true;
    ASSERT_TRUE(AwaitState(bomb_atk, 12000));
    support::RunFrames(60);
    Photo("spider_bomb_throw");
    ASSERT_TRUE(Watch([boss] { return static_cast<bool>(boss->OmBomb); }, 600));
    const Ref<Om0902> bomb = boss->OmBomb;
    EXPECT_FALSE(boss->HaveBomb);
    EXPECT_EQ(bomb->DamageCtrl->HPMax(), boss->DamageCtrl->HPMax() / 8);
    EXPECT_LT(bomb->Position.Length(), 1e-4f);
    ASSERT_TRUE(boss->SpiderWebShl);
    EXPECT_EQ(boss->SpiderWebShl->Fsm->CurrentState().Name, "Idle");
    // A burning blow takes a third of its life at least; a plain one only what it deals.
    HitInfo onBomb, plain, burning;
    onBomb.Unit = bomb;
    plain.SetAttackParam(New<AttackParam>());
    auto fire = New<AttackParam>();
    fire->BurningValue = 40;
    burning.SetAttackParam(fire);
    bomb->DamageCtrl->EveryDamage = 1;
    bomb->OnPreDamage(onBomb, plain);
    EXPECT_FLOAT_EQ(bomb->DamageCtrl->EveryDamage, 1);
    bomb->OnPreDamage(onBomb, burning);
    // The floor is a whole share of the bomb's life, cut as the game cuts it.
    const int64_t burningFloor = bomb->DamageCtrl->HPMax() * 34 / 100;
    EXPECT_FLOAT_EQ(bomb->DamageCtrl->EveryDamage, static_cast<float>(burningFloor));

    ASSERT_TRUE(AwaitPlayerTurn());
    support::RunFrames(10);
    Photo("spider_bomb_waiting");
    // The waiting bomb's count stands over it: it hides no quarter of the bomb.
    EXPECT_LT(support::ShareHiddenByItsCount(bomb), 0.25f);
    // Its back is bare while the dropped bomb waits, whatever its acts since then show of its rigid parts.
    ASSERT_TRUE(boss->BombRenderer);
    EXPECT_FALSE(boss->BombRenderer->IsActiveAndEnabled());
    EXPECT_GT((boss->Bomb->LocalPosition() - onBack).Length(), 0.1f) << "the throw left the bomb's joint on the back";
    ASSERT_TRUE(
        Watch([boss] { return boss->SpiderWebShl && boss->SpiderWebShl->Fsm->CurrentState().Name == "Appear"; }, 3000));
    EXPECT_EQ(Hero(0)->FieldAttr, CharacterBase::FIELD_ATTRIBUTE::SPIDER_WEB);
    support::RunFrames(30);
    Photo("spider_web");
    ASSERT_TRUE(Watch([boss] { return boss->State() == grow_bomb; }, 12000));
    ASSERT_TRUE(Watch([boss] { return boss->State() != grow_bomb; }, 600));
    EXPECT_TRUE(boss->HaveBomb);
    EXPECT_FALSE(boss->GrowBombReq);
    EXPECT_TRUE(boss->BombRenderer->IsActiveAndEnabled());
    // The new bomb grows on the back, not where the thrown one left the joint.
    EXPECT_LT((boss->Bomb->LocalPosition() - onBack).Length(), 1e-4f);
}

// Only a burning attack touches the web; its burning fells the spider, frees the webbed players and lights the ring.
TEST_F(SpiderBoss, OnlyABurningAttackLightsTheWebWhichFreesThePlayersAndLightsTheRing)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em019> boss = Boss();
    boss->ToBombAttack = true;
    ASSERT_TRUE(Watch([boss] { return boss->SpiderWebShl && boss->SpiderWebShl->Fsm->CurrentState().Name == "Appear"; },
                      20000));
    const Ref<ShlEm019SpiderWeb> web = boss->SpiderWebShl;
    const Ref<PlayerBase> hero = Hero(0);
    ASSERT_TRUE(hero->ToSpiderweb());
    ASSERT_TRUE(hero->IsSpiderweb());

    HitInfo mine, plain, burning;
    mine.Unit = web;
    plain.SetAttackParam(New<AttackParam>());
    auto fire = New<AttackParam>();
    fire->BurningValue = 40;
    burning.SetAttackParam(fire);
    EXPECT_FALSE(web->OnPreHitDamage(mine, plain));
    EXPECT_FALSE(web->OnPreDamage(mine, plain));
    EXPECT_TRUE(web->OnPreDamage(mine, burning));
    web->OnDamage(mine, burning);
    ASSERT_TRUE(Await([web] { return web->Fsm->CurrentState().Name == "Burn"; }, 10));
    support::RunFrames(10);
    Photo("spider_web_burning");
    ASSERT_TRUE(Await([boss] { return boss->State() == dm_blow_head || boss->IsInDown; }, 200));
    EXPECT_FALSE(hero->IsSpiderweb());
    EXPECT_EQ(
        std::ranges::count_if(boss->FireShlList, [](const Ref<ShlEm019Fire>& fire) { return fire && !fire->IsDead; }),
        10);
    ASSERT_TRUE(AwaitState(down_fw, 600));
    support::RunFrames(20);
    Photo("spider_down");
}

// Children that can smash stand in two files before it, facing across; a frozen one keeps its place in the count.
TEST_F(SpiderBoss, LinesItsChildrenUpInTwoFiles)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em019> boss = Boss();
    boss->GetChildList();
    for (const Ref<Em034>& child : boss->Children)
        child->Kill();
    boss->Children.clear();
    for (int index = 0; index < 5; ++index)
    {
        boss->SetBirthChildReq({-4.0f + 2 * static_cast<float>(index), 0, -2});
        boss->BirthChild();
    }
    ASSERT_EQ(boss->Children.size(), 5U);
    support::RunFrames(2);
    boss->Position = {};
    boss->Rotation = Quat::Identity;
    boss->Children[2]->OnFreeze(1);
    const Vec3 frozenAt = boss->Children[2]->TargetPos;
    boss->AlignmentChildren();
    const std::array<Vec3, 5> places = {Vec3{-1, 0, 2.75f}, {1, 0, 3.85f}, {}, {1, 0, 6.05f}, {-1, 0, 7.15f}};
    for (const size_t index : {0U, 1U, 3U, 4U})
        EXPECT_NEAR(engine::Distance(boss->Children[index]->TargetPos, places[index]), 0, 1e-4f) << index;
    EXPECT_EQ(boss->Children[2]->TargetPos, frozenAt);
}

// A guest takes the host's anger, cycle, reserve and fires, but ignores a position outside its cycle, an attack it
// does not know and fires beyond its ring.
TEST_F(SpiderBoss, AGuestTakesTheHostsCycleAndRingButNothingOutsideThem)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const support::LoopbackPeer peer;
    const Ref<Em019> boss = Boss();
    boss->MsgEm019Sync = New<MsgEm019Sync>();
    GameMain& game = *GameMain::Instance();
    game.IsMulti = game.IsMaster = true;
    const auto sent = [&] {
        boss->SendUnitTurnSync.Raise();
        MultiManager::Instance()->sendSocketDataEntry();
        SocketData frame = peer.ReadFrame();
        frame.decode(support::LoopbackPeer::Key);
        return std::vector<uint8_t>(frame.Payload().begin(), frame.Payload().end());
    };
    boss->AngerPoint = 42;
    boss->AttackCycleIndex = 2;
    boss->AttackTypeReserve = Attack::GROW_BOMB;
    boss->ManageFireShl(0b1001);
    const std::vector<uint8_t> host = sent();
    // A faulty host: a position past the cycle, an attack that does not exist and a fire past the ring.
    boss->AngerPoint = 5;
    boss->AttackCycleIndex = 7;
    boss->AttackTypeReserve = static_cast<Attack>(123);
    boss->FireShlList[12] = boss->FireShlList[0];
    const std::vector<uint8_t> faulty = sent();
    boss->FireShlList[12] = nullptr;

    game.IsMaster = false;
    boss->AngerPoint = 0;
    boss->AttackCycleIndex = 0;
    boss->AttackTypeReserve = Attack::DEFAULT;
    boss->ManageFireShl(0b0110);
    MsgEm019Sync& channel = *boss->MsgEm019Sync;
    const auto lit = [&] {
        std::vector<size_t> slots;
        for (size_t slot = 0; slot < boss->FireShlList.size(); ++slot)
        {
            if (boss->FireShlList[slot] && !boss->FireShlList[slot]->IsDead)
                slots.push_back(slot);
        }
        return slots;
    };
    peer.Write(support::LoopbackPeer::OnWire(channel.NetworkId(), host));
    ASSERT_TRUE(support::LoopbackPeer::Await([&] { return channel.getReceiveDataNum() > 0; }));
    boss->RecvUnitTurnSync.Raise();
    EXPECT_EQ(boss->AngerPoint, 42);
    EXPECT_EQ(boss->AttackCycleIndex, 2);
    EXPECT_EQ(boss->AttackTypeReserve, Attack::GROW_BOMB);
    EXPECT_EQ(lit(), (std::vector<size_t>{0, 3}));

    peer.Write(support::LoopbackPeer::OnWire(channel.NetworkId(), faulty));
    ASSERT_TRUE(support::LoopbackPeer::Await([&] { return channel.getReceiveDataNum() > 0; }));
    boss->RecvUnitTurnSync.Raise();
    game.IsMulti = false;
    EXPECT_EQ(boss->AngerPoint, 5);
    EXPECT_EQ(boss->AttackCycleIndex, 2);
    EXPECT_EQ(boss->AttackTypeReserve, Attack::GROW_BOMB);
    EXPECT_EQ(lit(), (std::vector<size_t>{0, 3}));
    EXPECT_FALSE(boss->FireShlList[12]);
}

// A rolling knock-down sends it tumbling on its blow, and it lands in its down.
TEST_F(SpiderBoss, ARollingKnockDownTumblesItToTheGround)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em019> boss = Boss();
    boss->IsKnockDown = true;
    boss->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::ROLLING_KNOCKDOWN, true);
    boss->toDown = true;
    boss->SetDamageReaction();
    ASSERT_TRUE(AwaitState(dm_blow_roll_l, 120)) << Describe();
    ASSERT_TRUE(Watch([boss] { return boss->Fsm->CurrentState().Name == "dm_blow_roll_bound"; }, 120)) << Describe();
    EXPECT_TRUE(boss->IsInDown);
}

TEST_F(SpiderBoss, ItsIntroductionAngerAndDeathAreShown)
{
    ASSERT_TRUE(BeginIntroduction("em019_02"));
    support::RunFrames(40);
    Photo("spider_intro");
    ASSERT_TRUE(AwaitPlayerTurn());
    const Ref<Em019> boss = Boss();
    boss->AngerPoint = boss->AngerPointBorder;
    support::RunFrames(30);
    EXPECT_TRUE(boss->IsAnger);
    Photo("spider_anger");
    boss->DamageCtrl->SetHP(0);
    boss->IsDead = true;
    boss->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
    ASSERT_TRUE(Watch([boss] { return boss->State() == dead; }));
    support::RunFrames(70);
    Photo("spider_death");
}
} // namespace spider_boss_test
