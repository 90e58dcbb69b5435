/*
 * Presents a hit on the unit that took it: flashes, sparks, sound, an effect generator and camera
 * shake. SetHitVfx builds a HitShow for the hit, and its Run picks the flashes by armour and
 * graphics level and then does the steps common to all hits. Flashes and the attack's own effect
 * both go through VfxHitEffAndSE, which plays the effect and decides its position, attachment,
 * rotation and scale. Only the attack's own effect uses the placement settings from the attack
 * data.
 */
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/joint/JointAttach.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/HitSpark.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/QuakeSequence.h"
#include "battle/stage/StageCtrl.h"
#include "core/audio/AudioSystem.h"
#include "core/math/MathExt.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace unit_base_hit_vfx
{

constexpr int ArmorSparks = 10;
// Indexed by the attack's VfxSpark value: 2 gives 5 sparks and 0 gives none.
constexpr std::array SparksBySize{0, 3, 5, 10};
constexpr float SparkRednessMax = 0.9f;
constexpr float BodyOffsetMax = 0.3f;
constexpr const char* PlainFlash = "efp_hit_20";

// Both are indexed by the attack's enumerations; an empty name plays nothing.
constexpr std::array WeaponFlashes{"",           "efp_hit_22", "efp_hit_23", "efp_hit_24",
                                   "efp_hit_25", "efp_hit_26", "efp_hit_27", "efp_hit_50"};
constexpr std::array ElementFlashes{
    "", "efp_skillhit01", "efp_skillhit02", "efp_skillhit03", "efp_skillhit04", "efp_skillhit05", "efp_skillhit06"};

/// Shows and sounds one hit on the unit that took it.
class HitShow
{
public:
    // Dereferences the attack data, so the caller must have checked that it exists. The object
    // keeps only references and is meant to live no longer than the call that builds it.
    HitShow(UnitBase& unit, HitInfo& mine, HitInfo& other)
        : _Unit(unit), _Mine(mine), _Other(other), _Attack(*other.AttackParam())
    {
    }

    void Run() const
    {
        const Ref<CharacterBase> character = _Mine.Unit.As<CharacterBase>();
        // Super armour replaces the normal flashes, at any graphics level. The attack's own
        // effect, sound, generator and shake still follow below.
        if (character && character->CheckFlag(CharacterBase::SUPER_ARMOR))
        {
            ShowArmor(*character);
        }
        else if (_Level == GRAPHICS_LEVEL::HIGH)
        {
            ShowFullHit();
        }
        else
        {
            // Below the high level a single plain flash stands in for the weapon, element, blood
            // and spark effects.
            Play(PlainFlash);
        }
        ShowOwnEffect();
        PlaySound();
        StartGenerator();
        Shake();
    }

private:
    // Passes custom as false, so the flash takes the default placement; the attack's VfxScale
    // applies to it all the same.
    void Play(const std::string& name, bool dir = false) const
    {
        _Unit.VfxHitEffAndSE(name, "", _Mine, _Other, _Attack.VfxScale, dir, false);
    }

    void ShowArmor(const CharacterBase& character) const
    {
        // Armour that is only temporary, or a character flagged to have no armour effect, shows
        // nothing in place of the normal flash.
        if (!character.IsTemporarySuperArmorByTimer() && !character.TemporarySuperArmorFlag &&
            !character.CheckFlag(CharacterBase::NO_SUPER_ARMOR_HIT_EFFECT))
        {
            Play("efp_s_armorhit");
            _Unit.Spark(_Mine, _Other, ArmorSparks);
        }
    }

    void ShowFullHit() const
    {
        if (_Attack.VfxHitBase != AttackParam::VFX_HIT_BASE::NONE)
        {
            const bool isLarge = _Attack.VfxHitBase == AttackParam::VFX_HIT_BASE::BASE_HIT_L;
            // The large flash is also the one laid flat in the arena's plane; the plain one stands
            // upright.
            Play(isLarge ? "efp_hit_21" : PlainFlash, isLarge);
        }
        // The lookup is checked, so an enumeration value beyond the table throws; a new value
        // needs a new entry, in the same order.
        Play(WeaponFlashes.at(static_cast<size_t>(_Attack.VfxHit)));
        // This kind of hit gets a second flash on top of the one from the table.
        if (_Attack.VfxHit == AttackParam::VFX_HIT::BRAVE_NORMAL)
        {
            Play("efp_hit_51");
        }
        Play(ElementFlashes.at(static_cast<size_t>(_Attack.VfxElementHit)));

        const Ref<EnemyBase> enemy = _Mine.Unit.As<EnemyBase>();
        // Only enemies show blood, and those of boss size use a different effect.
        if (enemy && _Attack.VfxHitBlood == AttackParam::VFX_BLOOD::BLOOD)
        {
            Play(enemy->IsBossSize() ? "efp_hit_40" : "efp_hit_30");
        }
        if (const int sparks = SparksBySize.at(static_cast<size_t>(_Attack.VfxSpark)); sparks > 0)
        {
            _Unit.Spark(_Mine, _Other, sparks);
        }
        if (_Mine.IsShiningStageCritical)
        {
            Play("efp_shiningstage_04");
        }
    }

    // Uses the graphics level as an index, so the enumeration must run low, middle, high from 0.
    template <class T>
    T ForLevel(T low, T middle, T high) const
    {
        return std::array{low, middle, high}.at(static_cast<size_t>(_Level));
    }

    void ShowOwnEffect() const
    {
        // At the high level the attack's own effect is always requested; the attack data can
        // switch it off only for the two lower levels.
        if (ForLevel(_Attack.VfxLowGraphicsLevel, _Attack.VfxMiddleGraphicsLevel, true))
        {
            _Unit.VfxHitEffAndSE(_Attack.VfxName, "", _Mine, _Other, _Attack.VfxScale, true, true);
        }
    }

    void PlaySound() const
    {
        if (_Attack.SeName.empty())
        {
            return;
        }
        UnitBase& attacker = *_Other.Unit;
        // While the attacker's count is 0 the sound plays at once. From then on, an attack with a
        // delay queues its sound on the attacker, and each queued sound sets DelaySeTime anew, so
        // one swing through many units doesn't start all the sounds together.
        if (_Attack.SimultaneousHitDelaySe > 0 && attacker.InstantAttackCount >= 1)
        {
            attacker.RequestedSeList.push_back(_Attack.SeName);
            attacker.DelaySeTime = _Attack.SimultaneousHitDelaySe;
        }
        else
        {
            AudioSystem::Instance()->Play(_Attack.SeName);
        }
    }

    void StartGenerator() const
    {
        if (_Attack.VfxGenName.empty())
        {
            return;
        }
        // The generator is tied to the unit that was hit. The low and middle levels use the
        // attack's own settings for how much to draw, the high level FULL.
        VfxGenerator::CreateVfxGenerator(_Attack.VfxGenName, &_Unit, _Attack.VfxGenAttachJoint, _Attack.VfxGenScale,
                                         _Attack.VfxGenDelay, _Attack.VfxGenInterval, _Attack.VfxGenDuration,
                                         _Attack.VfxGenDrawingNum, _Attack.VfxGenCondition,
                                         VfxGenerator::ROTATION_MODE::LOCAL, _Attack.VfxRotationRandom,
                                         ForLevel(_Attack.VfxGenLowGraphicsLevel, _Attack.VfxGenMiddleGraphicsLevel,
                                                  VfxGenerator::LOW_GRAPHICS_TYPE::FULL));
    }

    Vec3 ShakeDirection(QuakeSequence::DIRECTION direction) const
    {
        const UnitBase& attacker = *_Other.Unit;
        switch (direction)
        {
        case QuakeSequence::DIRECTION::FORWARD: return MathExt::GetAxisZ(attacker.Rotation);
        // Vertical speed is removed before normalizing, so an attacker that falls steeply still
        // shakes along its ground direction.
        case QuakeSequence::DIRECTION::VELOCITY: return Vec3{attacker.Velocity.x, 0, attacker.Velocity.z}.Normalized();
        case QuakeSequence::DIRECTION::HORIZONTAL: return Vec3::Right;
        default: return Vec3::Forward;
        }
    }

    void Shake() const
    {
        const Shared<QuakeSequence>& quake = _Attack.Quake;
        const Ref<CameraCtrl> camera = CameraCtrl::Instance();
        // Without a camera, or with a zero or negative amplitude or length, there is nothing to
        // shake.
        if (!camera || !quake || quake->Amplitude <= 0 || quake->Frame <= 0)
        {
            return;
        }
        const float seconds = quake->Frame / GameMain::FPS;
        // A SCALE quake has no direction, so the amplitude goes to the camera as it is.
        if (quake->Direction == QuakeSequence::DIRECTION::SCALE)
        {
            camera->SetLongitudeQuake(quake->Amplitude, seconds, quake->Frequency, quake->DeltaType, quake->Channel);
            return;
        }
        const Vec3 offset = ShakeDirection(quake->Direction) * quake->Amplitude;
        // Only x and z are handed on; any height in the direction is lost.
        camera->SetQuake(offset.x, offset.z, seconds, quake->Frequency, QuakeWork::EASE_TYPE::LINEAR, quake->DeltaType,
                         quake->Channel);
    }

    UnitBase& _Unit;
    HitInfo& _Mine;
    HitInfo& _Other;
    const AttackParam& _Attack;
    // Read once when the object is built, so all parts of one hit use the same level.
    GRAPHICS_LEVEL _Level = GameMain::GetGraphicsLevel();
};

/// Where and how a hit effect sits; only an attack's own effect has settings of its own.
struct Placement
{
    AttackParam::VFX_HIT_DISP_POS DispPos = AttackParam::VFX_HIT_DISP_POS::DEFAULT;
    AttackParam::VFX_HIT_ATTACH Attach = AttackParam::VFX_HIT_ATTACH::NONE;
    AttackParam::VFX_HIT_ROTATE Rotate = AttackParam::VFX_HIT_ROTATE::DEFAULT;
    Vec3 RotationOffset{};
};

/// Faces along the hit: lying in the arena's plane, or standing upright on it.
Quat AlongHit(Vec3 hitNormal, bool liesFlat)
{
    const Vec3 up = StageCtrl::Instance()->AxisY;
    const Vec3 direction = UnitUtil::ToGamePlane(hitNormal);
    return liesFlat ? MathExt::LookAtZY(Quat::Identity, up, direction)
                    : MathExt::LookAtYZ(Quat::Identity, up, direction);
}

// Measures to the joints themselves in all three dimensions, without the offsets of the table's
// rows. On a tie the earlier row wins. A character without a table uses its torso, and the result
// is null when no listed joint is found.
Ref<engine::Node> NearestBodyPart(const CharacterBase& character, Vec3 point)
{
    const Shared<JointAttach> table = character.CharacterModelSetup()->ArrowVfxAttach;
    if (!table)
    {
        return character.FindTorso();
    }
    Ref<engine::Node> nearest;
    for (const auto& row : table->GetList())
    {
        const Ref<engine::Node> joint = character.FindTransform(row->JointName);
        if (joint &&
            (!nearest || engine::Distance(joint->Position(), point) < engine::Distance(nearest->Position(), point)))
        {
            nearest = joint;
        }
    }
    return nearest;
}

void AttachToBodyPart(const VfxHandle& effect, const CharacterBase& character, const UnitBase& attacker)
{
    // The joint is chosen by its distance to the attacker, not to the point of the hit.
    const Ref<engine::Node> joint = NearestBodyPart(character, UnitUtil::ToDispPosition(attacker.Position));
    if (!joint)
    {
        return;
    }
    const Quat toJoint = joint->Rotation().Inverse();
    const Vec3 offset = toJoint * (UnitUtil::ToDispPosition(character.Position) - joint->Position());
    effect->SetConstraintTarget(joint);
    effect->IgnoreParentScale = true;
    // The effect is drawn from the joint toward the character's position, but by 0.3 at most: an
    // offset of length 1 is cut to 0.3, one of 0.2 is kept.
    effect->PositionOffset = engine::MoveTowards(Vec3::Zero, offset, BodyOffsetMax);
    // Taking out the joint's rotation gives the effect the character's facing at the moment of the
    // hit; from then on it turns with the joint.
    effect->RotationOffset = toJoint * UnitUtil::ToDispRotation(character.Rotation, 1);
}

void PlaceOnCharacter(const VfxHandle& effect, const CharacterBase& character, const Placement& placement,
                      const HitInfo& mine, const HitInfo& other)
{
    const Ref<engine::Node> center = character.FindTransform(UnitBase::DEF_CENTER_TRANS);
    // Both attached modes return early, because their position comes from the joint and the
    // display position below doesn't apply.
    if (placement.Attach == AttackParam::VFX_HIT_ATTACH::TRANS)
    {
        effect->SetConstraintTarget(center);
        effect->IgnoreParentScale = true;
        effect->RotationOffset = Quat::AngleAxis(180, Vec3::Up);
        return;
    }
    if (placement.Attach == AttackParam::VFX_HIT_ATTACH::HIT_POS)
    {
        AttachToBodyPart(effect, character, *other.Unit);
        return;
    }
    // On a boss the middle of the body may be far from where the blow landed.
    const bool atHit = placement.DispPos == AttackParam::VFX_HIT_DISP_POS::HIT_POS ||
                       (placement.DispPos == AttackParam::VFX_HIT_DISP_POS::DEFAULT && character.IsBossSize());
    // Away from the hit point, the effect stands at the character's position, raised to the height
    // of the centre joint when there is one.
    Vec3 position = atHit ? mine.Position : character.Position;
    if (!atHit && center)
    {
        position.y = center->Position().y;
    }
    effect->GetNode()->SetPosition(UnitUtil::ToDispPosition(position));
}
} // namespace unit_base_hit_vfx

