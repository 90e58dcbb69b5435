// The light boss's telegraphs: the marks of its first skill, the strip of its breath, and the shadows and the ring that
// tell who its flash will reach.
#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/enemy/boss/em024/Em024.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/math/MathExt.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"

namespace em024_marks
{
constexpr const char* CircleMark = "efp_attackrange_00";
constexpr const char* StripMark = "efp_squarerange_00";
constexpr const char* Shine = "efp_em024shine_00";
constexpr float MarkSize = 2.1f;
constexpr float MarkStagger = 0.15f; ///< Seconds between two players' marks setting off.
constexpr float CurveStep = 0.04f;   ///< Of the curve, a frame at 60 a second.
constexpr float MarkSunk = -15;      ///< Toward the camera.
constexpr float AimDepth = 15;       ///< How far behind the player, seen from the camera, a mark aims.
constexpr float CurveBulge = 8;
constexpr float CurveTurn = 100; ///< Degrees.
constexpr float CloseEnough = 0.1f;
constexpr float StripLength = 12;
constexpr float StripSunk = 12;
const Vec3 StripScale{3.4285715f, 1, 2.3f};
constexpr float FacingMargin = 0.5f;

Vec3 CameraForward()
{
    // Without a main camera the world's forward axis stands in, so marks can still be placed.
    const auto camera = engine::Camera::Main();
    return camera ? MathExt::GetAxisZ(camera->GetNode()->Rotation()).Normalized() : Vec3::Forward;
}

void MakeBillboard(const VfxHandle& mark, float offset)
{
    // Callers hand over the result of Play unchecked, so an empty handle has to pass quietly.
    if (!mark)
        return;
    mark->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
    mark->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
    mark->BillboardOffset = offset;
}

/// Sets a bool on every child of the effect that has an animator.
void SetChildBools(const VfxHandle& effect, std::initializer_list<std::pair<std::string_view, bool>> values)
{
    if (!effect)
        return;
    for (const Ref<engine::Node>& child : effect->GetNode()->Children())
    {
        if (const auto animator = child->GetComponent<engine::Animator>())
        {
            for (const auto& [name, value] : values)
                animator->SetBool(name, value);
        }
    }
}
} // namespace em024_marks

Em024ShadowControl::Em024ShadowControl(Ref<CharacterBase> boss, Ref<CharacterBase> player)
    : emUnit(std::move(boss)), plUnit(std::move(player))
{
    // Reads the member plUnit because the parameter has been moved from by now. The player must
    // not be null here.
    vfxSkill03PlShadow =
        VfxSystem::Instance()->Play(Em024::Skill03VfxShadowStr, UnitUtil::ToDispPosition(plUnit->Position));
}

void Em024ShadowControl::Move(bool isActive, bool isRed)
{
    if (!plUnit || !vfxSkill03PlShadow)
        return;
    const Ref<engine::Node> shadow = vfxSkill03PlShadow->GetNode();
    shadow->SetPosition(UnitUtil::ToDispPosition(plUnit->Position));
    // Turns the shadow from the player toward the boss. If the boss is gone, the last rotation
    // stays.
    if (emUnit)
        shadow->SetRotation(Quat::FromTo(Vec3::Forward, (emUnit->Position - plUnit->Position).Normalized()));
    em024_marks::SetChildBools(vfxSkill03PlShadow, {{"IsActive", isActive}, {"IsRed", isRed}});
}

void Em024ShadowControl::Final()
{
    if (vfxSkill03PlShadow && vfxSkill03PlShadow->IsBusy)
        vfxSkill03PlShadow->StopForce();
}

// Places a mark that stays put: it joins VfxTargetList but not VfxTargetSp01List, so
// VfxSp01control does not move it. The size scales width and depth, while the height stays 1.
void Em024::SetVfxTarget(Vec3 position, float size)
{
    const VfxHandle mark = VfxSystem::Instance()->Play(em024_marks::CircleMark, UnitUtil::ToDispPosition(position),
                                                       Quat::Identity, {size, 1, size});
    em024_marks::MakeBillboard(mark, em024_marks::MarkSunk);
    VfxTargetList.push_back(mark);
}

