/*
 * Carries a fruit through its life: it flies or settles into place, lies in wait and is drawn into
 * the character that takes it. The acts hand the taker on through the unit's TargetUnit, which the
 * wait clears and fills, and the assimilation reads and clears again. Amounts and the speed of the
 * pull come from GetFruitInfo, so the acts hold no values per kind.
 */
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/object/drop/Om0400.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/stage/TurnManager.h"
#include "core/audio/AudioSystem.h"

#include <utility>

/// An act of a fruit.
class OmActFruitBase : public OmActBase
{
protected:
    // Only for units that are an Om0400, as the result of the cast is dereferenced at once.
    Om0400& Fruit() const { return *Unit.As<Om0400>(); }
};
REFLECT(OmActFruitBase, OmActBase);

/// A fruit flies to its landing point, slowing down on the way; its motion gives the height.
class Om0401ActMove : public OmActFruitBase
{
public:
    void Init() override
    {
        OmActFruitBase::Init();
        _Start = Unit->Position;
        // This point on the straight way is the control point of a quadratic curve, so it changes
        // the pace, not the path. At 75 percent, half the motion covers 0.625 of the way and the
        // second half only 0.375.
        _Middle = engine::Lerp(_Start, Fruit().ToPosition, static_cast<float>(Unit->RandomExt.Range(70, 80)) / 100);
        Fruit().callVfx("efp_itemDrop_00");
    }

    void Move() override
    {
        OmActFruitBase::Move();
        const MotionCtrl& motion = *Unit->MotionCtrl;
        // Landing sets t to exactly 1, so the fruit ends on ToPosition. It also keeps a
        // MotionLength of 0 from being divided by at frame 0.
        const bool hasLanded = Fruit().IsMotionEnd() || motion.MotionFrame >= motion.MotionLength;
        const float t = hasLanded ? 1 : motion.MotionFrame / motion.MotionLength;
        Unit->Position =
            engine::Lerp(engine::Lerp(_Start, _Middle, t), engine::Lerp(_Middle, Fruit().ToPosition, t), t);
        if (hasLanded)
            EndAction();
    }

    void Final() override
    {
        Fruit().killVfx();
        OmActFruitBase::Final();
    }

private:
    Vec3 _Start{};
    Vec3 _Middle{};
};
REFLECT(Om0401ActMove, OmActFruitBase);

/// A fruit that is placed where it stands is ready after one frame; its flow lets its appear motion finish.
class Om0401ActPut : public OmActFruitBase
{
public:
    void Init() override
    {
        OmActFruitBase::Init();
        _HasSettled = false;
    }

    void Move() override
    {
        OmActFruitBase::Move();
        // The exchange returns the old value: the first Move stores true and goes on, the second
        // ends the act.
        if (std::exchange(_HasSettled, true))
            EndAction();
    }

private:
    bool _HasSettled = false;
};
REFLECT(Om0401ActPut, OmActFruitBase);

/// A smaller fruit that takes the place of a rotten one settles like a placed one.
class Om0401ActChange : public Om0401ActPut
{
};
REFLECT(Om0401ActChange, Om0401ActPut);

/// A fruit lies in wait until a character comes near during a turn, or until it is given to one.
class Om0401ActWait : public OmActFruitBase
{
public:
    void Init() override
    {
        OmActFruitBase::Init();
        _IsTaken = false;
        Unit->SetTargetUnit(nullptr);
        Fruit().callVfx(Fruit().GetFruitInfo().RecoveryHpRatio > 0 ? "efp_itemHP_00" : "efp_itemMANA_00");
    }

