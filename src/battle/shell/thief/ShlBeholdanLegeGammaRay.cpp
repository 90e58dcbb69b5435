/*
 * Keeps a ray effect on the parent eye, first showing a waiting effect and then the beam. Init
 * starts the waiting effect, and every MoveSecond copies the eye's pose before placing the beam,
 * so the beam is drawn from this frame's pose. Final stops whichever effects are still held.
 */
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"

/// The legendary eye's ray: a beam that rides on the eye and points down through it, striking what the eye rolls into.
class ShlBeholdanLegeGammaRay : public ShlBase
{
public:
    enum class RNO
    {
        WAIT,
        MOVE,
    };

    VfxHandle efcWait;
    VfxHandle efcRay;
    Vec3 efcpos{};
    RNO rno = RNO::WAIT;

    void Init() override
    {
        ShlBase::Init();
        efcpos = Position;
        efcWait = VfxSystem::Instance()->Play("efp_wnd01_40", GetNode(), DeltaTimeCtrl);
        // Without this entry the ray could collide with the very eye it rides on.
        if (ParentShl)
            CollisionManager->IgnoreList.push_back(ParentShl);
        rno = RNO::WAIT;
    }

    void MoveSecond() override
    {
        ShlBase::MoveSecond();
        if (ParentShl)
        {
            Position = efcpos = ParentShl->Position;
            Rotation = ParentShl->Rotation;
        }
        // The beam starts on the first call and the waiting effect stops on the second, so the two
        // overlap and no frame is left without an effect. Clearing efcWait as it stops keeps later
        // calls and Final from stopping it again.
        switch (rno)
        {
        case RNO::WAIT:
            efcRay = VfxSystem::Instance()->Play("efp_wnd01_39", GetNode(), DeltaTimeCtrl);
            PlaceRay();
            rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            if (efcWait)
                std::exchange(efcWait, {})->Stop();
            PlaceRay();
            break;
        }
    }

    void Final() override
    {
        ShlBase::Final();
        for (VfxHandle* vfx : {&efcWait, &efcRay})
        {
            if (*vfx)
                std::exchange(*vfx, {})->Stop();
        }
    }

private:
    void PlaceRay() const
    {
        if (!efcRay)
            return;
        efcRay->GetNode()->SetPosition(UnitUtil::ToDispPosition(efcpos + Vec3{0, -1, 0}));
        efcRay->GetNode()->SetRotation(UnitUtil::ToDispRotation(Rotation, 1));
    }
};

REFLECT(ShlBeholdanLegeGammaRay, ShlBase);
