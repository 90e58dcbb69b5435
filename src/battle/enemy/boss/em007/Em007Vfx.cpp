// What the knight wears to show its element, anger and thunder, the sparks of its guard, and the marks it lays before
// its specials.
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/StickArrowWallCtrl.h"
#include "battle/enemy/boss/em007/Em007.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/arrow/ShlArrow.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

namespace em007_vfx
{
constexpr float SquareWidth = 3.4285715f;
constexpr float SquareAhead = 8;
constexpr float SquareSink = 12;
constexpr float ArrowBillboardOffset = -15;
const Vec3 ShieldLaunch{0.105f, 0, 4.332f};

// Falls back to the world's forward axis when there is no main camera, so the marks can still be
// placed.
Vec3 CameraAxis()
{
    const auto camera = engine::Camera::Main();
    return camera ? camera->GetNode()->Rotation() * Vec3::Forward : Vec3::Forward;
}
} // namespace em007_vfx

// Starts the effect at the joint's present pose, then ties it to the joint so that it follows. The
// result is null when the joint or the effect is missing, so callers test it before setting
// anything on it.
VfxHandle Em007::PlayAttached(const std::string& name, const std::string& joint, Vec3 scale) const
{
    const Ref<engine::Node> node = FindTransform(joint);
    if (!node)
        return nullptr;
    const VfxHandle effect =
        VfxSystem::Instance()->Play(name, node->Position(), node->Rotation(), scale, DeltaTimeCtrl);
    if (effect)
        effect->SetConstraintTarget(node);
    return effect;
}

// Drops the old effect before any early return, so a call also serves to remove an effect that no
// longer applies.
void Em007::createHeadVfx()
{
    if (headVfx)
        DropVfx(headVfx);
    if (IsBigchef())
        return;
    std::string name;
    float scaleOffset = 1;
    bool ignoreParentScale = false;
    if (Element() == ElementID::ELEMENT::LIGHT)
    {
        if (ThunderPoint == 0)
            return;
        name = lightheadVfxName;
        // The larger size begins at 201 points, where level 3 starts.
        scaleOffset = ThunderPoint <= 200 ? 1.0f : 1.5f;
    }
    else if (Element() == ElementID::ELEMENT::DARK)
    {
        // Anger is read only at this moment, so the effect must be created again to show a change
        // of it.
        name = IsAnger ? darkheadVfxNameAnger : darkheadVfxName;
        ignoreParentScale = true;
    }
    // Elements other than light and dark have set no name and wear nothing on the head.
    if (name.empty())
        return;
    headVfx = PlayAttached(name, "Head", Vec3::One);
    if (headVfx)
    {
        headVfx->IgnoreParentScale = ignoreParentScale;
        headVfx->ScaleOffset = Vec3::One * scaleOffset;
    }
}

void Em007::createShieldEyeVfx()
{
    if (shieldEyeVfx)
        DropVfx(shieldEyeVfx);
    if (IsBigchef())
        return;
    // The last case is a temporary, so the whole expression yields a new string; binding it to the
    // const reference keeps it alive to the end of the method.
    const std::string& name = Element() == ElementID::ELEMENT::LIGHT  ? lightshieldEyeVfxName
                              : Element() == ElementID::ELEMENT::DARK ? darkshieldEyeVfxName
                                                                      : std::string{};
    if (name.empty())
        return;
    const float scale = CharacterModelSetup()->ModelScale;
    shieldEyeVfx = PlayAttached(name, "L_Weapon", {scale, scale, scale});
}

void Em007::createSwordVfx()
{
    if (swordVfx)
        DropVfx(swordVfx);
    if (IsBigchef())
        return;
    const std::string& name = Element() == ElementID::ELEMENT::LIGHT  ? lightswordVfxName
                              : Element() == ElementID::ELEMENT::DARK ? darkswordVfxName
                                                                      : std::string{};
    if (name.empty())
        return;
    swordVfx = PlayAttached(name, "R_Weapon", Vec3::One);
    if (swordVfx)
        swordVfx->IgnoreParentScale = true;
}

void Em007::createSwordThundervfx()
{
    if (SwordThunderVfx)
        DropVfx(SwordThunderVfx);
    // 101 is the first point of level 2, so levels 0 and 1 show no thunder on the sword.
    if (IsBigchef() || Element() != ElementID::ELEMENT::LIGHT || ThunderPoint < 101)
        return;
    SwordThunderVfx = PlayAttached(lightswordthunderVfxName, "R_Weapon", Vec3::One);
    // Level 2 shows at 0.8 of full size and level 3 at full size.
    if (SwordThunderVfx)
        SwordThunderVfx->ScaleOffset = Vec3::One * (ThunderPoint <= 200 ? 0.8f : 1.0f);
}

void Em007::createShieldThundervfx()
{
    if (ShieldThunderVfx)
        DropVfx(ShieldThunderVfx);
    if (IsBigchef() || Element() != ElementID::ELEMENT::LIGHT || ThunderPoint < 101)
        return;
    ShieldThunderVfx = PlayAttached(lightshieldthunderVfxName, "L_Weapon", Vec3::One);
    if (ShieldThunderVfx)
        ShieldThunderVfx->ScaleOffset = Vec3::One * (ThunderPoint <= 200 ? 0.9f : 1.0f);
}