    void Move() override
    {
        OmActFruitBase::Move();
        if (_IsTaken)
            return;
        const Ref<UnitBase> actor = TurnManager::Instance()->HeadUnit();
        // Only the search needs a running turn; a target set from elsewhere is seen below in any
        // case.
        if (actor && actor->IsMyTurn && Fruit().IsAssimilateEnabled)
        {
            CheckTarget(GameMain::Instance()->Players);
            // This comes second, so an NPC in reach replaces a player just found.
            CheckTarget(GameMain::Instance()->Npcs);
        }
        _IsTaken = static_cast<bool>(Unit->TargetUnit());
        if (!_IsTaken)
            return;
        Fruit().killVfx();
        Fruit().SendAssimilate();
        EndAction();
    }

private:
    void CheckTarget(const PlayerList& side) const
    {
        // The first match in the list wins, not the nearest. Without a match TargetUnit is left
        // alone, so a target given from elsewhere stands.
        const auto taker =
            std::ranges::find_if(side, [this](Ref<PlayerBase> member) { return Fruit().Attracts(member); });
        if (taker != side.end())
            Unit->SetTargetUnit(*taker);
    }

    bool _IsTaken = false;
};
REFLECT(Om0401ActWait, OmActFruitBase);

/// A fruit is drawn into its taker, ever faster, and has its effect.
class Om0401ActAssimilate : public OmActFruitBase
{
public:
    void Init() override
    {
        OmActFruitBase::Init();
        // A Speed of 0.1 grows to 0.13, then 0.169, and is capped at 1 in the ninth step. It has
        // to be above 0 to grow and below 1 for DrawInto to run.
        _Pull = Fruit().GetFruitInfo().Speed;
        _SecondsSinceEaten = 0;
    }

    void Move() override
    {
        OmActFruitBase::Move();
        const Ref<CharacterBase> taker = Unit->TargetUnit().As<CharacterBase>();
        // The time runs only once the pull is complete or the taker is missing; without a taker
        // the act ends with no effect given.
        if (taker && _Pull < 1)
            DrawInto(taker);
        else if ((_SecondsSinceEaten += GameMain::Instance()->DeltaTimeSec()) > AfterglowSeconds)
            EndAction();
    }

    void Final() override
    {
        // A target left behind would keep OnTurnEnter from counting the fruit's turns.
        Unit->SetTargetUnit(nullptr);
        OmActFruitBase::Final();
    }

private:
    static constexpr float PullGrowth = 1.3f;
    static constexpr float AfterglowSeconds = 1.5f;
    static constexpr int BootsRate = 10000;

    void DrawInto(Ref<CharacterBase> taker)
    {
        _Pull = std::min(_Pull * PullGrowth, 1.0f);
        Unit->Position = engine::Lerp(Unit->Position, taker->Position, _Pull);
        Unit->GetNode()->SetLocalScale(Vec3::One * (1 - _Pull));
        // Passed only once, as Move stops calling DrawInto when the pull is 1, so nobody is fed
        // twice.
        if (_Pull < 1)
            return;
        Unit->SetDisp(false);
        Fruit().DeleteShadow();
        for (const Ref<UnitBase>& eater : Fruit().GetFruitInfo().TargetAll ? taker->FriendUnits() : UnitList{taker})
        {
            if (!eater->IsDead)
                Nourish(*eater.As<CharacterBase>());
        }
        AudioSystem::Instance()->Play(Fruit().GetSeName());
    }

    void Nourish(CharacterBase& eater) const
    {
        const FruitSetup::FruitInfo info = Fruit().GetFruitInfo();
        // The ratio is in percent: 30 gives 0.3. The cast avoids an integer division, which would
        // give 0.
        if (info.RecoveryHpRatio > 0)
            eater.RecoveryHPRatio(static_cast<float>(info.RecoveryHpRatio) / 100, true);
        if (info.RecoveryManaValue > 0)
        {
            eater.RecoveryMana(info.RecoveryManaValue);
            eater.RecoveryManaDisp(info.RecoveryManaValue);
        }
        if (info.MoveUp > 0)
            eater.MoveUp(BootsRate, info.MoveUp);
    }

    float _Pull = 0;
    float _SecondsSinceEaten = 0;
};
REFLECT(Om0401ActAssimilate, OmActFruitBase);
