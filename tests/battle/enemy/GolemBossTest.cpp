#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em022/DawnHammerCtrl.h"
#include "battle/enemy/boss/em022/Em022.h"
#include "battle/enemy/boss/em022/Em022Limb.h"
#include "battle/framework/UnitManager.h"
#include "battle/shell/enemy/em022/ShlEm022DawnHammer.h"
#include "battle/shell/enemy/em022/ShlEm022LandMine.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlList.h"
#include "battle/shell/thief/ShlBomb.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "engine/ui/Text.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/EnemyMessages.h"
#include "support/LoopbackPeer.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/widgets/BattleHudCounters.h"

namespace golem_boss_test
{
using enum Em022State;
using Attack = Em022AttackType;

constexpr int LimbHp = 400000;

class GolemBoss : public BossFixture<Em022, Em022State, 12000>
{
protected:
    /// The golem with its four limbs and the record of its core.
    Outcome Meet(int element = 1, WaveUnitAppearType appearType = WaveUnitAppearType::Default)
    {
        const std::string body = engine::Format("em022_0{}", element);
        std::vector<Foe> foes = {{.Model = body,
                                  .At = {0, 3},
                                  .Hp = BossHp,
                                  .FirstWait = 2,
                                  .Wait = 1,
                                  .IsBoss = true,
                                  .AppearType = static_cast<int>(appearType)}};
        for (const char piece : {'a', 'b', 'c', 'd'})
            foes.push_back({.Model = body + piece, .At = {0, 3}, .Hp = LimbHp, .FirstWait = 2, .Wait = 2});
        foes.push_back({.Model = body, .At = {0, 3}, .AppearType = static_cast<int>(WaveUnitAppearType::Em022Core)});
        return EnemyFixture::Meet(std::move(foes));
    }

    static Ref<Em022> Golem() { return Boss(); }

    /// A hit on `target` from `attacker`, asking for `reaction`.
    struct Blow
    {
        HitInfo Mine;
        HitInfo Attacker;
        Shared<CollisionPrimitive> MyShape = New<CollisionPrimitive>();

        Blow(Ref<UnitBase> target, Ref<UnitBase> attacker)
        {
            auto attack = New<AttackParam>();
            Attacker.SetAttackParam(attack);
            Attacker.Unit = attacker;
            Attacker.HitResult = HitInfo::SUCCES;
            Mine.Unit = target;
            MyShape->OldPos0 = target->Position;
            Mine.CollisionPrimitive = MyShape;
        }
    };

    /// Knocks the golem down on its head, as a full gauge does.
    static void KnockDown(const Ref<Em022>& golem)
    {
        golem->KnockDownGauge = golem->KnockDownGaugeMax;
        golem->OnKnockDown();
        Blow blow(golem, Hero(0));
        ASSERT_TRUE(golem->OnKnockDownDamage(blow.Mine, blow.Attacker));
        golem->SetDamageReaction();
    }

