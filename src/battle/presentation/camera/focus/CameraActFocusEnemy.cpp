/*
 * Collects opponents, homing targets and shells into one list per call, and frames it only if
 * something was found. The active character's type decides which units and shells go in.
 */
#include "battle/character/PlayerBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Frames the active character's opponents, all that can be locked on to, and the shells that matter.
class CameraActFocusEnemy : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        const auto game = GameMain::Instance();
        const auto active = CameraCtrl()->GetActiveCharacter();
        UnitList units = active ? active->EnemyUnits() : game->Enemies();
        // With no active character this cast is empty too, so the wanted character is still added.
        if (!active.As<EnemyBase>())
            Add(units, WantedCharacter());
        AddAll(units, game->HomingTargets());
        AddAll(units, TargetShells(EnemyShells, {}));
        // Player shells and NPC shells are alternatives here, chosen by `IsPlayer`.
        if (const auto player = active.As<PlayerBase>())
            AddAll(units, TargetShells(player->IsPlayer ? PlayerShells : NpcShells, {}));
        FrameUnitsIfAny(units);
    }
};

REFLECT(CameraActFocusEnemy, CameraActBase);