void UnitBase::SetHitVfx(HitInfo& mine, HitInfo& other)
{
    // A hit without attack data shows nothing, and HitShow relies on this check.
    if (other.AttackParam())
    {
        unit_base_hit_vfx::HitShow(*this, mine, other).Run();
    }
}

// The sound comes first and doesn't depend on the effect, so it is heard even if the effect's name
// is empty or it fails to play.
void UnitBase::VfxHitEffAndSE(const std::string& vfxName, const std::string& seName, HitInfo& mine, HitInfo& other,
                              float scale, bool dir, bool custom)
{
    using namespace unit_base_hit_vfx;
    if (!seName.empty())
    {
        AudioSystem::Instance()->Play(seName);
    }
    // The effect is given the time control of the attacker, not of the unit that was hit.
    const VfxHandle effect =
        vfxName.empty() ? nullptr : VfxSystem::Instance()->Play(vfxName, GetNode(), other.Unit->DeltaTimeCtrl);
    if (!effect)
    {
        return;
    }
    Placement placement;
    // Other effects keep the defaults of Placement, so the attack's settings can't move or turn
    // the shared flashes.
    if (const Shared<AttackParam>& attack = other.AttackParam(); custom && attack)
    {
        placement = {attack->VfxHitDispPos, attack->VfxHitAttach, attack->VfxHitRotate, attack->VfxHitRotationOffset};
    }

    const Ref<engine::Node> node = effect->GetNode();
    const Ref<CharacterBase> character = mine.Unit.As<CharacterBase>();
    if (character)
    {
        PlaceOnCharacter(effect, *character, placement, mine, other);
    }
    else
    {
        // A unit that isn't a character has no joints to look up, so the hit point is used.
        node->SetPosition(UnitUtil::ToDispPosition(mine.Position));
    }
    // The rotation setting also counts only on characters; for other units the effect is turned
    // along the hit.
    switch (character ? placement.Rotate : AttackParam::VFX_HIT_ROTATE::DEFAULT)
    {
    case AttackParam::VFX_HIT_ROTATE::DEFAULT: node->SetRotation(AlongHit(mine.HitNormal, dir)); break;
    case AttackParam::VFX_HIT_ROTATE::ATTACH_ROTATE_Y: node->SetRotation(GetNode()->Rotation()); break;
    case AttackParam::VFX_HIT_ROTATE::FACE_FRONT:
        effect->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::FACE_FRONT);
        break;
    }
    // Multiplied on the right, so the offset turns the effect about its own axes after the
    // rotation chosen above.
    node->SetRotation(node->Rotation() * Quat::Euler(placement.RotationOffset));
    node->SetLocalScale(Vec3::One * scale);
}

