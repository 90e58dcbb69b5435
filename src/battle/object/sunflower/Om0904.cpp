/*
 * Keeps the sunflower's glow and ends the object's life when the flower has withered. The acts
 * write state, and Move follows it with its own counter rno: it starts the glow, waits for END,
 * waits for DIE, puts the glow out, and calls Kill one Move later. The flower must be seen in END
 * during at least one Move before DIE, because the waiting phase does not look for DIE.
 */
#include "battle/object/sunflower/Om0904.h"

#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"

REFLECT_ENUM(Om0904::OM0904_STATE, NONE, START, LOOP, END, DIE);
REFLECT(Om0904, OmBase, FIELDS(state));
REFLECT(SunflowerAdjustParam::Param, void,
        FIELDS(GroundOffset, VfxOffset, GroundHeight, Num, NumAtOneTime, vfxTime, ReloadTime, WaitTime, TimeToImpact,
               RadiusArray, RadiusRatio, AngleUnit, VfxScale));
REFLECT(SunflowerAdjustParam, SkillAdjustParam, FIELDS(lv1, lv2, lv3));

namespace om0904
{
constexpr const char* Glow = "efp_sun_06";
} // namespace om0904

void Om0904::Init()
{
    OmBase::Init();
    state = OM0904_STATE::NONE;
    rno = VFX_RNO::INIT;
    vfx06 = nullptr;
}

void Om0904::Move()
{
    OmBase::Move();
    switch (rno)
    {
    case VFX_RNO::INIT:
        // Tried once: if no effect comes back, the phases still run on without a glow.
        vfx06 = VfxSystem::Instance()->Play(om0904::Glow, GetNode(), DeltaTimeCtrl);
        // The glow stands where the flower is shown.
        if (vfx06)
            vfx06->GetNode()->SetPosition(UnitUtil::ToDispPosition(Position));
        rno = VFX_RNO::WAIT;
        break;
    case VFX_RNO::WAIT:
        if (state == OM0904_STATE::END)
            rno = VFX_RNO::VFX_WAIT;
        break;
    case VFX_RNO::VFX_WAIT:
        if (state == OM0904_STATE::DIE)
        {
            if (vfx06)
                std::exchange(vfx06, nullptr)->StopForce();
            rno = VFX_RNO::END;
        }
        break;
    case VFX_RNO::END: Kill(); break;
    }
}

void Om0904::Final()
{
    // Covers a flower that is removed before it withered; after a normal end the handle is already
    // empty.
    if (vfx06)
        std::exchange(vfx06, nullptr)->StopForce();
    OmBase::Final();
}
