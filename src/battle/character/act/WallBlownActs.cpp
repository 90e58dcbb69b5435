/*
 * Takes a struck character through the flight to a wall, the crash and the rebound, with a
 * separate act that rolls until the speed has dropped. The two flight acts share the namespace's
 * helpers, which start the trail, set the hit delay, turn the flying body into a hit on others and
 * judge each contact with a wall. A steep contact sets the state machine's parameter ToWallDamage,
 * which the start act clears on entry. The crash act stores the wall's normal in Init and launches
 * the rebound along it later, when the motion has got far enough.
 */
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/act/ReactionActs.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCommonParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "battle/presentation/effect/VfxObject.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

namespace wall_blown_acts
{
constexpr float ProbeRadius = 0.2f;

// A boss gets the trail at full size, others at half. The start act passes a short duration and
// drops the result; the loop passes -1 and has to keep the generator, because it ends the trail
// itself in Final.
Ref<VfxGenerator> StartTrail(Ref<CharacterBase> character, float delay, float duration)
{
    constexpr float Interval = 2;
    constexpr int Unlimited = -1;
    return VfxGenerator::CreateVfxGenerator("efp_dbuttobi_00", character, "", character->IsBossSize() ? 1.0f : 0.5f,
                                            delay, Interval, duration, Unlimited, VfxGenerator::CONDITION::KEEP,
                                            VfxGenerator::ROTATION_MODE::LOCAL, Vec3::Zero,
                                            VfxGenerator::GetVfxGeneratorLowGraphycsType());
}

// The ratios come from the shared damage parameters, so both flight acts get the same range
// whatever attack struck the blow.
void SetWallHitDelay(CharacterBase& character)
{
    const auto& ratio = GameMain::Instance()->CommonParam->DamageCommonParam->SpeedRatio.WallBlown;
    character.SetHitDelay(ratio.RatioMin, ratio.RatioMax, true, character.DamageCtrl->Timeout);
}

/// Makes the hit that of whoever struck the blow, with the attack of the act's second motion; false if it is to miss.
bool PrepareHit(const CharacterActBase& act, HitInfo& mine, const HitInfo& other)
{
    // Only a striker that is a character takes over the hit; otherwise the hit keeps the unit it
    // came with.
    if (const Ref<UnitBase> striker = act.Character()->BlowUnit; striker.As<CharacterBase>())
        mine.Unit = striker;
    // Only the first entry of the sequence counts. If the sequence is missing or empty, or that
    // entry has no attack, the hit keeps the attack it already had.
    const Shared<CollisionSequence>& sequence = act.ActParam->Motion1.CollisionSequence;
    if (sequence && !sequence->List.empty() && sequence->List.front()->AttackParam)
        mine.SetAttackParam(sequence->List.front()->AttackParam);
    // Units that are being blown away themselves are missed. The changes to the hit above have
    // been made by then, even when the answer is false.
    return other.Unit->ActionType() != ActionParam::ACTION_TYPE::BLOWN;
}

/// A steep contact is a crash; after a shallow one the flight goes on along the wall.
bool MeetWall(const CharacterActBase& act, const BgHitInfo& wall)
{
    // With both vectors at length 1 this is the sine of the angle between the flight and the
    // wall's surface: 1 for head-on, 0 for a flight along the wall. With a crash angle of 30
    // degrees the limit is 0.5, so a contact at 40 degrees (0.64) crashes and one at 20 degrees
    // (0.34) goes on.
    const float steepness = engine::Dot(wall.HitNormal.Normalized(), -act.Unit->Velocity.Normalized());
    const float crashAngle = PlayerBase::PlayerAdjustParam()->WallBlownHitAngle;
    // NotBlownAlongWall turns even the shallowest contact into a crash.
    if (steepness > std::sin(crashAngle * engine::DegToRad) || act.Unit->DamageCtrl->NotBlownAlongWall)
        act.Fsm->SetParameter("ToWallDamage", true);
    else
        AudioSystem::Instance()->Play("collide_wall_11");
    return true;
}

/// The place on the display where a wall lies within this reach of the unit.
std::optional<Vec3> ProbeWall(const UnitBase& unit, const Vec3& reach)
{
    BgHitInfo wall;
    // The test runs in battle coordinates; only the point found is converted, since effects are
    // placed on the display.
    if (!BgCollision::Instance()->IsHit(unit.Position, unit.Position + reach, ProbeRadius, wall))
        return std::nullopt;
    return UnitUtil::ToDispPosition(wall.HitEdgePos);
}

// The place must already be in display coordinates, because it goes to the effect's node
// unchanged. An effect without a node is left where it started.
void PlayAt(CharacterBase& character, const std::string& effect, const Vec3& place)
{
    const Ref<engine::Node> node = character.PlayVfx(effect)->GetNode();
    if (!node)
        return;
    node->SetPosition(place);
    node->SetRotation(character.Rotation);
}
} // namespace wall_blown_acts

