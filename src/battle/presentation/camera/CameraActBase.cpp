/*
 * Gives the camera acts a common life cycle and shared ways to pick and frame things. Init keeps
 * the request that started the act, and each Move checks the stop frame and then calls
 * CalcCameraPos, where a derived act hands units or points to a Frame method, which passes them to
 * the controller. Request and Source read the controller afresh at each call, so they follow a
 * later request, while the CameraSequence member stays as Init set it. The controller must hold a
 * request before an act starts, since Request dereferences it.
 */
#include "battle/presentation/camera/CameraActBase.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSetup.h"
#include "core/fsm/Fsm.h"
#include "engine/animation/AnimatorController.h"

namespace camera_act_base
{
/// Below a request's priority, so that a new request wins over the stop.
constexpr int StopShiftPriority = -1;
// The corners take four of these, which leaves room for six boss bounds.
constexpr size_t MaxStagePoints = 10;
} // namespace camera_act_base

void CameraActBase::Init()
{
    ActionBase::Init();
    const auto camera = CameraCtrl();
    Frame = 0;
    nowstateName = Fsm->CurrentState().Name;
    IsActive = true;
    camera->IsActionEnd = false;
    CameraSequence = camera->CameraSequence;
    // Without ResetScale the camera's current scale carries over from the act before.
    if (Request().ResetScale)
        camera->CurrentScale = Request().Scale;
}

void CameraActBase::Move()
{
    // A StopFrame of 0 or less lets the act run until another state replaces it. With 30, the
    // shift to FocusNone is asked for once Frame reaches 30, and CalcCameraPos still runs in that
    // same Move.
    if (Request().StopFrame > 0)
    {
        Frame += DeltaTime60;
        if (Frame >= Request().StopFrame)
            Fsm->ShiftState("FocusNone", camera_act_base::StopShiftPriority);
    }
    CalcCameraPos();
}

void CameraActBase::Final()
{
    IsActive = false;
    CameraSequence = nullptr;
}

Ref<CameraCtrl> CameraActBase::CameraCtrl() const
{
    return Unit.As<::CameraCtrl>();
}

void CameraActBase::SetActionEnd() const
{
    CameraCtrl()->IsActionEnd = true;
}

bool CameraActBase::CheckTargetShl(Ref<UnitBase> unit, ShellFilter filter) const
{
    const auto shell = unit.As<ShlBase>();
    if (!shell || (filter.LivingOnly && shell->IsDead))
        return false;
    // A missing list admits every shell that got this far, whoever fired it. A list that is
    // present but empty admits none, unless AnyIfUnlisted is set.
    const auto& listed = Request().TargetShlSetup;
    if (!listed || (listed->empty() && filter.AnyIfUnlisted))
        return true;
    if (std::ranges::count(*listed, shell->ShlSetup()) == 0)
        return false;
    if (!filter.OwnOnly)
        return true;

    // When the source is itself a shell, its parent counts as the owner, so the other shells of
    // the same parent pass too. The test for an owner keeps a missing source from matching a shell
    // that has no parent.
    const auto sourceShell = Source().As<ShlBase>();
    const Ref<UnitBase> owner = sourceShell ? sourceShell->ParentUnit : Source();
    return owner && owner == shell->ParentUnit;
}

const CameraSequence& CameraActBase::Request() const
{
    return *CameraCtrl()->CameraSequence;
}

Ref<UnitBase> CameraActBase::Source() const
{
    return CameraCtrl()->CameraSrcUnit;
}

Ref<CharacterBase> CameraActBase::WantedCharacter() const
{
    return Request().TargetActiveChara ? CameraCtrl()->GetActiveCharacter() : nullptr;
}

std::optional<Vec3> CameraActBase::SourceJointPosition() const
{
    return JointPosition(Source(), Request().TargetJoint);
}

// The sides are ShellSide bits added together: 1 + 4 = 5 gathers the player and NPC lines and
// skips the enemy ones. The result is a new list, so TargetShells can erase from it without
// touching the unit manager's.
UnitList CameraActBase::ShellsOf(int sides)
{
    using enum UnitManager::MOVE_LINE;
    UnitList shells;
    const auto collect = [&](ShellSide side, std::initializer_list<UnitManager::MOVE_LINE> lines) {
        if ((sides & side) == 0)
            return;
        for (const auto line : lines)
        {
            const UnitList& units = UnitManager::Instance()->UnitsOf(line);
            shells.insert(shells.end(), units.begin(), units.end());
        }
    };
    collect(PlayerShells, {PLAYER_SHELL, PLAYER_SHELL_SUB, PLAYER_SHELL_SUB2});
    collect(EnemyShells, {ENEMY_SHELL, ENEMY_SHELL_SUB, ENEMY_SHELL_SUB2});
    collect(NpcShells, {NPC_SHELL, NPC_SHELL_SUB, NPC_SHELL_SUB2});
    return shells;
}

