/*
 * Carries out the demon's attacks: a charge along a stored list of players, a circuit of the
 * arena, a homing beam, and a lunge followed by a bite. The acts pass data through the shared
 * Em015: its target list and MoveAttackLimit steer the charge, its hit list tells who has been
 * struck, and RecoverHP carries the lunge's damage into the bite. The lunge therefore has to land
 * before the bite runs. Where the demon has AdjParamOther, tuned values and bite effects apply;
 * otherwise constants and a plain heal do.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/attack/EmActNormalAttack.h"
#include "battle/enemy/family/em015/Em015.h"
#include "battle/enemy/framework/EnemySetup.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/ShlEm015Beam.h"
#include "battle/shell/framework/ShlClip.h"
#include "core/fsm/Fsm.h"

namespace em015_attacks
{
Ref<Em015> Demon(const CharacterActBase& act)
{
    return act.Enemy().As<Em015>();
}

// Drops the height, so a target above or below does not tilt the demon. A direction such as (0, 3,
// 0) then has no length left and gives the identity rotation instead of a division by zero.
Quat Facing(Vec3 direction)
{
    direction.y = 0;
    return direction.Length() > 1e-5f ? Quat::LookRotation(direction.Normalized()) : Quat::Identity;
}
} // namespace em015_attacks

/// The normal attack: a charge that lands on each planned player in turn and sets off for the next.
class Em015ActAttack : public EmActNormalAttack
{
    void Init() override
    {
        EmActNormalAttack::Init();
        Em = em015_attacks::Demon(*this);
        // Cleared before ChooseTarget, which skips players in the hit list; leftovers from an
        // earlier attack would make the charge pass them by.
        if (Em)
            Em->ClearHitList();
        targetno = 0;
        if (!ChooseTarget())
            EndAction();
    }

    void Move() override
    {
        EmActNormalAttack::Move();
        if (!Em || !Unit->TargetUnit())
            return;
        float step = getActSpeedXZ() * DeltaTimeSec;
        // A copy, because ChooseTarget below overwrites TargetPos; this frame still finishes the
        // old leg before the next one begins.
        const Vec3 goal = Unit->TargetPos;
        const float left = engine::Distance(Unit->Position, goal);
        // With a step of 3 and 2 left, the next player is chosen and the step is cut to 2, so the
        // demon does not run past the goal.
        if (step > left)
        {
            ++targetno;
            if (!ChooseTarget())
                EndAction();
            step = left;
        }
        Unit->Rotation = em015_attacks::Facing(goal - Unit->Position);
        Unit->Position += (Unit->Rotation * Vec3::Forward) * step;
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        // Without AdjParamOther a wall ends the charge; with it the charge carries on.
        if (Em && !Em->AdjParamOther)
            EndAction();
        return EmActNormalAttack::OnPostScrPush(wall);
    }

    /// The next planned player not yet struck; false when none is left or the charge has reached its limit.
    bool ChooseTarget()
    {
        if (!Em)
            return false;
        // Passes over players already struck on the way to an earlier one. A null entry stops the
        // loop and leaves a null target, which ends the charge.
        while (targetno < Em->getTargetListCount() && Em->getTargetListUnit(targetno) && Em->checkHitList(targetno))
            ++targetno;
        // A limit of 0 means no limit. It counts places in the list, not hits: with a limit of 2,
        // places 0 and 1 can be chosen, and a player skipped above uses up a place too.
        const bool isSpent = Em->MoveAttackLimit != 0 && targetno >= Em->MoveAttackLimit;
        const Ref<UnitBase> target = isSpent ? nullptr : Em->getTargetListUnit(targetno);
        Unit->SetTargetUnit(target);
        // Sampled once per leg, so the charge runs to where the player stood when chosen.
        if (target)
            Unit->TargetPos = target->Position;
        return target != nullptr;
    }

    Ref<Em015> Em;
    int targetno = 0;
};

/// Circles the arena from its own bearing, on an ellipse `AroundRadius` of the way to the walls.
class Em015ActAroundAttack : public EmActNormalAttack
{
    void Init() override
    {
        EmActNormalAttack::Init();
        Em = em015_attacks::Demon(*this);
        AroundRadius = 0.8f;
        AroundTime = 120;
        AroundAngle = 360;
        // Treats the position as a direction from the world origin, which is also the centre of
        // the ellipse in Move.
        const Vec3 bearing = em015_attacks::Facing(Unit->Position) * Vec3::Forward;
        // atan2 gives -180 to 180 degrees, measured from the z axis towards x; adding 360 and
        // taking the remainder makes it non-negative. So -90 becomes 270, and 90 stays 90.
        InitRotate = std::fmod(std::atan2(bearing.x, bearing.z) * engine::RadToDeg + 360, 360);
        AroundTimer = 0;
        if (Em && Em->AdjParamOther)
        {
            AroundRadius = Em->AdjParamOther->AroundAttackRadius;
            AroundTime = Em->AdjParamOther->AroundAttackTime;
            AroundAngle = Em->AdjParamOther->AroundAttackAngle;
        }
    }

    void Move() override
    {
        EmActNormalAttack::Move();
        AroundTimer += DeltaTime60;
        const bool isOver = AroundTimer >= AroundTime;
        AroundTimer = std::min(AroundTimer, AroundTime);
        // Starting at 90 degrees with a sweep of 360, a timer at 30 of 120 gives 90 + 0.25 * 360 =
        // 180. The floor of 1 keeps an AroundTime of zero from dividing by zero.
        const float angle = (InitRotate + AroundTimer / std::max(AroundTime, 1.0f) * AroundAngle) * engine::DegToRad;
        const Vec3 direction = Vec3{std::sin(angle), 0, std::cos(angle)} * AroundRadius;
        const Vec2 half = HalfSquare();
        // Each axis is scaled by its own half size, which makes the circle an ellipse: at 180
        // degrees, with radius 0.8 and half sizes 5 and 7, the goal is x 0, z -5.6.
        const Vec3 goal{direction.x * half.x, 0, direction.z * half.y};
        // Eases the demon onto the ellipse: the share of the gap closed per call starts at 0.15,
        // is 0.2 when the timer is at 9 of 45, and reaches 1 at 45.
        const float blend = std::clamp(AroundTimer / AroundLerpTime, 0.15f, 1.0f);
        const Vec3 next = engine::Lerp(Unit->Position, goal, blend);
        // Must come before the position is set, or the direction would be zero and the demon would
        // snap to the identity rotation.
        Unit->Rotation = em015_attacks::Facing(next - Unit->Position);
        Unit->Position = next;
        if (isOver)
            EndAction();
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        EndAction();
        return EmActNormalAttack::OnPostScrPush(wall);
    }

    // Half the arena's extent on x and z: a SquareSize of 10 by 14 at scale 1 gives 5 by 7, which
    // is also the fallback without an arena or its asset.
    static Vec2 HalfSquare()
    {
        const Ref<BgCollision> arena = BgCollision::Instance();
        return arena && arena->BgCollisionAsset ? arena->BgCollisionAsset->SquareSize * (0.5f * arena->Scale)
                                                : Vec2{5, 7};
    }

    Ref<Em015> Em;
    float AroundRadius = 0.8f;
    float AroundTime = 120;
    float AroundAngle = 360;
    float AroundLerpTime = 45;
    float InitRotate = 0;
    float AroundTimer = 0;
};

/// The beam: it turns after its target while the target stays within `HomingAngle` of the first aim, and lets the beam
/// go after `int0` frames.
class Em015ActBeam : public CharacterActBase
{
    enum class STEP
    {
        READY,
        FINISH,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Em = em015_attacks::Demon(*this);
        const Ref<UnitBase> target = Unit->TargetUnit();
        FirstShotDir = target ? target->Position - Unit->Position : Vec3::Forward;
        HomingAngle = Em && Em->AdjParamOther ? Em->AdjParamOther->BeamAttackHomingAngle : 10;
        ElapsedTime = 0;
        ShlBeam = nullptr;
        Step = STEP::READY;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Step == STEP::FINISH)
            return;
        if (const Ref<UnitBase> target = Unit->TargetUnit())
        {
            const Quat first = em015_attacks::Facing(FirstShotDir);
            const Quat now = em015_attacks::Facing(target->Position - Unit->Position);
            const float rate = Em && Em->AdjParamOther ? Em->AdjParamOther->BeamAttackHomingSpeed : 0.5f;
            // Measured from the first aim, not from the current rotation: with a limit of 10
            // degrees a target 8 degrees off is followed, while at 12 the demon holds its rotation
            // until the target comes back. A rate of 0.5 halves the remaining turn on each call.
            if (engine::Angle(first * Vec3::Forward, now * Vec3::Forward) < HomingAngle)
                Unit->Rotation = engine::Slerp(Unit->Rotation, now, rate);
        }
        ElapsedTime += DeltaTime60;
        if (ElapsedTime >= static_cast<float>(ActParam->int0))
        {
            // Null when no beam has been created by now; the act goes to FINISH all the same.
            if (ShlBeam)
                ShlBeam->IsAttach = false;
            Step = STEP::FINISH;
        }
    }

    // A wall stops the demon where it stands, whether it meets it in the sweep or after it.
    bool OnScrPush(const BgHitInfo& wall) override
    {
        Unit->Velocity = Unit->MoveVelocity = Vec3::Zero;
        return CharacterActBase::OnScrPush(wall);
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        Unit->Velocity = Unit->MoveVelocity = Vec3::Zero;
        return CharacterActBase::OnPostScrPush(wall);
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        // Entries may be null or other shells; of several beams the last one is kept and later let
        // go.
        for (const Shared<ShlClip>& clip : clips)
        {
            if (const Ref<ShlEm015Beam> beam = clip ? clip->ShlBase.As<ShlEm015Beam>() : nullptr)
                ShlBeam = beam;
        }
    }

    Ref<Em015> Em;
    STEP Step = STEP::READY;
    float ElapsedTime = 0;
    Ref<ShlEm015Beam> ShlBeam;
    Vec3 FirstShotDir;
    float HomingAngle = 10;
};

/// The lunge that seizes the one to bite, and only that one.
class Em015ActBiteStart : public CharacterActBase
{
    enum class STEP
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Em = em015_attacks::Demon(*this);
        Step = STEP::INIT;
        Unit->CollisionManager->ExclusiveList.clear();
        if (const Ref<UnitBase> target = Unit->TargetUnit())
            Unit->CollisionManager->ExclusiveList.push_back(target);
        if (Em)
            Em->ClearHitList();
        // Nothing is bitten until the lunge lands.
        Fsm->SetParameter("BiteType", -1);
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Step != STEP::END)
            Step = Step == STEP::INIT ? STEP::MOVE : STEP::END;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = CharacterActBase::OnAttackResult(mine, other);
        if (!mine.AttackSuccessful || !Em || !other.Unit)
            return result;
        // Kept for Em015ActBite::Recover, which heals by this amount. The fraction is dropped, so
        // 37.9 becomes 37, and a later hit overwrites an earlier one.
        Em->RecoverHP = static_cast<int>(other.TrueDamage);
        const bool isFood = Em015::CheckLikeRace(*other.Unit) || other.Unit->IsBigchef();
        BiteType = isFood ? 0 : 1;
        Fsm->SetParameter("BiteType", BiteType);
        // Em015ActCheckTargetBite gives up its search while this is set, but with AdjParamOther it
        // clears the flag first, so the flag holds back only a demon without it.
        Em->Bitten = true;
        return result;
    }

    void Final() override
    {
        // Emptied again so that the restriction to one target ends with the lunge.
        Unit->CollisionManager->ExclusiveList.clear();
        CharacterActBase::Final();
    }

    Ref<Em015> Em;
    STEP Step = STEP::INIT;
    int BiteType = 1;
};

/// The bite itself: it heals the demon, or when tuned gives it what the bitten one is good for.
class Em015ActBite : public CharacterActBase
{
    enum class STEP
    {
        INIT,
        VFX,
        RECOVER,
        END,
    };

    using BiteEffect = Em015::BiteEffect;

    void Init() override
    {
        CharacterActBase::Init();
        Em = em015_attacks::Demon(*this);
        Step = STEP::INIT;
        // True while more bites are due: one entry in the list and a BiteCount of 2 ask for
        // another. Em015ActCheckTargetBite adds the entry when it closes, and Em015ActAttackThink
        // empties the list.
        if (Em)
            Fsm->SetParameter("IsBiteContinuous", static_cast<int>(Em->BiteTargetList.size()) < Em->BiteCount);
    }

    void Move() override
    {
        constexpr float ShortBite = 20, LongBite = 40;
        CharacterActBase::Move();
        if (!Em)
            return;
        const float frame = Character()->MotionFrame();
        switch (Step)
        {
        case STEP::INIT:
            // The state's name decides between the long and the short bite; it is read once, on
            // the first Move, and holds for the whole act.
            IsLong = Fsm->CurrentState().Name == "BiteA";
            Step = STEP::VFX;
            [[fallthrough]];
        case STEP::VFX:
            // The short bite shows its effect at once, the long one from motion frame 20. The gain
            // follows at frame 20 or 40, and moving on to END keeps it from being given twice.
            if (!IsLong || frame >= ShortBite)
            {
                PlayBiteLook();
                Step = STEP::RECOVER;
            }
            break;
        case STEP::RECOVER:
            if (frame >= (IsLong ? LongBite : ShortBite))
            {
                Em->AdjParamOther ? ApplyBiteEffects() : Recover();
                Step = STEP::END;
            }
            break;
        case STEP::END: break;
        }
    }

    void PlayBiteLook() const
    {
        const VfxHandle look =
            VfxSystem::Instance()->Play(IsLong ? "efp_daemonbitea_00" : "efp_daemonbiteb_00", Unit->GetNode());
        look->SetConstraintTarget(Unit->GetNode());
        const auto model = Character()->CharacterModelSetup();
        look->GetNode()->SetLocalScale(Vec3::One * (model ? model->IrekaeScale : 1));
    }

    void Recover() const
    {
        constexpr int SkillNumber03 = 102;
        Character()->RecoveryHP(Em->RecoverHP, true);
        if (IsLong)
            Em->AddEnemySkillBuff(SkillNumber03);
    }

    // Gives each kind of effect once, however many of the bitten share it: two orcs with the same
    // tuned effect count as one. Sorting makes the order follow the enum and not the order of the
    // hits.
    void ApplyBiteEffects() const
    {
        std::vector<BiteEffect> gained;
        for (const Ref<UnitBase>& bitten : Em->hitList)
        {
            const BiteEffect effect = EffectOf(bitten);
            if (effect != BiteEffect::NONE && std::ranges::count(gained, effect) == 0)
                gained.push_back(effect);
        }
        std::ranges::sort(gained);
        for (const BiteEffect effect : gained)
            Apply(effect);
    }

    // Needs AdjParamOther, which Move checks before it takes this path. Jobs and species without a
    // case, and units that are neither player nor enemy with a setup, give NONE.
    BiteEffect EffectOf(const Ref<UnitBase>& bitten) const
    {
        const Em015AdjustParamOther& tuning = *Em->AdjParamOther;
        if (const Ref<PlayerBase> player = bitten.As<PlayerBase>())
        {
            switch (player->UnitParam->Job)
            {
            case JOB_TYPE::FENCER: return tuning.BiteFencerEffect;
            case JOB_TYPE::KNIGHT: return tuning.BiteKnightEffect;
            case JOB_TYPE::WARIER: return tuning.BiteWarierEffect;
            case JOB_TYPE::MAGICIAN: return tuning.BiteMagicianEffect;
            case JOB_TYPE::MONK: return tuning.BitePriestEffect;
            case JOB_TYPE::ARCHER: return tuning.BiteArcherEffect;
            case JOB_TYPE::THIEF: return tuning.BiteThiefEffect;
            default: return BiteEffect::NONE;
            }
        }
        const Ref<EnemyBase> enemy = bitten.As<EnemyBase>();
        const auto setup = enemy ? enemy->EnemySetup() : nullptr;
        if (!setup)
            return BiteEffect::NONE;
        switch (setup->EnemySpecies)
        {
        case ENEMY_SPECIES::ORC: return tuning.BiteOrcEffect;
        case ENEMY_SPECIES::SLIME_SPHERE:
        case ENEMY_SPECIES::SLIME_CUBE: return tuning.BiteSlimeEffect;
        default: return BiteEffect::NONE;
        }
    }

    // The buffs and the heal take effect now, while the two flags wait on the demon until
    // Em015ActAttackThink spends them on a later normal or circling attack.
    void Apply(BiteEffect effect) const
    {
        constexpr int AttackUp = 104, DefenceUp = 105, MagicUp = 106, MagicDefenceUp = 107;
        const auto& values = Em->AdjParamOther->BiteEffectParam;
        switch (effect)
        {
        case BiteEffect::MOVE_UP: Em->IsMoveUp = true; break;
        case BiteEffect::ATTACK_UP: Em->AddEnemySkillBuff(AttackUp); break;
        case BiteEffect::DEFENCE_UP: Em->AddEnemySkillBuff(DefenceUp); break;
        case BiteEffect::MAGIC_UP: Em->AddEnemySkillBuff(MagicUp); break;
        case BiteEffect::MAGIC_DEF_UP: Em->AddEnemySkillBuff(MagicDefenceUp); break;
        case BiteEffect::RECOVERY_HP: Character()->RecoveryHPRatio(values.BiteHpUpRatio, true); break;
        case BiteEffect::AROUND_ATTACK: Em->IsAroundAttack = true; break;
        case BiteEffect::NONE: break;
        }
    }

    Ref<Em015> Em;
    STEP Step = STEP::INIT;
    bool IsLong = false;
};

REFLECT(Em015ActAttack, EmActNormalAttack);
REFLECT(Em015ActAroundAttack, EmActNormalAttack);
REFLECT(Em015ActBeam, CharacterActBase);
REFLECT(Em015ActBiteStart, CharacterActBase);
REFLECT(Em015ActBite, CharacterActBase);