void Em024::SetVfxTargetSp1(bool targetting)
{
    const PlayerList& players = GameMain::Instance()->Players;
    for (size_t i = 0; i < players.size(); ++i)
    {
        // The delay grows with the player's index: 0, 0.15 and 0.3 seconds for the first three.
        if (targetting)
            SetTargetSp01(em024_marks::MarkSize, players[i], static_cast<float>(i) * em024_marks::MarkStagger);
        else
            SetVfxTarget(players[i]->Position, em024_marks::MarkSize);
    }
}

void Em024::SetTargetSp01(float size, Ref<PlayerBase> player, float delay)
{
    const VfxHandle mark = VfxSystem::Instance()->Play(em024_marks::CircleMark, UnitUtil::ToDispPosition(Position),
                                                       Quat::Identity, {size, 1, size});
    em024_marks::MakeBillboard(mark, em024_marks::MarkSunk);
    // The mark goes into two lists: this one for counting and stopping it, the next for moving it.
    VfxTargetList.push_back(mark);
    VfxTargetSp01List.emplace_back(mark, std::move(player), delay);
}

// Takes each moving mark through three phases: it waits out its delay, flies a curve from the boss
// to its player, then follows that player. Start and end are read anew on each pass, so the curve
// bends along with both units.
void Em024::VfxSp01control()
{
    using namespace em024_marks;
    float step = Sp01Speed;
    const Vec3 depth = CameraForward() * AimDepth;
    for (size_t i = 0; i < VfxTargetSp01List.size(); ++i)
    {
        VfxTargetSp01& record = VfxTargetSp01List[i];
        if (!record.Vfx || !record.TargetUnit)
            continue;
        const Ref<engine::Node> mark = record.Vfx->GetNode();
        const Vec3 end = UnitUtil::ToDispPosition(record.TargetUnit->Position);
        const Vec3 aim = end + depth;
        if (record.delay > 0)
        {
            record.delay -= DeltaTimeSec();
        }
        else if (record.InitialMove)
        {
            // A frame in hit stop has no time, and the mark waits where it is.
            if (const float frames = DeltaTime60(); frames > 0)
                record.SplineProgress += CurveStep / frames;
            const float t = record.SplineProgress;
            const Vec3 start = UnitUtil::ToDispPosition(Position);
            // Even and odd marks bulge to opposite sides, which keeps neighbours apart. The index
            // is the one in the list, so skipped records do not change a mark's side.
            const float turn = i % 2 == 0 ? CurveTurn : -CurveTurn;
            const Vec3 bend = start + Quat::Euler(0, turn, 0) * (aim - mark->Position()).Normalized() * CurveBulge;
            // A quadratic Bezier curve. At t = 0.5 the start weighs 0.25, the bend 0.5 and the
            // player's position 0.25; at t = 1 only the player's position counts.
            mark->SetPosition(start * ((1 - t) * (1 - t)) + bend * (2 * t * (1 - t)) + end * (t * t));
            if (t >= 1)
                record.InitialMove = false;
            step = CurveStep;
        }
        else if (CanSp01move())
        {
            const Vec3 toAim = aim - mark->Position();
            // Inside this distance the mark rests, which avoids trembling around the aim and
            // normalizing a vector of almost no length.
            if (toAim.Length() > CloseEnough)
                mark->SetPosition(mark->Position() + toAim.Normalized() * step);
        }
    }
}

// Governs only the following phase; delays and curves run on without it. With no active player the
// marks hold still.
bool Em024::CanSp01move() const
{
    const Ref<PlayerBase> active = GameMain::Instance()->ActivePlayer();
    return active && active->IsReady();
}

