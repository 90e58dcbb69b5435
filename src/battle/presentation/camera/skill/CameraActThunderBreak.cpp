#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraActBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSetup.h"

/// Frames the caster, its listed shells (spent ones too) and the units hit, while there is such a shell.
class CameraActThunderBreak : public CameraActBase
{
public:
    bool CheckTargetShl(Ref<UnitBase> unit, ShellFilter /*filter*/) const override
    {
        const auto shell = unit.As<ShlBase>();
        const auto& listed = Request().TargetShlSetup;
        return shell && listed && shell->ParentUnit == Source() && std::ranges::count(*listed, shell->ShlSetup()) > 0;
    }

protected:
    void CalcCameraPos() override
    {
        UnitList units = TargetShells(PlayerShells | NpcShells, {});
        if (units.empty())
            return;
        Add(units, Source());
        AddAll(units, GameMain::Instance()->AttackedUnits);
        FrameUnits(units);
    }
};

REFLECT(CameraActThunderBreak, CameraActBase);