UnitList CameraActBase::TargetShells(int sides, ShellFilter filter) const
{
    UnitList shells = ShellsOf(sides);
    std::erase_if(shells, [&](const Ref<UnitBase>& shell) { return !CheckTargetShl(shell, filter); });
    return shells;
}

UnitList CameraActBase::ListedOwnShells(int sides) const
{
    // CheckTargetShl lets every shell pass when the list is missing, so that case has to be caught
    // here. An empty list needs no such care, as the default filter already rejects it.
    return Request().TargetShlSetup ? TargetShells(sides, {}) : UnitList{};
}

void CameraActBase::FrameUnits(const UnitList& units) const
{
    CameraCtrl()->SetCameraPos(units, CameraCtrl()->CameraTargetOfs);
}

void CameraActBase::FrameUnitsIfAny(const UnitList& units) const
{
    // One unit that exists is enough to pass on the whole list, including its empty references.
    if (std::ranges::any_of(units, [](const Ref<UnitBase>& unit) { return static_cast<bool>(unit); }))
        FrameUnits(units);
}

void CameraActBase::FramePoints(const std::vector<Vec3>& points) const
{
    if (!points.empty())
        CameraCtrl()->SetCameraPos(points, CameraCtrl()->CameraTargetOfs);
}

void CameraActBase::FrameWithCaster(UnitList units) const
{
    // The joint is looked up only if the request wants the active character. Once it is found, the
    // units join it as plain points, because a list holds either units or points.
    const auto joint = Request().TargetActiveChara ? SourceJointPosition() : std::nullopt;
    if (joint)
    {
        std::vector<Vec3> points{*joint};
        for (const auto& unit : units)
            points.push_back(unit->Position);
        FramePoints(points);
        return;
    }
    // The character stands in only when no joint was named; a joint that was named but not found
    // adds nobody.
    if (Request().TargetJoint.empty())
        Add(units, WantedCharacter());
    FrameUnits(units);
}

void CameraActBase::FocusStage() const
{
    std::vector<Vec3> points = StageCorners();
    for (const auto& enemy : GameMain::Instance()->Enemies())
    {
        if (!IsBossSize(enemy))
            continue;
        for (const auto& extra : enemy->BoundingTransList)
        {
            // Takes the middle of the upper z edge of the bounds: a centre at z 5 with a depth of
            // 4 gives a point at z 7. Bounds beyond the limit are skipped.
            if (points.size() < camera_act_base::MaxStagePoints)
                points.push_back(extra.Bounds.Center + Vec3{0, 0, extra.Bounds.Size.z / 2});
        }
    }
    FramePoints(points);
}

std::vector<Vec3> CameraActBase::StageCorners() const
{
    return Corners(CameraCtrl()->StageBorderMin, CameraCtrl()->StageBorderMax);
}

std::vector<Vec3> CameraActBase::Corners(Vec3 min, Vec3 max)
{
    // Goes round the rectangle at height 0, whatever height the two inputs have.
    return {{min.x, 0, min.z}, {max.x, 0, min.z}, {max.x, 0, max.z}, {min.x, 0, max.z}};
}

std::optional<Vec3> CameraActBase::JointPosition(Ref<UnitBase> unit, const std::string& joint)
{
    const auto node = unit && !joint.empty() ? unit->FindTransform(joint) : nullptr;
    if (!node)
        return std::nullopt;
    // The node stands in displayed space. Converting it lets FrameWithCaster put the joint in one
    // list with unit positions.
    return UnitUtil::FromDispPosition(node->Position());
}

bool CameraActBase::IsBossSize(Ref<UnitBase> unit)
{
    const auto character = unit.As<CharacterBase>();
    return character && character->IsBossSize();
}

void CameraActBase::Add(UnitList& list, Ref<UnitBase> unit)
{
    if (unit && std::ranges::find(list, unit) == list.end())
        list.push_back(unit);
}

REFLECT(CameraActParam, void, FIELDS(AnimController));
REFLECT(FsmComponentCamera, engine::Asset, FIELDS(ActionName, CameraActParam));
REFLECT(CameraActBase, ActionBase);