/// The start of a flight that only a wall stops.
class ActWallBlownStart : public ActBlown
{
public:
    void Init() override
    {
        ActBlown::Init();
        // Clears what an earlier crash may have left set, which could otherwise end this flight
        // before it meets a wall. The loop does not clear it again, so a crash met during the
        // start is not wiped out there.
        Fsm->SetParameter("ToWallDamage", false);
        wall_blown_acts::StartTrail(Character(), TrailDelay, TrailFrames);
        wall_blown_acts::SetWallHitDelay(*Character());
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // PrepareHit has to come first: it rewrites the hit that the base act then handles, and
        // its false keeps the base act from being asked at all.
        return wall_blown_acts::PrepareHit(*this, mine, other) && ActBlown::OnAttack(mine, other);
    }
    bool OnScrPush(const BgHitInfo& wall) override { return wall_blown_acts::MeetWall(*this, wall); }

private:
    static constexpr float TrailDelay = 2;
    static constexpr float TrailFrames = 3;
};
REFLECT(ActWallBlownStart, ActBlown);

/// The flight to the wall, which strikes sparks from any wall that it runs along.
class ActWallBlownLoop : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        VfxGen = wall_blown_acts::StartTrail(Character(), 0, UntilKilled);
        SparkCheckTimer = 0;
        wall_blown_acts::SetWallHitDelay(*Character());
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The timer starts at 0, so the first frame in which time passes probes at once. After
        // that it is set to 10 and has to fall below 0: at one unit a frame, the next probe comes
        // on the eleventh frame. While time stands still, nothing is probed.
        if ((SparkCheckTimer -= DeltaTime60) >= 0)
            return;
        SparkCheckTimer = SparkInterval;
        // The cross product with Up is level and at right angles to the flight, so it points to
        // one side, and its negative to the other. Between two close walls both sides can spark in
        // the same check.
        const Vec3 side = engine::Cross(Unit->Velocity, Vec3::Up).Normalized() * SparkReach;
        for (const Vec3& reach : {side, -side})
        {
            if (const std::optional<Vec3> place = wall_blown_acts::ProbeWall(*Unit, reach))
                wall_blown_acts::PlayAt(*Character(), "efp_spark_00", *place);
        }
    }

    void Final() override
    {
        CharacterActBase::Final();
        // Emptying the field along with the kill means that a second Final finds nothing left to
        // kill.
        if (const Ref<VfxGenerator> trail = std::exchange(VfxGen, nullptr))
            trail->Kill();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        return wall_blown_acts::PrepareHit(*this, mine, other) && CharacterActBase::OnAttack(mine, other);
    }
    bool OnScrPush(const BgHitInfo& wall) override { return wall_blown_acts::MeetWall(*this, wall); }

private:
    static constexpr float UntilKilled = -1;
    static constexpr float SparkInterval = 10;
    static constexpr float SparkReach = 1.5f;

    Ref<VfxGenerator> VfxGen;
    float SparkCheckTimer = 0;
};
REFLECT(ActWallBlownLoop, CharacterActBase);

