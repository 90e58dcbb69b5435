#pragma once

#include "battle/presentation/camera/CameraActBase.h"

/// Frames every unit inside the arena, or the whole stage while a player aims at something that needs it.
class CameraActFocusAll : public CameraActBase
{
public:
    void Init() override;

protected:
    void CalcCameraPos() override;
    virtual void FrameArenaUnits();
    /// The characters, the objects that count as such and the living shells of those sides, if inside the arena.
    static UnitList UnitsInStage(int shellSides);

private:
    static bool IsInStage(const UnitBase& unit);

    /// A boss asked for the whole stage when the act began.
    bool ForceFocusStage = false;
};
