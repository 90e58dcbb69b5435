// Guilty Pain's arrow: if it strikes, the field freezes under a dark tint and the finishing blows fall on the target.
#include "battle/shell/arrow/ShlGuiltyPain.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/act/PlDieShaderHold.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/arrow/ShlActArrow.h"
#include "core/audio/AudioSystem.h"

#include <array>

REFLECT(ShlGuiltyPain, ShlArrow);

namespace shl_guilty_pain
{
// Handed to SetSpeed as the length of the freeze. Release watches the target's own time rather
// than counting these frames again.
constexpr float FreezeFrames = 180;
// Longer than FreezeFrames, so the arrow's slowdown does not run out before the field's freeze
// does; Release cuts it short by clearing SpeedWork.
constexpr float SlowFrames = 200;
// Added once per Move without regard to frame time, so the tint goes 0.2, 0.4, 0.6, 0.8, 1 and is
// full on the fifth pass.
constexpr float TintStep = 0.2f;
constexpr float StillRate = 0.01f;
constexpr float HoldFrames = 60;
constexpr float StillFrames = 0.15f;
constexpr const char* FinishAttack = "guilty_pain_attack";
constexpr const char* FinishVoice = "pl0115_vo_btl_skill_01";
constexpr engine::Color Tint{0, 0, 0.5f, 1};

/// The battle camera's pass that drains the picture to shades of one colour.
Ref<PlDieShaderHold> Overlay()
{
    const Ref<CameraCtrl> camera = CameraCtrl::Instance();
    // Null when there is no camera or the camera has no such pass, so callers check both the pass
    // and its Mat before use.
    return camera ? camera->PlDieShaderHold : nullptr;
}

void SetTintRate(float rate)
{
    if (const Ref<PlDieShaderHold> overlay = Overlay(); overlay && overlay->Mat)
        overlay->Mat->SetFloat("_Rate", rate);
}
} // namespace shl_guilty_pain

/// The flight: it glances off walls as any arrow does, and says it missed once its last bounce is used.
class ShlActGuiltyPainMove : public ShlActArrow
{
public:
    void Init() override
    {
        ShlActArrow::Init();
        ShlGPain = Unit.As<ShlGuiltyPain>();
        NotFocusStageReflect = true;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit.As<CharacterBase>())
        {
            // Stored on the arrow itself, because the finish is a separate act and its Init looks
            // the target up there.
            Unit->SetTargetUnit(other.Unit);
            if (const Ref<CameraCtrl> camera = CameraCtrl::Instance())
            {
                constexpr float Shake = 0.15f;
                constexpr float Period = 1.0f / 3;
                constexpr float Frequency = 20;
                camera->SetQuake(0, Shake, Period, Frequency, QuakeWork::EASE_TYPE::LINEAR,
                                 CameraCtrl::QUKAE_DELTA_TYPE::REALTIME, CameraCtrl::QUAKE_CHANNEL::HIT);
            }
        }
        return ShlActArrow::OnAttack(mine, other);
    }

    // Only a character counts as struck: a stage object or another shell leaves no mark and spawns nothing.
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        // Lowered before the base call, so that ShlActArrow::OnAttackResult already sees the hit
        // as unsuccessful.
        if (other.Unit.As<OmBase>() || other.Unit.As<ShlBase>())
            mine.AttackSuccessful = false;
        return ShlActArrow::OnAttackResult(mine, other);
    }

    void OnLimitReflect() override
    {
        if (ShlGPain)
            ShlGPain->IsMiss = true;
    }

    Ref<ShlGuiltyPain> ShlGPain;
};