void UnitBase::Spark(HitInfo& mine, HitInfo& other, int num)
{
    const Shared<engine::Template> spark = GameMain::Instance()->CommonParam->Spark;
    if (!spark)
    {
        return;
    }
    const Ref<engine::Node> node = engine::Instantiate(spark, nullptr);
    // Drawn once for the whole burst, so all its renderers share one colour.
    const float redness = engine::Random::Range(0.0f, unit_base_hit_vfx::SparkRednessMax);
    for (const Ref<engine::Renderer>& renderer : node->GetComponentsInChildren<engine::Renderer>())
    {
        if (const Shared<engine::Material> material = renderer->GetMaterial())
        {
            const float alpha = material->GetColor("_TintColor").a;
            // Blue fades twice as fast as green: redness 0.25 gives green 0.75 and blue 0.5, and
            // from 0.5 on blue stays at 0. The max keeps it from going negative at higher values.
            // The material's own alpha is kept.
            material->SetColor("_TintColor", {alpha, 1 - redness, std::max(1 - 2 * redness, 0.0f), alpha});
        }
    }
    node->SetPosition(UnitUtil::ToDispPosition(mine.Position));
    // The spark template must carry a HitSpark component, on itself or on a child, since the
    // result is used without a check.
    node->GetComponentInChildren<HitSpark>()->Init(mine, other, num);
}
