/*
 * Runs a mushroom from planting through growth to its poison cloud, with one mode value covering
 * both the mushroom and the cloud sizes. Init and the growth step copy that mode to the state
 * machine, which also receives damage, burning and death as parameters. Move updates the cloud
 * each frame from the owner's breathing flag. CheckKill, UnDispMushroom and Final overlap in what
 * they release, so handles are emptied as they are stopped.
 */
#include "battle/object/mushroom/Om0901.h"

#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/boss/em036/Em036.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSubSystem.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/particles/ParticleSystem.h"
#include "ui/battle/BattleHudCharacterContext.h"

REFLECT(Om0901AdjustParam, AdjustParam,
        FIELDS(PoisonScaleS, PoisonScaleM, PoisonScaleL, PoisonShadowScaleS, PoisonShadowScaleM, PoisonShadowScaleL));
REFLECT(Om0901, OmBase);

namespace om0901
{
constexpr float Friction = 1000;
constexpr float ShadowSink = 0.001f;
constexpr float WarningRange = 5;
constexpr float FarDrift = 5;     ///< Beyond this a particle drifts at full speed.
constexpr float FastDrift = 3;    ///< Units a second.
constexpr float SlowDrift = 1.5f; ///< Units a second, at the mouth.
} // namespace om0901

// The mode, Owner and ForceExplosion must be set before this runs, because they are read here. The
// setup needs a flow, since Fsm is used directly.
void Om0901::Init()
{
    OmBase::Init();
    IsDead = false;
    isRaising = false;
    isFirst = true;
    undisplayed = false;
    // The assignment also clears the cloud's owner, so Init has to follow it.
    Poison = {};
    Poison.Init(this);
    Friction = om0901::Friction;
    Fsm->SetParameter("Mode", static_cast<int>(mode));
    if (ShadowEff)
        ShadowEff->GetNode()->SetLocalPosition(Vec3::Down * om0901::ShadowSink);
    if (CollisionManager)
    {
        if (Owner)
            CollisionManager->IgnoreList.push_back(Owner);
        // Only the OM bit is removed; the other passive bits stay as the base set them. The two
        // filters below are replaced outright.
        CollisionManager->HitFilterPassive &= ~CollisionManager::OM;
        CollisionManager->FriendHitFilterPassive = 0;
        CollisionManager->PushFilterActive = CollisionManager::ENEMY;
    }
    VfxTarget.InitCircle(this, {}, false, true);
    TurnDisp = true;
    if (ForceExplosion)
        Fsm->SetParameter("ForceExplosion", true);
}

void Om0901::InitUnitParam()
{
    OmBase::InitUnitParam();
    // Without a Param the base values stand. Final drops Param, so it has to be given again before
    // another use.
    if (!Param)
        return;
    UnitParam->Hp = Param->Hp;
    SetPower(Param->Power, -1);
    SetMagic(Param->MagicPower, -1);
}

void Om0901::Move()
{
    OmBase::Move();
    VfxTarget.Move(DeltaTime60());
    // While time is stopped the division is skipped and the last velocity is kept. A move of 6
    // over a step of 2 gives 3.
    if (DeltaTime60() > 0.0001f)
        MoveVelocity = (Position - OldPosition) / DeltaTime60();
    // The cloud moves before the breathing flag is refreshed, so it follows a change in the boss's
    // breath one frame later.
    Poison.MovePoison();
    Poison.SetIsBreath(Owner && Owner->IsBreath);
}

void Om0901::Final()
{
    OmBase::Final();
    Param = nullptr;
    UnDispMushroom();
    Poison.StopPoison();
}

bool Om0901::OnDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = OmBase::OnDamage(mine, other);
    if (result)
    {
        const Shared<AttackParam> attack = other.AttackParam();
        // Written on every accepted hit, so one that does not burn resets it to false. Either
        // source is enough: an attack with no burning value still burns when its status value is
        // above zero. It is set before ToDamage so that both are ready together.
        Fsm->SetParameter("ToBurning",
                          (attack && attack->BurningValue > 0) || StatusManager::GetAttackBuningValue(other) > 0);
        Fsm->SetParameter("ToDamage", true);
    }
    return result;
}