// Appears at level 3 alone, which begins at 201 points.
void Em007::createBodyThundervfx()
{
    if (BodyThunderVfx)
        DropVfx(BodyThunderVfx);
    if (IsBigchef() || Element() != ElementID::ELEMENT::LIGHT || ThunderPoint < 201)
        return;
    BodyThunderVfx = PlayAttached(lightbodythunderVfxName, "Trans", Vec3::One);
}

// Showing does not restart an effect that is already there, and the creation still applies its own
// tests, so nothing appears below level 2. Hiding drops it at once.
void Em007::DispShieldVfx(bool disp)
{
    if (disp)
    {
        if (!ShieldThunderVfx)
            createShieldThundervfx();
    }
    else if (ShieldThunderVfx)
    {
        DropVfxAtOnce(ShieldThunderVfx);
    }
}

// Each creator replaces its own effect, so calling this again refreshes the set without doubling
// it.
void Em007::CreateAllVfx()
{
    createHeadVfx();
    createShieldEyeVfx();
    createSwordVfx();
    createSwordThundervfx();
    createShieldThundervfx();
    createBodyThundervfx();
}

void Em007::StopVfx()
{
    // The loop goes over the addresses, so DropVfx gets the members themselves and not copies of
    // the handles.
    for (VfxHandle* effect : {&swordVfx, &shieldEyeVfx, &headVfx, &BodyThunderVfx, &SwordThunderVfx, &ShieldThunderVfx})
    {
        if (*effect)
            DropVfx(*effect);
    }
}

// Under the light rules the strip grows with the thunder: 2.5 at levels 0 and 1, 3.5 at level 2
// and 4.5 at level 3.
void Em007::SetVfxTargetSp1()
{
    float length = 2.5f;
    if (IsLightRules())
        length = ThunderLevel() == 3 ? 4.5f : ThunderLevel() == 2 ? 3.5f : length;
    const Vec3 camera = em007_vfx::CameraAxis();
    const Vec3 forward = MathExt::GetAxisZ(Rotation).Normalized();
    const Vec3 centre = Position + forward * em007_vfx::SquareAhead;
    // The centre is first brought onto the game plane and then pushed along the camera's view
    // axis, so the strip lies deeper in the view than the plane.
    const Vec3 place = UnitUtil::ToGamePlane(centre) + camera * em007_vfx::SquareSink;
    const Quat rotation =
        MathExt::LookAtYX(Quat::Identity, camera, UnitUtil::ToGamePlane(centre) - UnitUtil::ToGamePlane(Position));
    if (const VfxHandle strip =
            VfxSystem::Instance()->Play("efp_squarerange_00", place, rotation, {em007_vfx::SquareWidth, 1, length}))
        VfxTargetList.push_back(strip);
}

void Em007::SetVfxTargetSp2()
{
    const VfxHandle arrow = VfxSystem::Instance()->Play("efp_flyingarrow_00");
    if (!arrow)
        return;
    // Only the direction of the launch counts here: 0.105 sideways to 4.332 ahead turns the mark
    // about 1.4 degrees away from the knight's facing.
    const Quat turn = Quat::FromTo(Vec3::Forward, em007_vfx::ShieldLaunch);
    const Vec3 ahead = Position + turn * MathExt::GetAxisZ(Rotation);
    arrow->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
    arrow->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
    arrow->BillboardOffset = em007_vfx::ArrowBillboardOffset;
    // Negated because the effect's up axis has to point against the flight, measured between two
    // points on the game plane.
    const Vec3 up = -(UnitUtil::ToGamePlane(ahead) - UnitUtil::ToGamePlane(Position));
    arrow->GetNode()->SetPosition(UnitUtil::ToDispPosition(Position));
    arrow->GetNode()->SetRotation(MathExt::LookAtYZ(Quat::Identity, em007_vfx::CameraAxis(), up));
    VfxTargetList.push_back(arrow);
}

void Em007::SetVfxTargetSp3(float size)
{
    VfxTarget.InitCircle(this, Rotation * Vec3::Forward, true, true);
    VfxTarget.SetRange(size, 0);
}

// Ends the marks of all three specials: the circle by a range of 0, the strips and arrows through
// the list. The list is emptied before the marks are stopped, so a second call finds none of them.
void Em007::ClearVfxTarget()
{
    VfxTarget.SetRange(0, 0);
    for (VfxHandle& mark : std::exchange(VfxTargetList, {}))
    {
        if (mark)
            mark->Stop();
    }
}

// Acts only on arrows that pass the stick test; other attackers leave no trace here.
void Em007::SpawnFallingArrowVFX(HitInfo& attacker, HitInfo& mine)
{
    const Ref<ShlArrow> arrow = attacker.Unit.As<ShlArrow>();
    if (!arrow || !StickArrowWallCtrl::CheckSthickArrow(arrow, attacker.AttackParam()))
        return;
    StickArrowWallCtrl::Instance()->StickArrowCommon(arrow, attacker.Position, mine.HitNormal);
    // Set after the arrow has been stuck here, and with an or, so that its other flags survive.
    arrow->ShlFlag |= ShlBase::NO_STICK_ARROW;
}