/// Rolls on until its speed is below `float0`.
class ActWallBlownRolling : public ActBlownBase
{
public:
    void Move() override
    {
        ActBlownBase::Move();
        // The full length counts, so vertical speed also keeps the roll going.
        if (Unit->Velocity.Length() < ActParam->float0)
            EndAction();
    }
};
REFLECT(ActWallBlownRolling, ActBlownBase);

/// Crashes into a wall, sticks to it until the motion's frame `float0`, and rebounds.
class ActWallDamage : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        _IsStuck = true;
        // Copied now because the rebound needs it many frames later, when the character's own
        // value may have changed.
        ScrNormal = Character()->ScrNormal;
        CameraRequest = false;
        // The random share varies the length of the stop: a RandomRate of 1 gives 30 + 5 * 1 = 35
        // frames at a tenth of the speed.
        Unit->DeltaTimeCtrl->SetSpeed(HitStopRate, HitStopFrames + HitStopSpread * Unit->RandomRate, true);
        // Searches behind the character, against its facing. If no wall lies within reach, there
        // is no impact effect and no camera request either.
        if (const std::optional<Vec3> place = wall_blown_acts::ProbeWall(*Unit, Character()->Forward() * -WallReach))
            ShowImpact(*place);
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The flag lets the rebound start just once; without it, the velocity would be set anew in
        // each later frame and friction could never slow the character.
        if (_IsStuck && Character()->MotionFrame() >= ActParam->float0)
        {
            _IsStuck = false;
            Unit->Velocity = ScrNormal * ActParam->ActionPhysicsParam.SpeedXZ.Value;
            Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value;
        }
        const Shared<CameraSequence>& shot = CameraCtrl::Instance()->CameraSequence;
        // The order of the tests matters: the request is used up only while the FocusSmash shot is
        // running. Until then it waits, and afterwards it cannot fire again.
        if (shot && shot->CameraFsmState == "FocusSmash" && std::exchange(CameraRequest, false))
            ZoomInIfAlone();
    }

private:
    static constexpr float HitStopRate = 0.1f;
    static constexpr float HitStopFrames = 30;
    static constexpr float HitStopSpread = 5;
    static constexpr float WallReach = 2;
    static constexpr int FinishingSmash = 3;

    void ShowImpact(const Vec3& place)
    {
        wall_blown_acts::PlayAt(*Character(), "efp_wallrefrect_00", place);
        if (Character()->SmashHitCount == FinishingSmash)
            wall_blown_acts::PlayAt(*Character(), "efp_smashwallimpact_00", place);
        // The zoom is wanted only for a plain flick attack; Move carries it out when the right
        // shot is running.
        CameraRequest = PlayerBase::IsPlainFlickAttack(GameMain::Instance()->CurrentSkillId);
    }

    /// Closes in to the scale `float2`, unless another victim lies farther off than `float1`.
    void ZoomInIfAlone() const
    {
        const auto isFarOff = [this](Ref<UnitBase> victim) {
            return victim && Unit->GetDistance(victim) > ActParam->float1;
        };
        // With a `float1` of 5, a victim 6 away prevents the zoom and one exactly 5 away does not.
        // Empty references are passed over, and an empty list lets the zoom go ahead.
        if (std::ranges::any_of(GameMain::Instance()->AttackedUnits, isFarOff))
            return;
        const auto shot = New<CameraSequence>();
        shot->CameraFsmState = "FocusAttacked";
        shot->Scale = ActParam->float2;
        shot->Priority = CameraSequence::CAMERA_PRIORITY::SMASH;
        shot->PriorityFrame = -1;
        CameraCtrl::Instance()->SetCamera(shot, Unit);
    }

    Vec3 ScrNormal{};
    bool CameraRequest = false;
    bool _IsStuck = false;
};
REFLECT(ActWallDamage, CharacterActBase);