    static void KillLimb(const Ref<Em022Limb>& limb)
    {
        limb->DamageCtrl->SetHP(0);
        Blow blow(limb, Hero(0));
        limb->OnDie(blow.Mine, blow.Attacker);
    }
};

// With all its limbs on and nobody close it punches twice, then lays mines, and its limbs stay hidden on it.
TEST_F(GolemBoss, PunchesTwiceThenLaysMines)
{
    ASSERT_TRUE(Meet());
    const Ref<Em022> golem = Golem();
    EXPECT_EQ(golem->LimbUnitFlag, 15);
    EXPECT_EQ(golem->LimbRendererFlag, 0);
    EXPECT_EQ(golem->BeamType, Em022BeamType::N);
    EXPECT_EQ(golem->BeamPosIndex, -1);
    EXPECT_FALSE(golem->DawnHammerCtrl) << "the plain golem brings no hammers";
    for (const Ref<Em022Limb>& limb : golem->LimbUnits)
        ASSERT_TRUE(limb && limb->BodyUnit == golem);
    std::vector<Em022State> attacks;
    Em022State last = Em022State::Unlisted;
    ASSERT_TRUE(Watch(
        [&] {
            const Em022State state = golem->State();

            if (state != last && (state == punch || state == move_drill || state == land_mine || state == move_pile))
                attacks.push_back(state);
            last = state;
            if (state == land_mine)
                Photo("golem_mines");
            return attacks.size() == 3;
        },
        20000));
    EXPECT_EQ(attacks, (std::vector{punch, punch, land_mine}));
}

// A knock-down throws the four limbs off; each joins the turn queue and takes turns of its own, and the body hides
// them.
TEST_F(GolemBoss, AKnockDownLaunchesFourLimbsWithTurnsOfTheirOwn)
{
    ASSERT_TRUE(Meet());
    const Ref<Em022> golem = Golem();
    ASSERT_TRUE(AwaitState(fw));
    KnockDown(golem);
    EXPECT_EQ(golem->KnockDownCount, 1);
    ASSERT_TRUE(Watch([&] { return golem->State() == dm_blow_head; }, 10));
    ASSERT_TRUE(Watch([&] { return golem->LimbRendererFlag == 15; }, 600)) << Describe();
    Photo("golem_knock_down");
    std::set<size_t> acted;
    ASSERT_TRUE(Watch(
        [&] {
            for (size_t index = 0; index < golem->LimbUnits.size(); ++index)
            {
                if (golem->LimbUnits[index]->State() == Em022LimbState::atk)
                    acted.insert(index);
            }
            return acted.size() == 4;
        },
        20000))
        << Describe();
    for (const Ref<Em022Limb>& limb : golem->LimbUnits)
        EXPECT_TRUE(limb->TurnNode) << "it is in the turn queue";
    Photo("golem_limbs_apart");
}

// The gauge fills by the hit's value, raised for weak points and for arrows, that is the hits flagged as an archer's
// active skill: the archer's smash shot flies as far but fills it as any blow does. The result is truncated.
TEST_F(GolemBoss, ArrowsAndWeakPointsFillTheKnockDownGaugeFaster)
{
    ASSERT_TRUE(Meet());
    const Ref<Em022> golem = Golem();
    ASSERT_TRUE(AwaitState(fw));
    Hero(0)->UnitParam->Job = JOB_TYPE::ARCHER;
    struct Case
    {
        bool Arrow;
        bool WeakPoint;
        int Value;
        int Added;
    };
    for (const Case& hit : {Case{false, false, 100, 100}, Case{true, false, 100, 125}, Case{false, true, 100, 125},
                            Case{true, true, 100, 175}, Case{true, false, 3, 3}})
    {
        Blow blow(golem, Hero(0));
        blow.Attacker.AttackParam()->Range = AttackParam::HIT_RANGE::LONG;
        blow.Mine.IsArrowDamage = hit.Arrow;
        blow.MyShape->SrcCollisionPrimitive.Weak = hit.WeakPoint;
        blow.MyShape->SrcCollisionPrimitive.WeakId = WeakType::ID::ID01;
        golem->DamageCtrl->isWeakElement = false;
        const int before = golem->KnockDownGauge;
        golem->AddKnockDownGauge(hit.Value, blow.Mine, blow.Attacker);
        EXPECT_EQ(golem->KnockDownGauge - before, hit.Added)
            << "arrow " << hit.Arrow << ", weak point " << hit.WeakPoint;
    }
}

// Limbs that die while apart are blown off the body at the re-unite, each for its break damage; with every limb dead
// the core lies bare and the golem only fires its beam.
TEST_F(GolemBoss, DeadLimbsCostLifeAtTheReuniteAndWithNoneLeftItOnlyBeams)
{
    ASSERT_TRUE(Meet());
    const Ref<Em022> golem = Golem();
    ASSERT_TRUE(AwaitState(fw));
    KnockDown(golem);
    ASSERT_TRUE(Watch([&] { return golem->LimbRendererFlag == 15; }, 600));
    KillLimb(golem->RightArmUnit());
    KillLimb(golem->LeftLegUnit());
    ASSERT_TRUE(
        Watch([&] { return golem->LimbUnitFlag == (Em022LimbUnitFlag::L_ARM | Em022LimbUnitFlag::R_LEG); }, 600));
    const int64_t before = golem->DamageCtrl->HP();
    ASSERT_TRUE(AwaitState(unite_shrink, 20000)) << Describe();
    EXPECT_EQ(golem->BrokenLimbs, (std::vector{Em022Limbs::R_Arm, Em022Limbs::L_Leg}));
    Photo("golem_unite_blown");
    ASSERT_TRUE(Watch([&] { return golem->State() != unite_shrink; }, 600));
    EXPECT_EQ(golem->DamageCtrl->HP(), before - 2 * golem->Personal().LimbBreakDamage);
    EXPECT_EQ(golem->LimbRendererFlag, Em022LimbRendererFlag::R_ARM | Em022LimbRendererFlag::L_LEG);
    support::RunFrames(2);
    EXPECT_FALSE(golem->RightArmUnit()) << "the blown-off limb is gone";
    EXPECT_TRUE(golem->LeftArmUnit());

    // The last two die apart after the next knock-down, its second, which angers it: the core is bare, and every
    // think brings the beam.
    ASSERT_TRUE(AwaitState(fw, 20000));
    KnockDown(golem);
    support::RunFrames(2);
    EXPECT_TRUE(golem->IsAnger);
    EXPECT_EQ(golem->KnockDownCount, 0);
    Photo("golem_anger");
    ASSERT_TRUE(Watch([&] { return golem->LeftArmUnit()->State() != Em022LimbState::idle; }, 600));
    KillLimb(golem->LeftArmUnit());
    KillLimb(golem->RightLegUnit());
    ASSERT_TRUE(Watch([&] { return golem->IsFinalMode(); }, 600));
    EXPECT_TRUE(golem->IsCoreBreaked());
    std::vector<Em022State> attacks;
    Em022State last = Em022State::Unlisted;
    int framesIn = 0;
    ASSERT_TRUE(Watch(
        [&] {
            const Em022State state = golem->State();
            framesIn = state == last ? framesIn + 1 : 0;
            if (state != last && (state == dash_l || state == move_drill || state == land_mine || state == move_pile ||
                                  state == beam_sign_s))
                attacks.push_back(state);
            if (state == beam_sign_l && framesIn == 10)
                Photo("golem_beam_sign");
            if (state == beam_atk && framesIn == 90)
                Photo("golem_beam");
            last = state;
            return attacks.size() == 2;
        },
        40000))
        << Describe();
    EXPECT_EQ(attacks, (std::vector{beam_sign_s, beam_sign_s}));

    // Its death in final mode breaks the bare core.
    golem->DamageCtrl->SetHP(0);
    golem->IsDead = true;
    golem->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
    ASSERT_TRUE(Watch([&] { return golem->State() == dead; }, 600)) << Describe();
    support::RunFrames(60);
    Photo("golem_death");
}

// At the re-unite a bomb stuck on a living limb moves onto the golem, and one on a dead limb stays with it until the
// golem blows that limb off, when both go off.
TEST_F(GolemBoss, BombsOnItsLimbsFollowThemHomeOrGoOffWithTheBlownOffLimb)
{
    ASSERT_TRUE(Meet());
    const Ref<Em022> golem = Golem();
    ASSERT_TRUE(AwaitState(fw));
    KnockDown(golem);
    ASSERT_TRUE(Watch([&] { return golem->LimbRendererFlag == 15; }, 600));
    const auto setup = engine::Assets::Load<ShlSetup>("tests/shells/bomb.asset");
    const auto stick = [&](const Ref<Em022Limb>& limb) {
        const Ref<ShlBomb> bomb = ShlBase::CreateShl(setup, limb->Position, {}, {}, Hero(0)).As<ShlBomb>();
        bomb->Attach(limb);
        return bomb;
    };
    const Ref<ShlBomb> onDead = stick(golem->RightArmUnit());
    const Ref<ShlBomb> onLiving = stick(golem->LeftArmUnit());
    const Ref<Em022Limb> deadArm = golem->RightArmUnit();
    KillLimb(deadArm);
    const auto ignited = [](const Ref<ShlBomb>& bomb) { return bomb->TurnLeave && bomb->DamageHit; };

    ASSERT_TRUE(AwaitState(unite_shrink, 20000)) << Describe();
    EXPECT_EQ(onLiving->AttachUnit, golem);
    EXPECT_EQ(golem->AttachedShlList[ShlList::BOMB].list, (std::vector<Ref<ShlBase>>{onLiving}));
    EXPECT_TRUE(golem->LeftArmUnit()->AttachedShlList[ShlList::BOMB].list.empty());
    EXPECT_EQ(onDead->AttachUnit, deadArm) << "the dead limb keeps its bomb";
    EXPECT_FALSE(ignited(onDead));
    EXPECT_FALSE(ignited(onLiving));

    ASSERT_TRUE(Watch([&] { return ignited(onDead); }, 600)) << Describe();
    EXPECT_TRUE(ignited(onLiving)) << "the blast sets off the bombs on the body too";
}

// A knock-down or a limb's flight that would put it just before the party's first player re-enters it by its waiting
// time when that player is out of the queue.
TEST_F(GolemBoss, WithoutThePartysFirstPlayerInTheQueueTheGolemAndItsLimbsWaitTheirTime)
{
    ASSERT_TRUE(Meet());
    const Ref<Em022> golem = Golem();
    ASSERT_TRUE(AwaitState(fw));
    ASSERT_FALSE(golem->IsMyTurn);
    TurnManager& turns = *TurnManager::Instance();
    ASSERT_EQ(Hero(0).As<PlayerBase>()->PlayerOrder, 0);
    turns.Remove(Hero(0));
    // The waiting time of the unit's node in the queue, or -1 when it has none there.
    const auto queuedWait = [&](const Ref<CharacterBase>& unit) {
        const auto node = std::ranges::find_if(turns.NodeList, [&](const auto& entry) { return entry->Unit == unit; });
        return node == turns.NodeList.end() ? -1 : (*node)->WaitingTime;
    };

    const Ref<Em022Limb> limb = golem->RightArmUnit();
    limb->Appear(limb->Position, Quat::Identity, Vec3::Zero, 0, 0, false, false);
    ASSERT_TRUE(Watch([&] { return limb->State() == Em022LimbState::appear; }, 10)) << Describe();
    EXPECT_EQ(queuedWait(limb), 1);

    golem->TurnNode->WaitingTime = 0;
    KnockDown(golem);
    EXPECT_EQ(queuedWait(golem), golem->Personal().KnockDownDelayTurn);
}

// A timed golem shows its countdown, which falls after each players' turn and rises by one at each knock-down, however
// many hits the knocking blow lands; at 0 its next think breaks every limb off for good.
TEST_F(GolemBoss, TheCountdownFallsEachPlayerTurnRisesAtAKnockDownAndForcesTheBreak)
{
    ASSERT_TRUE(Meet(4, WaveUnitAppearType::Em022Challenge));
    const Ref<Em022> golem = Golem();
    const auto shown = [] { return BattleHudManager::Instance()->GolemFinalModeCount->CountText->GetText(); };
    const int start = golem->Personal().ForceFinalModeTurn;
    ASSERT_GT(start, 1);
    ASSERT_TRUE(AwaitState(final_mode_demo, 600)) << Describe();
    Photo("golem_countdown");
    ASSERT_TRUE(Watch([&] { return golem->ForceFinalModeTurn == start - 1; }, 6000)) << Describe();
    EXPECT_EQ(shown(), std::to_string(start - 1));
    golem->IsKnockDown = true;
    golem->KnockDownGauge = golem->KnockDownGaugeMax;
    const int gaugeMax = golem->KnockDownGaugeMax + static_cast<int>(static_cast<float>(golem->KnockDownGaugeMax) *
                                                                     golem->Personal().KnockDownGaugeAddRatio);
    // The blow's other hits in the same frame, before the golem lies down, count with the same knock-down.
    for (int hit = 0; hit < 3; ++hit)
    {
        ASSERT_TRUE(golem->CheckKnockDown()) << "until the reaction is taken each hit reaches the knock-down";
        Blow blow(golem, Hero(0));
        golem->OnKnockDownDamage(blow.Mine, blow.Attacker);
    }
    EXPECT_EQ(golem->ForceFinalModeTurn, start);
    EXPECT_EQ(golem->KnockDownGaugeMax, gaugeMax);
    EXPECT_EQ(shown(), std::to_string(start));
    golem->IsKnockDown = false;
    golem->toDown = false;

    golem->ForceFinalModeTurn = 1;
    ASSERT_TRUE(Watch([&] { return golem->ForceFinalModeTurn == 0; }, 6000));
    ASSERT_TRUE(Watch([&] { return golem->Fsm->CurrentState().Name == "force_break"; }, 12000)) << Describe();
    EXPECT_TRUE(golem->IsForceFinalMode);
    EXPECT_EQ(golem->ForceFinalModeTurn, -1);
    EXPECT_EQ(golem->LimbUnitFlag, 0);
    EXPECT_EQ(golem->AttackType, Attack::BEAM);
    for (const Ref<Em022Limb>& limb : golem->LimbUnits)
        EXPECT_EQ(limb->State(), Em022LimbState::appear_die);
    Photo("golem_force_break");
    ASSERT_TRUE(AwaitState(beam_sign_s, 20000)) << Describe();
}

// A mine ignores the players' blows and the golem's steps; a walking player sets it off. It shows its range at the
// second players' turn after it was laid.
TEST_F(GolemBoss, AMineIgnoresPlayersBlowsAndTheGolemButAWalkingPlayerSetsItOff)
{
    ASSERT_TRUE(Meet());
    const Ref<Em022> golem = Golem();
    ASSERT_TRUE(AwaitState(land_mine, 30000));
    ASSERT_TRUE(Watch([&] { return golem->ShlLandMineList.size() == 4 && golem->State() != land_mine; }, 600));
    ASSERT_TRUE(Watch([&] {
        return std::ranges::all_of(golem->ShlLandMineList,
                                   [](const auto& mine) { return mine->Fsm->CurrentState().Name == "Wait"; });
    }));
    // Its next turn lays more mines rather than punching those.
    golem->AttackType = Attack::MINE;
    const Ref<ShlEm022LandMine> mine = golem->ShlLandMineList.front();
    EXPECT_EQ(mine->CurrentTurn, 0);
    EXPECT_FALSE(mine->AttackRangeVfx);
    const Shared<ShlActBase> wait = mine->CurrentAct();

    Blow fromHero(mine, Hero(0));
    EXPECT_FALSE(wait->OnPreHitDamage(fromHero.Mine, fromHero.Attacker));
    EXPECT_EQ(fromHero.Attacker.HitResult, HitInfo::FAIL);
    Blow fromGolem(mine, golem);
    EXPECT_TRUE(wait->OnPreHitDamage(fromGolem.Mine, fromGolem.Attacker));
    Blow steppedOn(mine, golem);
    wait->OnAttackCheck(steppedOn.Mine, steppedOn.Attacker);
    support::RunFrames(1);
    EXPECT_EQ(mine->Fsm->CurrentState().Name, "Wait") << "the golem walks over its own mines";

    ASSERT_TRUE(Watch([&] { return mine->CurrentTurn == 1; }, 6000));
    EXPECT_FALSE(mine->AttackRangeVfx);
    ASSERT_TRUE(Watch([&] { return mine->CurrentTurn == 2; }, 6000));
    EXPECT_TRUE(mine->AttackRangeVfx);
    support::RunFrames(20);
    Photo("golem_mine_range");

    const Ref<ShlEm022LandMine> other = golem->ShlLandMineList.back();
    ASSERT_NE(other, mine);
    Hero(1)->SetLandType(ActionParam::LAND_TYPE::LAND);
    Blow walkedOn(other, Hero(1));
    other->CurrentAct()->OnAttackCheck(walkedOn.Mine, walkedOn.Attacker);
    support::RunFrames(1);
    EXPECT_EQ(other->Fsm->CurrentState().Name, "Explode");
}

// The pile is held over the players' turn, where a blow only makes it flinch; angry, it strikes with a ring of twelve
// thunder balls from the point in front of it.
TEST_F(GolemBoss, HoldsItsPileOverThePlayersTurnAndAngryStrikesWithARing)
{
    ASSERT_TRUE(Meet());
    const Ref<Em022> golem = Golem();
    ASSERT_TRUE(AwaitState(fw));
    golem->AttackType = Attack::PILE;
    golem->IsAnger = true;
    ASSERT_TRUE(AwaitState(pile_sign_l));
    support::RunFrames(20);
    Photo("golem_pile_sign");
    EXPECT_TRUE(golem->PileSignAttackRange);
    golem->toShrink = true;
    golem->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
    golem->SetDamageReaction();
    ASSERT_TRUE(Watch([&] { return golem->State() == dm_pile; }, 10));
    ASSERT_TRUE(AwaitState(pile_atk));
    ASSERT_TRUE(Watch([&] { return golem->State() != pile_atk || LiveShells<ShlBase>().size() >= 12; }, 600));
    Photo("golem_pile_anger");
    EXPECT_FALSE(golem->PileSignAttackRange) << "the strike ends the warning";
    EXPECT_GE(LiveShells<ShlBase>().size(), 12u);
}

// The fierce golem marks where hammers will fall as it announces a beam: at first only the players, later layout points
// too, and the beam brings them all down.
TEST_F(GolemBoss, TheFierceGolemsBeamBringsHammersDownOnMarkedSpots)
{
    ASSERT_TRUE(Meet(5, WaveUnitAppearType::Em022Hard));
    const Ref<Em022> golem = Golem();
    ASSERT_TRUE(golem->DawnHammerCtrl);
    ASSERT_TRUE(AwaitState(fw));
    golem->AttackType = Attack::BEAM;
    ASSERT_TRUE(AwaitState(beam_sign_l));
    EXPECT_EQ(golem->BeamType, Em022BeamType::M) << "the first beam runs the M";
    EXPECT_EQ(golem->DawnHammerCtrl->SignList.size(), 2u) << "one for each hero";
    EXPECT_EQ(golem->DawnHammerCounter, golem->DawnHammerWaitTurn);
    EXPECT_EQ(golem->DawnHammerAddNum, 2);
    ASSERT_TRUE(AwaitState(beam_atk));
    ASSERT_TRUE(Watch([&] { return LiveShells<ShlEm022DawnHammer>().size() == 2; }, 10));
    EXPECT_TRUE(golem->DawnHammerCtrl->SignList.empty());
    support::RunFrames(20);
    Photo("golem_hammers");
}

// A guest applies every record of the host's in order, so that the newest is what it keeps.
TEST_F(GolemBoss, AGuestAppliesEveryRecordInOrder)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const support::LoopbackPeer peer;
    const Ref<Em022> golem = Golem();
    golem->MsgEmSync = New<MsgEm022Sync>();
    GameMain& game = *GameMain::Instance();
    game.IsMulti = game.IsMaster = true;
    const auto sent = [&] {
        golem->SendUnitTurnSync.Raise();
        MultiManager::Instance()->sendSocketDataEntry();
        SocketData frame = peer.ReadFrame();
        frame.decode(support::LoopbackPeer::Key);
        return std::vector<uint8_t>(frame.Payload().begin(), frame.Payload().end());
    };
    golem->LimbRendererFlag = 5;
    golem->AttackType = Attack::PILE;
    golem->ForceFinalModeTurn = 4;
    const std::vector<uint8_t> older = sent();
    golem->LimbRendererFlag = 15;
    golem->AttackType = Attack::BEAM;
    golem->AttackCount = 1;
    golem->KnockDownCount = 1;
    golem->KnockDownGaugeMax = 90;
    golem->ForceFinalModeTurn = 3;
    const std::vector<uint8_t> newer = sent();