void Em024::SetVfxTargetSp2()
{
    using namespace em024_marks;
    const Vec3 forward = MathExt::GetAxisZ(Rotation).Normalized();
    // The strip is placed by its centre, so it sits half its length, 6 units, ahead of the boss
    // and reaches from the boss to 12.
    const Vec3 middle = Position + forward * (StripLength / 2);
    const Vec3 view = CameraForward();
    const Vec3 onPlane = UnitUtil::ToGamePlane(middle);
    const VfxHandle strip = VfxSystem::Instance()->Play(
        StripMark, onPlane + view * StripSunk,
        MathExt::LookAtYX(Quat::Identity, view, onPlane - UnitUtil::ToGamePlane(Position)), StripScale);
    // Kept apart from VfxTargetList, so ClearVfxTarget does not touch the strips, though
    // GetVfxTargetNum counts them.
    VfxTargetListSp2.push_back(strip);
}

int Em024::GetVfxTargetNum() const
{
    return static_cast<int>(VfxTargetList.size() + VfxTargetListSp2.size());
}

// Empties the list before stopping anything, so the member already holds no marks while Stop runs.
// The movement records go as well, or VfxSp01control would go on steering marks that are ending.
void Em024::ClearVfxTarget()
{
    for (const VfxHandle& mark : std::exchange(VfxTargetList, {}))
    {
        if (mark)
            mark->Stop();
    }
    VfxTargetSp01List.clear();
}

void Em024::LoadShadowVfx()
{
    vfxSkill03PlShadowCtrlArr.clear();
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        vfxSkill03PlShadowCtrlArr.emplace_back(this, player);
    hasShadows = true;
    vfxSkill03LightField = VfxSystem::Instance()->Play(Skill03VfxLightFieldStr, UnitUtil::ToDispPosition(Position));
    em024_marks::MakeBillboard(vfxSkill03LightField, em024_marks::MarkSunk);
    // The shine may already be running, or may have been dropped by OnBigchef; only the second
    // case needs a new one.
    if (!ShineVfx)
        StartShine();
}

bool Em024::isInside(Ref<UnitBase> unit) const
{
    // A missing unit counts as outside, and one exactly on the ring counts as inside.
    return unit && engine::Distance(unit->Position, Position) <= Skill03RingSize;
}

bool Em024::isFrontSide(Ref<UnitBase> unit) const
{
    if (!unit)
        return false;
    // Keeps only the turn around the vertical axis, so a tilt of the unit does not change what
    // counts as its front.
    const Vec3 facing = Quat::Euler(0, engine::RadToDeg * MathExt::GetEulerY(unit->Rotation), 0) * Vec3::Forward;
    // The facing has length 1, so the product is the distance ahead of the boss. A unit 0.4 ahead
    // does not yet count as in front; one 0.6 ahead does.
    return engine::Dot(unit->Position - Position, facing) > em024_marks::FacingMargin;
}

// During SKILL3 position decides instead of the base result: the flash reaches units inside the
// ring that are not in front of the boss. The base call still runs first for its own effects.
bool Em024::OnAttack(HitInfo& mine, HitInfo& other)
{
    const bool result = EnemyBase::OnAttack(mine, other);
    if (NowSituation != EmSituation::SKILL3)
        return result;
    return isInside(other.Unit) && !isFrontSide(other.Unit);
}

void Em024::MoveShadows()
{
    const bool isFlash = NowSituation == EmSituation::SKILL3;
    if (hasShadows)
    {
        for (Em024ShadowControl& shadow : vfxSkill03PlShadowCtrlArr)
        {
            const Ref<CharacterBase> player = shadow.PlUnit();
            // Uses the same two tests as OnAttack, so a red, active shadow means the flash would
            // reach that player where they stand. Change both together. Move is called for
            // inactive shadows too, which switches them off and keeps them under their players.
            shadow.Move(isInside(player) && isFlash && player && !player->IsDead, !isFrontSide(player));
        }
    }
    if (vfxSkill03LightField)
    {
        vfxSkill03LightField->GetNode()->SetPosition(UnitUtil::ToDispPosition(Position));
        em024_marks::SetChildBools(vfxSkill03LightField, {{"IsActive", isFlash}});
    }
}
