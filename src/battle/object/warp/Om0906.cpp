/*
 * Moves a player who touches one hole to a random other hole of the same AppearType. The footwork
 * act turns each contact into the hole's OnEnterWarpHole event, and the hole, listening to its own
 * event, decides whether to warp. One flag per hole, reset when a turn is entered, keeps a hole
 * from serving as an entrance twice.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/object/framework/OmBase.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/StageCtrl.h"
#include "engine/math/Random.h"

/// A hole in the floor that moves a hero at once to another hole of the same appear type.
class Om0906 : public OmBase
{
public:
    engine::Event<HitInfo&, HitInfo&> OnEnterWarpHole;

    void Init() override
    {
        OmBase::Init();
        alreadyEntered = false;
        OnEnterWarpHole.Add(this, &Om0906::OnEnterWarpHoleEvent);
        if (const auto stage = StageCtrl::Instance())
            stage->OnTurnEnter.Add(this, &Om0906::OnEnterEvent);
    }

    void Final() override
    {
        OmBase::Final();
        OnEnterWarpHole.Remove(this, &Om0906::OnEnterWarpHoleEvent);
        if (const auto stage = StageCtrl::Instance())
            stage->OnTurnEnter.Remove(this, &Om0906::OnEnterEvent);
    }

private:
    void OnEnterEvent() { alreadyEntered = false; }

    void OnEnterWarpHoleEvent(HitInfo& /*mine*/, HitInfo& other)
    {
        if (alreadyEntered || !other.Unit.As<PlayerBase>())
            return;
        if (const auto destination = GetRandomWarpHoleInField())
            Warp(*destination, *other.Unit);
    }

    // Leaves out this hole itself and returns null when no partner exists, in which case the
    // player stays put and the hole stays open.
    Ref<Om0906> GetRandomWarpHoleInField()
    {
        std::vector<Ref<Om0906>> holes;
        for (const auto& object : GameMain::Instance()->Oms())
        {
            const auto hole = object.As<Om0906>();
            if (hole && hole.Get() != this && hole->AppearType == AppearType)
                holes.push_back(hole);
        }
        // Both bounds are valid indices: three holes give Range(0, 2), and a single one Range(0,
        // 0).
        return holes.empty() ? nullptr : holes[RandomExt.Range(0, static_cast<int>(holes.size()) - 1)];
    }

    void Warp(Om0906& destination, UnitBase& unit)
    {
        // Both ends are marked. Otherwise the player, now standing on the destination, would touch
        // it and could be sent straight on again.
        for (Om0906* hole : {this, &destination})
        {
            hole->alreadyEntered = true;
            VfxSystem::Instance()->Play("efp_wnd01_36")->SetConstraintTarget(hole->GetNode());
        }
        unit.Position = destination.Position;
    }

    bool alreadyEntered = false; ///< It has been an entrance or an exit in this turn.
};
REFLECT(Om0906, OmBase);

/// Tells the hole who touches it.
class Om0906ActFootwork : public OmActBase
{
public:
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = OmActBase::OnAttackCheck(mine, other);
        // Raised whatever the base check returned, so the warp doesn't depend on the hit being
        // accepted.
        Self()->OnEnterWarpHole.Raise(mine, other);
        return result;
    }

private:
    Ref<Om0906> Self() const { return Unit.As<Om0906>(); }
};
REFLECT(Om0906ActFootwork, OmActBase);

/// Behaves wholly through its set-up and flow.
class Om0905 : public OmBase
{
};
REFLECT(Om0905, OmBase);
