// The rapid-shot arrows of Gatling Shot, and a shell act that launches along its player's flick.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/act/PhysicsParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/arrow/ShlActArrow.h"
#include "battle/shell/arrow/ShlArrow.h"
#include "core/fsm/Fsm.h"

/// A rapid-shot arrow, which flashes at the bow of whoever shot it.
class ShlRensha : public ShlArrow
{
public:
    void Init() override
    {
        ShlArrow::Init();
        if (!ParentUnit)
            return;
        if (const VfxHandle flash = VfxSystem::Instance()->Play("efp_bow01_27", ParentUnit->GetNode()))
            flash->SetConstraintTarget(ParentUnit->GetNode());
    }
};

/// A one-frame branch at the start of a rapid-shot arrow's flow: "IsFinish" for the volley's last arrow.
class ShlActGatlingShotFork : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        const std::vector<int>& ints = Shl()->IntParam;
        if (!ints.empty() && ints.front() == 1)
            Fsm->SetParameter("IsFinish", true);
    }

    void Move() override
    {
        ShlActBase::Move();
        EndAction();
    }
};

/// The legendary rapid-shot arrow, which drags whoever it strikes along with it for a moment.
class ShlActGatlingShotLege1 : public ShlActArrow
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        constexpr float Push = 0.5f;
        constexpr float DragTime = 0.1f;
        constexpr float BossRate = 0.33f;
        const bool answer = ShlActArrow::OnAttack(mine, other);
        if (const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>(); answer && struck)
        {
            struck->SetDraggingCharacter(Unit, other.HitNormal * Push, DragTime, BossRate, /*footStamp=*/true,
                                         /*useNoVacuum=*/true, /*isLerp=*/false);
        }
        return answer;
    }
};

/// Launches the shell along its player's flick, as fast as the flick was strong.
class ShlActFlick : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        if (const Ref<PlayerBase> player = Shl()->ParentUnit.As<PlayerBase>())
            Unit->Velocity = player->FlickDir * (player->FlickLevel * ActParam->ActionPhysicsParam.SpeedXZ.Value);
    }
};

REFLECT(ShlRensha, ShlArrow);
REFLECT(ShlActGatlingShotFork, ShlActBase);
REFLECT(ShlActGatlingShotLege1, ShlActArrow);
REFLECT(ShlActFlick, ShlActBase);
