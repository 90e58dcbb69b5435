/*
 * Leaves an arrow effect sticking in the body of a character that was hit. The hit-based
 * StickArrow filters out targets that take no arrows and passes the shooter's pose on. The other
 * one plays the effect, registers it with the target through AddArrow, picks a body part near the
 * arrow's head and embeds the arrow there. The pose is stored as offsets in the joint's frame, so
 * the arrow follows the animation. AddArrow keeps each unit's list within a limit set by graphics
 * level by stopping the oldest arrows.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/joint/JointAttach.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/math/MathExt.h"

// Stuck arrows are only for show, so all their variation comes from the cosmetic random source.
namespace unit_base_arrow
{

constexpr float TailLength = 0.5f;
constexpr size_t CandidateCount = 3;
constexpr float SwallowedRadiusRate = 0.25f;
constexpr float EntryScatter = 20;
constexpr float TiltScatter = 10;
constexpr float LargePartRadius = 0.4f;
constexpr float DepthMin = 0.1f;
constexpr float DepthMaxInLargePart = 0.3f;
constexpr float DepthMaxInSmallPart = 0.5f;
constexpr float DeepCentering = 0.8f;
constexpr float ShallowCentering = 0.2f;

// Indexed by graphics level.
constexpr std::array<size_t, 3> ArrowLimits{0, 3, 5};
// Both tables must have an entry for each graphics level, since AddArrow looks them up with a
// checked index.
constexpr std::array<size_t, 3> BossArrowLimits{0, 5, 10};

/// A ball on a joint in which an arrow can stick.
struct BodyPart
{
    Ref<engine::Node> Joint;
    Vec3 Center{};
    Quat Turn = Quat::Identity;
    float Radius = 0;
};

// Draws the three angles independently, each between -degrees and +degrees, so the combined turn
// can exceed degrees.
Quat Scatter(float degrees)
{
    const auto angle = [degrees] { return engine::Random::Range(-degrees, degrees); };
    return Quat::Euler(Vec3{angle(), angle(), angle()});
}

BodyPart OneOfNearestParts(const CharacterBase& character, const CharacterModelSetup& model, Vec3 arrowPosition)
{
    std::vector<BodyPart> parts;
    for (const auto& row : model.ArrowVfxAttach->GetList())
    {
        const Ref<engine::Node> joint = character.FindTransform(row->JointName);
        if (joint && !character.ContainsIgnoreVfxTransList(joint))
        {
            // The row's offset is given in the joint's frame, so it is turned by the joint's
            // rotation; the offset and radius are both sized by ModelScale.
            const Vec3 center = joint->Position() + joint->Rotation() * (row->Offset * model.ModelScale);
            parts.push_back({joint, center, Quat::Euler(row->Rotation), row->Radius * model.ModelScale});
        }
    }
    if (parts.empty())
    {
        // A part with no joint tells StickArrow to leave the arrow unattached.
        return {};
    }
    // Height is left out of the distance, so a head and a foot on the same vertical line count as
    // equally near.
    std::ranges::stable_sort(parts, {}, [arrowPosition](const BodyPart& part) {
        return Vec3{part.Center.x - arrowPosition.x, 0, part.Center.z - arrowPosition.z}.LengthSquared();
    });
    // With five parts the draw is among the nearest three; with two parts, among both. Range must
    // exclude its upper bound here, or the index could run past the list.
    const int count = static_cast<int>(std::min(parts.size(), CandidateCount));
    return parts.at(static_cast<size_t>(engine::Random::Range(0, count)));
}

// Parts from the model's table are used unless the character is in the Bigchef state, which has a
// single ball at the hip. A BigChefScale of 2 gives a radius of 0.5 and a centre 0.5 above the
// joint. Without a table the torso serves as a part of radius 0.
BodyPart ChooseBodyPart(const CharacterBase& character, Vec3 arrowPosition)
{
    const CharacterModelSetup& model = *character.CharacterModelSetup();
    if (model.ArrowVfxAttach && !character.IsBigchef())
    {
        return OneOfNearestParts(character, model, arrowPosition);
    }
    const Ref<engine::Node> joint = character.IsBigchef() ? character.FindTransform("Hip") : character.FindTorso();
    if (!joint)
    {
        return {};
    }
    const float radius = character.IsBigchef() ? model.BigChefScale * SwallowedRadiusRate : 0;
    return {joint, joint->Position() + Vec3::Up * radius, Quat::Identity, radius};
}

/// How far the arrow is turned from its flight toward the part's centre.
float Centering(bool isDeep, Vec3 entry, float radius)
{
    if (isDeep)
    {
        return engine::Random::Range(DeepCentering, 1.0f);
    }
    // A radius of 0 counts as fully outside, which avoids dividing by zero. The result stays
    // between 0 and 0.4, against 0.8 to 1 for a deep arrow.
    const float outside = radius > 0 ? engine::Clamp01(entry.Length() / radius) : 1;
    return ShallowCentering * (1 - outside) + engine::Random::Range(0.0f, ShallowCentering);
}

// Needs a part with a joint; StickArrow checks this first.
void Embed(const VfxHandle& arrow, const BodyPart& part, Vec3 tail, Quat flight, bool rotToCenter)
{
    // Points from the part's centre toward the arrow's tail, with some scatter so that repeated
    // shots don't line up.
    const Vec3 entry = (Scatter(EntryScatter) * (tail - part.Center)).Normalized();
    const float depthMax = part.Radius > LargePartRadius ? DepthMaxInLargePart : DepthMaxInSmallPart;
    const float depth = engine::Random::Range(DepthMin, depthMax);
    // Deep means that the arrow nearly goes through the part. With radius 0.15 the threshold is
    // 0.2, so a depth of 0.3 is deep; from radius 0.3 upward it is at least 0.5, which no drawn
    // depth exceeds.
    const bool isDeep = entry.Length() > 0 && depth > 2 * part.Radius - DepthMin;
    // With radius 0.5 and depth 0.2 the point lies 0.3 from the centre; a depth greater than the
    // radius puts it on the far side.
    const Vec3 point = part.Center + entry * (part.Radius - depth);

    const Quat toJoint = part.Joint->Rotation().Inverse();
    arrow->SetConstraintTarget(part.Joint);
    arrow->IgnoreParentScale = true;
    arrow->PositionOffset = toJoint * (point - part.Joint->Position());
    if (!rotToCenter)
    {
        arrow->RotationOffset = flight * toJoint;
        return;
    }
    const Quat asFlown = toJoint * flight;
    const Vec3 radial = (part.Joint->Position() + arrow->PositionOffset - part.Center).Normalized();
    const Quat centered = MathExt::LookAtZY(Quat::Identity, radial, MathExt::GetAxisY(asFlown));
    // A deep arrow gets no extra tilt.
    const Quat tilt = isDeep ? Quat::Identity : Scatter(TiltScatter);
    arrow->RotationOffset = engine::Lerp(asFlown, centered, Centering(isDeep, entry, part.Radius)) * tilt * part.Turn;
}
} // namespace unit_base_arrow

// Returns null when the target is not a character, is a player, or has a model that opts out
// through NoCruelExplession.
VfxHandle UnitBase::StickArrow(HitInfo& mine, HitInfo& other, const std::string& vfxName, bool addToList)
{
    const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
    if (!character || character.As<PlayerBase>() || character->CharacterModelSetup()->NoCruelExplession)
    {
        return nullptr;
    }
    return StickArrow(character, mine.Unit->Position, mine.Unit->Rotation, vfxName, addToList, true);
}

VfxHandle UnitBase::StickArrow(Ref<CharacterBase> character, Vec3 pos, Quat rot, const std::string& vfxName,
                               bool addToList, bool rotToCenter)
{
    using namespace unit_base_arrow;
    // The effect has to exist before AddArrow can register it. When AddArrow refuses, it has
    // already stopped the effect, so returning null leaves nothing playing. With addToList false
    // the arrow is in no list and counts toward no limit.
    const VfxHandle arrow = VfxSystem::Instance()->Play(vfxName);
    if (!arrow || (addToList && !character->AddArrow(arrow)))
    {
        return nullptr;
    }
    const Vec3 head = UnitUtil::ToDispPosition(pos);
    const Quat flight = UnitUtil::ToDispRotation(rot, 1);
    if (const BodyPart part = ChooseBodyPart(*character, head); part.Joint)
    {
        Embed(arrow, part, head - MathExt::GetAxisZ(flight) * TailLength, flight, rotToCenter);
    }
    // An arrow for which no body part was found is still returned, just not attached.
    return arrow;
}

bool UnitBase::AddArrow(VfxHandle arrow)
{
    const Ref<CharacterBase> character = Ref<UnitBase>(this).As<CharacterBase>();
    const auto& limits =
        character && character->IsBossSize() ? unit_base_arrow::BossArrowLimits : unit_base_arrow::ArrowLimits;
    const size_t limit = limits.at(static_cast<size_t>(GameMain::GetGraphicsLevel()));
    ArrowList.push_back(arrow);
    // With a limit of 3 and three arrows listed, the fourth pushes out the first. With a limit of
    // 0 the new arrow is itself stopped and removed, and the result is false.
    while (ArrowList.size() > limit)
    {
        ArrowList.front()->Stop();
        ArrowList.erase(ArrowList.begin());
    }
    return limit > 0;
}
