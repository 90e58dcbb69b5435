#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "core/Core.h"

class Em022;
class ShlSetup;

/// The targets of the golem's falling hammers: marked when a beam is announced, dropped when it fires.
class DawnHammerCtrl
{
public:
    /// One marked spot, with its marker.
    class Sign
    {
    public:
        static constexpr const char* VFX_NAME = "efp_em022thorshammertarget_00";

        Sign(DawnHammerCtrl* ctrl, Vec3 position, int delay);

        void Drop();
        void Final();

        DawnHammerCtrl* Ctrl = nullptr; ///< The controller that owns the sign.
        Vec3 Position;
        int Delay = 1;
        VfxHandle Vfx;
    };

    DawnHammerCtrl(Ref<::Em022> enemy, Shared<::ShlSetup> setup);

    /// Marks every player and then `addNum` points of the layout.
    void AddSigns(int addNum);
    int AddSignPlayerPosition();
    void AddSignRandomPosition(int delay);
    void DropDawnHammer();
    void Final();

    Ref<::Em022> Enemy;
    Shared<::ShlSetup> ShlSetup;
    std::vector<Vec2> RandomPositions;
    int RandomPosIndex = 0;
    float Range = 2.5f;
    std::vector<Sign> SignList;

private:
    void AddSign(Vec3 position, int delay);
};
