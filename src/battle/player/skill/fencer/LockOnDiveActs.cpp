// The fencer's lock-on dives: Flare Ride and Lethal Strike pick a foe along the flick, a tall one first, and leap at
// it on a motion-timed path; Lethal Strike's blow hurts a downed or stunned foe the more.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/math/MathExt.h"

#include <cmath>
#include <numbers>

/// Lethal Strike's tuning: when its leap starts, how far past the foe it aims with the flick assist, and its rate on
/// a downed or stunned foe.
class Skill1030AdjustParam : public SkillAdjustParam
{
public:
    float WaitTimeForMoving = 0;
    float OffsetAttackPosition = 0;
    float DamageUpRatio = 0;
};

namespace lock_on_dive
{
constexpr float NearestReach = 2.5f;
constexpr float FarthestReach = 8;
constexpr float TallConeDegrees = 60;
constexpr float TallLineDistance = 2;
constexpr float TallHeadHeight = 3;
constexpr float AssistConeDegrees = 15;
/// The leap ends by frame 65 of its motion.
constexpr float LeapEndFrame = 65;
constexpr float LeapShortOfAim = 1.3f;
constexpr float FlareShortOfTarget = 0.3f;

float AngleBetween(Vec3 a, Vec3 b)
{
    const float lengths = a.Length() * b.Length();
    if (lengths <= 0)
        return 180;
    const float cosine = std::clamp(engine::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180 / std::numbers::pi_v<float>;
}

/// The nearest living foe within the cone along the flick, near the flick's line and with its head high up.
Ref<UnitBase> TallFoe(PlayerBase& player, Vec3 flick, float maxDist)
{
    Ref<UnitBase> best;
    float bestDistance = 0;
    for (const Ref<UnitBase>& unit : player.EnemyUnits())
    {
        if (!unit || unit->IsDead)
            continue;
        const Vec3 to = unit->Position - player.Position;
        const float distance = to.Length();
        const float offLine = engine::Cross(to, flick).Length();
        if (AngleBetween(to, flick) > TallConeDegrees || distance > maxDist || offLine >= TallLineDistance)
            continue;
        const Ref<engine::Node> head = unit->FindTransform("Head");
        if (!head || head->Position().y < TallHeadHeight)
            continue;
        if (!best || distance <= bestDistance)
        {
            best = unit;
            bestDistance = distance;
        }
    }
    return best;
}

/// With the angle assist: the targetable foe best in line with the flick, beyond the nearest reach.
Ref<UnitBase> AssistedFoe(PlayerBase& player, Vec3 flick, float maxDist)
{
    Ref<UnitBase> best;
    float bestAngle = 0;
    for (const Ref<UnitBase>& unit : player.TargetableEnemyUnits())
    {
        if (!unit || unit->IsDead)
            continue;
        const Vec3 to = unit->Position - player.Position;
        const float distance = to.Length();
        const float angle = AngleBetween(to, flick);
        if (angle > AssistConeDegrees || distance <= NearestReach || distance >= maxDist)
            continue;
        if (!best || angle < bestAngle)
        {
            best = unit;
            bestAngle = angle;
        }
    }
    return best;
}

struct Aim
{
    Ref<UnitBase> Target;
    Vec3 Position{};
};

/// Where the dive goes: `beyond` is how far past the foe it aims with the flick assist (negative: short of it).
Aim ChooseAim(PlayerBase& player, float beyond)
{
    const Vec3 flick = player.FlickDir.Normalized();
    const float maxDist = engine::Lerp(NearestReach, FarthestReach, player.FlickLevel);
    Ref<UnitBase> target = TallFoe(player, flick, maxDist);
    if (player.IsAngleAssist())
    {
        if (const Ref<UnitBase> candidate = AssistedFoe(player, flick, maxDist))
        {
            const auto distance = [&](const Ref<UnitBase>& unit) {
                return (unit->Position - player.Position).Length();
            };
            if (!target || (candidate != target && distance(candidate) < distance(target)))
                target = candidate;
        }
    }
    const Vec3 far = player.Position + flick * maxDist;
    if (!target)
        return {nullptr, far};
    if (!player.IsFlickAssist())
    {
        const bool isNearer = (target->Position - player.Position).Length() < (far - player.Position).Length();
        return {target, isNearer ? target->Position : far};
    }
    return {target, target->Position + (target->Position - player.Position).Normalized() * beyond};
}
} // namespace lock_on_dive

/// Flare Ride: the fencer crouches, spreads its wings of fire from frame 60 and flies at the aim from frame 84 to 95.
class PlActFlareRide : public PlActMove
{
public:
    enum class RNO
    {
        INIT,
        START,
        WAIT,
        MOVE,
        END,
    };

    static constexpr float RiseFrame = 10;
    static constexpr float WingFrame = 60;
    static constexpr float FlightFrame = 84;
    static constexpr float LandFrame = 95;
    static constexpr float FlightSteps = 10;

    void Init() override
    {
        PlActMove::Init();
        const lock_on_dive::Aim aim = lock_on_dive::ChooseAim(*Player(), -lock_on_dive::FlareShortOfTarget);
        TargetUnit = aim.Target;
        TargetPos = aim.Position;
        DiveRno = RNO::INIT;
        WingVfx = nullptr;
    }