    game.IsMaster = false;
    golem->LimbRendererFlag = 0;
    golem->AttackType = Attack::THINK;
    MsgEm022Sync& channel = *golem->MsgEmSync;
    peer.Write(support::LoopbackPeer::OnWire(channel.NetworkId(), older));
    peer.Write(support::LoopbackPeer::OnWire(channel.NetworkId(), newer));
    ASSERT_TRUE(support::LoopbackPeer::Await([&] { return channel.getReceiveDataNum() == 2; }));
    golem->RecvUnitTurnSync.Raise();
    game.IsMulti = false;
    EXPECT_EQ(golem->LimbRendererFlag, 15);
    EXPECT_EQ(golem->AttackType, Attack::BEAM);
    EXPECT_EQ(golem->AttackCount, 1);
    EXPECT_EQ(golem->KnockDownCount, 1);
    EXPECT_EQ(golem->KnockDownGaugeMax, 90);
    EXPECT_EQ(golem->ForceFinalModeTurn, 3);
    EXPECT_EQ(channel.getReceiveDataNum(), 0);
}
// A record that no golem can have, as random bytes of the right length make, is refused whole.
TEST_F(GolemBoss, AGuestRefusesARecordThatNoGolemCanHave)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const support::LoopbackPeer peer;
    const Ref<Em022> golem = Golem();
    golem->MsgEmSync = New<MsgEm022Sync>();
    GameMain& game = *GameMain::Instance();
    MsgEm022Sync& channel = *golem->MsgEmSync;
    struct Spoilt
    {
        int LimbFlag = 0;
        int ForceFinalModeTurn = 2;
        int KnockDownGaugeMax = 90;
    };
    for (const Spoilt spoilt : {Spoilt{.LimbFlag = -1982050838}, Spoilt{.LimbFlag = 32},
                                Spoilt{.ForceFinalModeTurn = -1841372207}, Spoilt{.KnockDownGaugeMax = -7}})
    {
        game.IsMulti = game.IsMaster = true;
        golem->LimbRendererFlag = spoilt.LimbFlag;
        golem->AttackType = Attack::BEAM;
        golem->ForceFinalModeTurn = spoilt.ForceFinalModeTurn;
        golem->KnockDownGaugeMax = spoilt.KnockDownGaugeMax;
        golem->SendUnitTurnSync.Raise();
        MultiManager::Instance()->sendSocketDataEntry();
        SocketData frame = peer.ReadFrame();
        frame.decode(support::LoopbackPeer::Key);
        const std::vector<uint8_t> record(frame.Payload().begin(), frame.Payload().end());

        game.IsMaster = false;
        golem->LimbRendererFlag = 5;
        golem->AttackType = Attack::PILE;
        golem->ForceFinalModeTurn = 4;
        golem->KnockDownGaugeMax = 60;
        peer.Write(support::LoopbackPeer::OnWire(channel.NetworkId(), record));
        ASSERT_TRUE(support::LoopbackPeer::Await([&] { return channel.getReceiveDataNum() == 1; }));
        golem->RecvUnitTurnSync.Raise();
        EXPECT_EQ(golem->LimbRendererFlag, 5) << spoilt.LimbFlag;
        EXPECT_EQ(golem->AttackType, Attack::PILE);
        EXPECT_EQ(golem->ForceFinalModeTurn, 4) << spoilt.ForceFinalModeTurn;
        EXPECT_EQ(golem->KnockDownGaugeMax, 60) << spoilt.KnockDownGaugeMax;
        EXPECT_EQ(channel.getReceiveDataNum(), 0);
    }
    game.IsMulti = false;
}
} // namespace golem_boss_test
