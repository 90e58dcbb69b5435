// The fencer's skills that are a flick dash with extras.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionCollider.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

namespace fencer_dash_acts
{
constexpr float WhirlWindPullFrames = 30;

/// Renews the attack shapes, so that those already struck can be struck again.
void RearmAttack(CollisionManager& collision)
{
    collision.SetCollisionSequence(collision.CollisionSequence, collision.CurrentFrame,
                                   CollisionManager::UID_OVERRIDE::FORCE_UPDATE);
}

/// The legendary Flash Rush cannot be harmed.
void ShieldIfLegendary(PlayerBase& player, SorvaneLibrary::Fsm& skillFsm)
{
    if (skillFsm.GetBoolParameter("Effect1"))
        player.InstantFlag |= CharacterBase::NO_DAMAGE | CharacterBase::NO_DEBUFF;
}
} // namespace fencer_dash_acts

/// Burning Rush: a plain dash, whose flames are its flow's shells.
class PlActBurningRushMove : public PlActMove
{
};

/// The legendary Sonic Blade's drawing cut: a plain dash that leaves no smoke behind.
class PlActIaikiriMove : public PlActMove
{
public:
    void Init() override
    {
        PlActMove::Init();
        Player()->SmokeOn = false;
    }
};

/// Whirl Wind: a spinning dash. The legendary one draws enemies in as it sets off (speed float0, range float1).
class PlActWhirlWind : public PlActMove
{
public:
    void Init() override
    {
        PlActMove::Init();
        const Ref<PlayerBase> player = Player();
        EmList = player->EnemyUnits();
        isLegendary = player->HasPassiveId(SkillEffectID::WHIRL_WIND_LEGE1);
        vacuumEfc = nullptr;
        if (isLegendary)
            vacuumEfc = VfxSystem::Instance()->Play("efp_wheelwindinhale_00", player->GetNode(), player->DeltaTimeCtrl);
        player->Velocity = player->FlickDir.Normalized() * getActSpeedXZ();
        player->SmokeOn = false;
        Timer = 0;
    }

    void Move() override
    {
        PlActMove::Move();
        Timer += DeltaTime60;
        if (isLegendary && Player()->SelectedSkillId == SkillInfo::WHIRL_WIND &&
            Timer <= fencer_dash_acts::WhirlWindPullFrames)
            PullEnemies();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool hasHit = PlActMove::OnAttack(mine, other);
        if (const auto struck = other.Unit.As<CharacterBase>(); hasHit && struck && std::erase(EmList, other.Unit) > 0)
            struck->MoveUnitForceFinal();
        return hasHit;
    }

    void Final() override
    {
        vacuumEfc->Stop();
        for (const Ref<UnitBase>& unit : std::exchange(EmList, {}))
        {
            if (const auto pulled = unit.As<CharacterBase>())
                pulled->MoveUnitForceFinal();
        }
        PlActMove::Final();
    }

private:
    void PullEnemies()
    {
        Unit->VacuumUnits(EmList, Unit->Position, ActParam->float0, ActParam->float1, /*vacuumLimitDist=*/0,
                          /*constSpdRange=*/0, /*isNoSmash=*/false, /*ignoreDispPosition=*/false);
        vacuumEfc->GetNode()->SetPosition(Unit->DispPosition);
        vacuumEfc->GetNode()->SetRotation(Unit->DispRotation);
    }

    UnitList EmList; ///< The enemies not yet hit.
    bool isLegendary = false;
    VfxHandle vacuumEfc;
    float Timer = 0;
};

/// Flash Rush: a dash at full strength that rebounds from all it hits, with int0 push sub-steps for its speed.
class PlActFlashRush : public PlActMove
{
public:
    void Init() override
    {
        PlActMove::Init();
        if (Player()->SelectedSkillId == SkillInfo::FLASH_RUSH)
            Player()->SmokeOn = false;
        Player()->FlickLevel = 1;
        Iteration = std::exchange(CollisionCollider::Instance()->PushIteration, ActParam->int0);
    }

    void Move() override
    {
        fencer_dash_acts::ShieldIfLegendary(*Player(), *Fsm);
        PlActMove::Move();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        PlActMove::OnAttack(mine, other);
        Unit->Velocity = engine::Reflect(Unit->Velocity, (Unit->OldPosition - other.Unit->Position).Normalized());
        return true;
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        fencer_dash_acts::RearmAttack(*Unit->CollisionManager);
        return PlActMove::OnPostScrPush(wall);
    }

    bool OnPushRebound(HitInfo& mine, HitInfo& other) override
    {
        fencer_dash_acts::RearmAttack(*Unit->CollisionManager);
        return PlActMove::OnPushRebound(mine, other);
    }

    void Final() override
    {
        PlActMove::Final();
        if (const auto collider = CollisionCollider::Instance())
            collider->PushIteration = Iteration;
    }

private:
    int Iteration = 0; ///< The battle's own number of sub-steps.
};

/// The run-out of Flash Rush.
class PlActFlashRushEnd : public PlActMoveEnd
{
public:
    void Move() override
    {
        fencer_dash_acts::ShieldIfLegendary(*Player(), *Fsm);
        PlActMoveEnd::Move();
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        fencer_dash_acts::RearmAttack(*Unit->CollisionManager);
        return PlActMoveEnd::OnPostScrPush(wall);
    }
};

REFLECT(PlActBurningRushMove, PlActMove);
REFLECT(PlActIaikiriMove, PlActMove);
REFLECT(PlActWhirlWind, PlActMove);
REFLECT(PlActFlashRush, PlActMove);
REFLECT(PlActFlashRushEnd, PlActMoveEnd);
