/*
 * Decides at each calculation between the whole stage and the units inside the arena. Init asks
 * once whether a boss's current action wants the stage, and CalcCameraPos joins that answer with
 * the controller's own flag, read anew each time. A derived act can override FrameArenaUnits and
 * call UnitsInStage with other shell sides.
 */
#include "battle/presentation/camera/focus/CameraActFocusAll.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/object/framework/OmBase.h"

void CameraActFocusAll::Init()
{
    CameraActBase::Init();
    ForceFocusStage = std::ranges::any_of(GameMain::Instance()->Enemies(), [](const Ref<UnitBase>& enemy) {
        const auto act = IsBossSize(enemy) ? enemy->ActionManager->CurrentAction : nullptr;
        return act && act->ActParam && act->ActParam->FocusStage;
    });
}

void CameraActFocusAll::CalcCameraPos()
{
    const bool isForced = ForceFocusStage || CameraCtrl()->ForceFocusStage;
    // Even when forced, the stage is shown only for a player source while the game is not busy;
    // otherwise the units are framed.
    if (isForced && Source().As<PlayerBase>() && !GameMain::Instance()->IsBusy)
        FocusStage();
    else
        FrameArenaUnits();
}

void CameraActFocusAll::FrameArenaUnits()
{
    FrameUnits(UnitsInStage(PlayerShells | EnemyShells | NpcShells));
}

UnitList CameraActFocusAll::UnitsInStage(int shellSides)
{
    const auto game = GameMain::Instance();
    // A copy, so adding and erasing below leave the game's own list alone.
    UnitList units = game->Enemies();
    AddAll(units, game->Players);
    AddAll(units, game->Npcs);
    for (const auto& unit : game->Oms())
    {
        if (const auto object = unit.As<OmBase>(); object && object->OmSetup()->InWorldSpace)
            units.push_back(unit);
    }
    for (const auto& shell : ShellsOf(shellSides))
    {
        if (!shell->IsDead)
            units.push_back(shell);
    }
    // The null test comes first because IsInStage takes a reference to the unit.
    std::erase_if(units, [](const Ref<UnitBase>& unit) { return !unit || !IsInStage(*unit); });
    return units;
}

bool CameraActFocusAll::IsInStage(const UnitBase& unit)
{
    return !BgCollision::Instance()->isOutsidePoint(unit.Position, 0);
}

REFLECT(CameraActFocusAll, CameraActBase);