void Om0901::HPGaugePlayerStandby()
{
    if (!BattleHudCharacterContext)
        return;
    if (mode >= MODE::MUSHROOM_SMALL && mode <= MODE::MUSHROOM_LARGE)
    {
        // Counts the growth steps left before the burst: small (1) shows 3, middle (2) shows 2 and
        // large (3) shows 1.
        BattleHudCharacterContext->SetTurnCount(4 - static_cast<int>(mode));
        OmBase::HPGaugePlayerStandby();
        return;
    }
    // A cloud, or a mushroom with no mode, has no countdown, so the gauge is hidden and the base
    // step is skipped.
    HpGaugeDisp = false;
    BattleHudCharacterContext->SetTurnCount(0);
}

int Om0901::GetPoisonLevel() const
{
    switch (mode)
    {
    case MODE::POISON_SMALL: return 1;
    case MODE::POISON_MIDDLE: return 2;
    case MODE::POISON_LARGE: return 3;
    // Anything that is not a cloud has level 0.
    default: return 0;
    }
}

void Om0901::OnPlayerTurnBeforeEvent()
{
    // Reads and clears the flag in one step. A mushroom planted small stays small at the first
    // call, then becomes middle, large and finally a large cloud.
    if (std::exchange(isFirst, false))
        return;
    isRaising = true;
    switch (mode)
    {
    case MODE::MUSHROOM_SMALL: mode = MODE::MUSHROOM_MIDDLE; break;
    case MODE::MUSHROOM_MIDDLE: mode = MODE::MUSHROOM_LARGE; break;
    case MODE::MUSHROOM_LARGE: mode = MODE::POISON_LARGE; break;
    // A cloud keeps its mode, though isRaising has already been set.
    default: break;
    }
    Fsm->SetParameter("Mode", static_cast<int>(mode));
}

bool Om0901::CheckKill()
{
    // Relies on the enum order, with every cloud mode after the mushroom modes.
    if (mode < MODE::POISON_SMALL)
        return false;
    KillRequest();
    Poison.StopPoison();
    if (ShadowEff)
        std::exchange(ShadowEff, nullptr)->StopForce();
    if (CollisionManager)
        CollisionManager->Clear();
    Fsm->SetParameter("IsDead", true);
    return true;
}

void Om0901::ToDie()
{
    Fsm->SetParameter("ToDie", true);
}

void Om0901::CreatePoison()
{
    // A forced burst keeps the current size, so a middle mushroom becomes a middle cloud. This
    // must come before the scales are chosen, since they are looked up by cloud mode.
    if (ForceExplosion)
    {
        if (mode == MODE::MUSHROOM_LARGE)
            mode = MODE::POISON_LARGE;
        else if (mode == MODE::MUSHROOM_MIDDLE)
            mode = MODE::POISON_MIDDLE;
        else if (mode == MODE::MUSHROOM_SMALL)
            mode = MODE::POISON_SMALL;
    }
    float scale = 1;
    const Shared<Om0901AdjustParam> tuning = OmSetup()->AdjustParam.As<Om0901AdjustParam>();
    if (tuning && ShadowEff)
    {
        float shadow = 1;
        if (mode == MODE::POISON_LARGE)
            scale = tuning->PoisonScaleL, shadow = tuning->PoisonShadowScaleL;
        else if (mode == MODE::POISON_MIDDLE)
            scale = tuning->PoisonScaleM, shadow = tuning->PoisonShadowScaleM;
        else if (mode == MODE::POISON_SMALL)
            scale = tuning->PoisonScaleS, shadow = tuning->PoisonShadowScaleS;
        ShadowEff->GetNode()->SetLocalScale(Vec3::One * shadow);
    }
    // The scale has to be set first because CreatePoison reads it when it starts the effect.
    Poison.SetPoisonScale(scale);
    Poison.CreatePoison();
    if (Owner)
        Poison.SetDesiredLocation(Owner->FindTransform("Mouth"));
}

void Om0901::SetVfxTarget()
{
    VfxTarget.SetRange(om0901::WarningRange, 0);
}

void Om0901::ClearVfxTarget()
{
    VfxTarget.SetRange(0, 0);
}

