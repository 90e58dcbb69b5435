#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Frames the active player's side; for any other character, the party and that character.
class CameraActFocusPlayer : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        UnitList units;
        if (const auto player = CameraCtrl()->GetActiveCharacter().As<PlayerBase>())
        {
            units = player->FriendUnits();
        }
        else
        {
            AddAll(units, GameMain::Instance()->Players);
            Add(units, WantedCharacter());
        }
        FrameUnits(units);
    }
};

REFLECT(CameraActFocusPlayer, CameraActBase);