    void Move() override
    {
        PlActMove::Move();
        const Ref<engine::Node> chest = Character()->FindTransform("Chest");
        if (WingVfx && chest)
            WingVfx->SetTransform(chest->Position(), Unit->GetNode()->Rotation(), Vec3::One);
        const float frame = Character()->MotionFrame();
        switch (DiveRno)
        {
        case RNO::INIT:
            Velocity = (TargetPos - Unit->Position) / FlightSteps;
            DiveRno = RNO::START;
            break;
        case RNO::START:
            if (frame >= RiseFrame)
                DiveRno = RNO::WAIT;
            break;
        case RNO::WAIT:
            if (frame >= WingFrame && !WingVfx && chest)
            {
                WingVfx = VfxSystem::Instance()->Play(VfxName);
                if (WingVfx)
                    WingVfx->SetTransform(chest->Position(), chest->Rotation(), Vec3::One);
            }
            if (frame >= FlightFrame)
                DiveRno = RNO::MOVE;
            break;
        case RNO::MOVE:
            Unit->Position += Velocity * DeltaTime60;
            if (Character()->MotionFrame() >= LandFrame)
                DiveRno = RNO::END;
            break;
        case RNO::END: break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        DiveRno = RNO::END;
        return PlActMove::OnAttack(mine, other);
    }

    void Final() override
    {
        if (WingVfx)
            WingVfx->Stop();
        WingVfx = nullptr;
        PlActMove::Final();
    }

    RNO DiveRno = RNO::INIT;
    Vec3 Velocity{};
    Ref<UnitBase> TargetUnit;
    Vec3 TargetPos{};
    VfxHandle WingVfx;
    std::string VfxName = "efp_flareride_01";
};

/// Lethal Strike's leap: from the tuned frame it covers the way to the aim, stopping a little short, by frame 65.
class PlActLethalStrikeMove : public PlActMove
{
public:
    enum class RNO
    {
        INIT,
        START,
        LOOP,
        END,
    };

    void Init() override
    {
        PlActMove::Init();
        const Ref<PlayerBase> player = Player();
        adjustParam =
            player->GetSkillAdjustParam<Skill1030AdjustParam>(SkillInfo::LETHAL_STRIKE, player->SelectedSkillLevel);
        const float beyond = adjustParam ? adjustParam->OffsetAttackPosition : 0;
        const lock_on_dive::Aim aim = lock_on_dive::ChooseAim(*player, beyond);
        TargetUnit = aim.Target;
        TargetPos = aim.Position;
        LeapRno = RNO::INIT;
    }

    void Move() override
    {
        PlActMove::Move();
        const float wait = adjustParam ? adjustParam->WaitTimeForMoving : 0;
        switch (LeapRno)
        {
        case RNO::INIT: {
            const Vec3 way = TargetPos - Unit->Position;
            const float frames = std::max(lock_on_dive::LeapEndFrame - wait, 1.0f);
            Velocity = (way - way.Normalized() * lock_on_dive::LeapShortOfAim) / frames;
            LeapRno = RNO::START;
            break;
        }
        case RNO::START:
            if (Character()->MotionFrame() >= wait)
                LeapRno = RNO::LOOP;
            break;
        case RNO::LOOP:
            Unit->Position += Velocity * DeltaTime60;
            if (Character()->IsMotionEnd())
                LeapRno = RNO::END;
            break;
        case RNO::END: EndAction(); break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        LeapRno = RNO::END;
        return PlActMove::OnAttack(mine, other);
    }

    RNO LeapRno = RNO::INIT;
    Vec3 Velocity{};
    Ref<UnitBase> TargetUnit;
    Vec3 TargetPos{};
    Shared<Skill1030AdjustParam> adjustParam;
};

/// Lethal Strike's blow: its strong form from level 3, and its tuned rate on a foe that is down or stunned.
class PlActLethalStrikeAttack : public CharacterActBase
{
public:
    /// The attack of the pool that the blow takes from level 3 on.
    static constexpr size_t StrongPoolEntry = 4;

    void Move() override
    {
        CharacterActBase::Move();
        if (Character()->IsMotionEnd())
            EndAction();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = CharacterActBase::OnAttack(mine, other);
        const Shared<::SkillParam> record = SkillParam();
        const Shared<AttackParam> attack = mine.AttackParam();
        if (record && record->SkillLevel > 2 && attack && attack->AttackParamPool.size() > StrongPoolEntry)
            mine.SetAttackParam(attack->AttackParamPool[StrongPoolEntry]);
        const Ref<PlayerBase> player = Player();
        const auto tuning =
            player->GetSkillAdjustParam<Skill1030AdjustParam>(SkillInfo::LETHAL_STRIKE, player->SelectedSkillLevel);
        const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>();
        if (struck && tuning && (struck->IsInDown || struck->IsStun()))
            player->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, tuning->DamageUpRatio);
        return result;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = CharacterActBase::OnAttackResult(mine, other);
        Player()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, 1);
        return result;
    }

    void Final() override
    {
        CharacterActBase::Final();
        // A blow whose result never came back must not leave the rate raised.
        Player()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, 1);
    }
};

REFLECT(Skill1030AdjustParam, SkillAdjustParam, FIELDS(WaitTimeForMoving, OffsetAttackPosition, DamageUpRatio));
REFLECT(PlActFlareRide, PlActMove);
REFLECT(PlActLethalStrikeMove, PlActMove);
REFLECT(PlActLethalStrikeAttack, CharacterActBase);