void Om0901::UnDispMushroom()
{
    VfxTarget.SetRange(0, 0);
    VfxTarget.Final();
    // The flag lets this method run again, as it may from Final, without asking the boss to erase
    // the same mushroom twice.
    if (Owner && !undisplayed)
        Owner->EraseMushroom(this);
    undisplayed = true;
    SetDisp(false);
    if (ShadowEff)
        std::exchange(ShadowEff, nullptr)->StopForce();
}

// The cloud -----------------------------------------------------------------------------------------------------------

void Om0901::PoisonManager::Init(Ref<Om0901> mushroom)
{
    owner = mushroom;
}

void Om0901::PoisonManager::CreatePoison()
{
    if (!owner)
        return;
    PoisonVfx = VfxSystem::Instance()->Play("efp_poisonsmoke_00", owner->GetNode()->Position(), Quat::Identity,
                                            Vec3::One * poisonScale, owner->DeltaTimeCtrl);
}

void Om0901::PoisonManager::StopPoison()
{
    // Emptying the handle makes a second stop harmless and also ends the steering in MovePoison.
    if (PoisonVfx)
        std::exchange(PoisonVfx, nullptr)->Stop();
}

void Om0901::PoisonManager::MovePoison()
{
    if (!PoisonVfx || !isBreath || !owner || !owner->Owner)
        return;
    breathed = true;
    const Ref<engine::Node> mouth = owner->Owner->FindTransform("Mouth");
    if (!mouth)
        return;
    // The mouth points are stored relative to the mouth node, so they are turned into world
    // positions each frame to follow the boss's head.
    const std::array<Vec3, 3> targets = {mouth->TransformPoint(Em036::MouthCenter),
                                         mouth->TransformPoint(Em036::MouthCornerL),
                                         mouth->TransformPoint(Em036::MouthCornerR)};
    const float seconds = owner->DeltaTimeSec();
    for (const VfxObject::VfxSystemSet& part : PoisonVfx->SystemSet)
    {
        const Ref<engine::ParticleSystem> emitter = part.SubSystem ? part.SubSystem->Particle : nullptr;
        if (!emitter || emitter->Particles.empty())
            continue;
        const Ref<engine::Node> node = emitter->GetNode();
        // Particles may be kept in world space or relative to their node. Distances are measured
        // in world space and the result is converted back before it is stored.
        const auto toWorld = [&](Vec3 p) { return emitter->WorldSpace ? p : node->TransformPoint(p); };
        const auto fromWorld = [&](Vec3 p) { return emitter->WorldSpace ? p : node->InverseTransformPoint(p); };
        // Every particle of one part flies to the mouth point nearest to its first particle.
        const Vec3 first = toWorld(emitter->Particles.front().Position);
        // Starts from the centre, and the strict comparison keeps the earlier point on a tie.
        Vec3 target = targets[0];
        for (const Vec3& point : targets)
        {
            if ((point - first).LengthSquared() < (target - first).LengthSquared())
                target = point;
        }
        // With 50 particles only the first 20 are steered; the rest keep their own motion.
        const size_t count = std::min<size_t>(emitter->Particles.size(), PARTICLE_MAX);
        for (size_t index = 0; index < count; ++index)
        {
            engine::Particle& particle = emitter->Particles[index];
            const Vec3 at = toWorld(particle.Position);
            const Vec3 offset = target - at;
            const float distance = offset.Length();
            const Vec3 direction = offset.Normalized();
            Vec3 velocity = direction * om0901::FastDrift;
            if (distance <= om0901::FarDrift)
            {
                // Speed falls as a particle nears the mouth: at distance 2.5 the ratio is 0.5,
                // which gives 2.25 units a second.
                velocity = direction * engine::Lerp(om0901::SlowDrift, om0901::FastDrift, distance / om0901::FarDrift);
                // Reaching its full lifetime ends the particle, so it vanishes at the mouth. The
                // radius grows with the cloud: a scale of 1.8 swallows particles closer than 0.9.
                if (distance < poisonScale * 0.5f)
                    particle.Age = particle.Lifetime;
            }
            particle.Position = fromWorld(at + velocity * breathScale * seconds);
        }
    }
}