/// The finish: the field freezes, the arrow slows to a near stop, and then its blows fall on the target.
class ShlActGuiltyPainFinish : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        ShlGPain = Unit.As<ShlGuiltyPain>();
        ShaderHold = shl_guilty_pain::Overlay();
        if (ShaderHold && ShaderHold->Mat)
            ShaderHold->Mat->SetColor("_Color", shl_guilty_pain::Tint);
        if (const Ref<UnitBase> target = Unit->TargetUnit())
        {
            // The finish is centred on the target's "Trans" node, or on its plain position if it
            // has none. Both are display positions, which is why the result is converted back
            // before it goes into Unit->Position.
            const Ref<engine::Node> trans = target->FindTransform("Trans");
            targetPos = trans ? trans->Position() : UnitUtil::ToDispPosition(target->Position);
            Unit->CollisionManager->ExclusiveList = {target};
        }
        else
        {
            targetPos = UnitUtil::ToDispPosition(Unit->Position);
        }
        Unit->Position = UnitUtil::FromDispPosition(targetPos);
        // Plays at most the first two rows and copes with fewer. The first is given the arrow's
        // DeltaTimeCtrl and so follows its slowdown; the second is given none.
        for (size_t entry = 0; entry < 2 && entry < ActParam->ActionVfx.size(); ++entry)
        {
            VfxSequence& row = *ActParam->ActionVfx[entry];
            if (entry == 0)
                row.IgnoreParentRotation = true;
            const VfxHandle vfx = VfxSystem::Instance()->Play(row.VfxName, targetPos, Quat::Identity, Vec3::One,
                                                              entry == 0 ? Unit->DeltaTimeCtrl : nullptr);
            if (vfx)
            {
                vfx->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
                vfx->IgnoreParentRotation = true;
            }
        }
        // The whole state goes back to its start here, so a repeated run of the act does not begin
        // with old hits or in a late step.
        hitCount = 0;
        rate = 0;
        Timer = 0;
        isEnd = false;
        Rno = 0;
    }

    // Runs one step of Rno per call: freeze, tint, two slowdowns, near stop, release, then waiting
    // for isEnd. Timer is not reset between the first steps, so float0, float2 and HoldFrames all
    // count from Init. With float0 at 10 and float2 at 30, the slowdowns come after 10 and 30 and
    // the near stop after 60.
    void Move() override
    {
        using namespace shl_guilty_pain;
        ShlActBase::Move();
        Timer += DeltaTime60;
        DeltaTimeCtrl& pace = *Unit->DeltaTimeCtrl;
        switch (Rno)
        {
        case 0:
            Rno = 1;
            FreezeTheField();
            break;
        case 1:
            rate = std::min(1.0f, rate + TintStep);
            SetTintRate(rate);
            if (rate >= 1)
                Rno = 2;
            break;
        case 2:
            if (Timer > ActParam->float0)
            {
                pace.SetSpeed(ActParam->float1, SlowFrames);
                Rno = 3;
            }
            break;
        case 3:
            if (Timer > ActParam->float2)
            {
                pace.SetSpeed(ActParam->float3, SlowFrames);
                Rno = 4;
            }
            break;
        case 4:
            if (Timer > HoldFrames)
            {
                // Drops the slowdowns that steps 2 and 3 left in SpeedWork, so that StillRate does
                // not share the list with them.
                if (pace.GetDeltaTimeRate() < 1)
                    pace.SpeedWork.clear();
                pace.SetSpeed(StillRate, SlowFrames);
                // Restarts the count, since Release measures StillFrames from the near stop and
                // not from Init.
                Timer = 0;
                Rno = 5;
            }
            break;
        case 5: Release(); break;
        default:
            // Step 6 has no case of its own. A last blow counted in an earlier step therefore
            // waits here, after the release, before it ends the act.
            if (isEnd)
                EndAction();
            break;
        }
        // Checked after every step, so a target that dies ends the act even while the field is
        // still frozen.
        if (const Ref<UnitBase> target = Unit->TargetUnit(); target && target->IsDead)
            EndAction();
    }

    // Counts the finishing blows. With int0 at 3, blows one to three find hitCount at 0, 1 and 2
    // and return the base's answer; the fourth finds 3, clears the collision, sets isEnd and is
    // refused.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool answer = ShlActBase::OnAttack(mine, other);
        // Flags the struck character on even counts, that is on the first, third and fifth
        // finishing blow. Attacks with another name leave hitCount alone and so do not shift this
        // rhythm.
        if (hitCount % 2 == 0)
        {
            if (const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>())
                struck->InstantFlag |= CharacterBase::NO_WEAK_HIT;
        }
        const Shared<AttackParam> attack = mine.AttackParam();
        if (attack && attack->AttackName == shl_guilty_pain::FinishAttack)
        {
            if (hitCount >= ActParam->int0)
            {
                Unit->CollisionManager->Clear();
                isEnd = true;
                ++hitCount;
                return false;
            }
            ++hitCount;
        }
        return answer;
    }

    void Final() override
    {
        ShlActBase::Final();
        // Needed because the act can end before Release has run, for instance when the target
        // dies, and the picture would stay tinted.
        shl_guilty_pain::SetTintRate(0);
    }

    int Rno = 0;
    Ref<ShlGuiltyPain> ShlGPain;
    Ref<PlDieShaderHold> ShaderHold;
    float rate = 0;
    float Timer = 0;
    Vec3 targetPos{};
    int hitCount = 0;
    bool isEnd = false;

    /// The lines held still while the arrow flies: everything that fights.
    static constexpr auto move_lines = UnitManager::FightingLines;

private:
    void FreezeTheField() const
    {
        for (const UnitManager::MOVE_LINE line : move_lines)
        {
            for (const Ref<UnitBase>& unit : UnitList(UnitManager::Instance()->UnitsOf(line)))
            {
                // Spares the arrow and its archer. The target is frozen like the rest, and Release
                // depends on that: it takes the target's time running again as the sign that the
                // freeze is over.
                if (unit && unit->DeltaTimeCtrl && unit != Unit && unit != Shl()->ParentUnit)
                    unit->DeltaTimeCtrl->SetSpeed(0, shl_guilty_pain::FreezeFrames, /*ignoreMasterDeltaTime=*/true);
            }
        }
    }

    /// Signals the finish once the arrow has stood still a moment, and lets go when the target moves again.
    void Release()
    {
        using namespace shl_guilty_pain;
        if (Timer > StillFrames && ShlGPain && !ShlGPain->ToFinish)
        {
            ShlGPain->ToFinish = true;
            AudioSystem::Instance()->Play(FinishVoice);
        }
        const Ref<UnitBase> target = Unit->TargetUnit();
        // Tested in the same pass that may have set ToFinish, so with no target left the arrow is
        // let go at once.
        if (ShlGPain && ShlGPain->ToFinish && (!target || target->DeltaTime60() > 0))
        {
            // Without this the arrow would keep its near stop for the rest of SlowFrames.
            Unit->DeltaTimeCtrl->SpeedWork.clear();
            SetTintRate(0);
            Rno = 6;
        }
    }
};

REFLECT(ShlActGuiltyPainMove, ShlActArrow);
REFLECT(ShlActGuiltyPainFinish, ShlActBase);
