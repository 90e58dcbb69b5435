// The monk's party heal: the caster spreads wings of light through its casting motions while a flower of light
// blooms on the arena; the healing itself is its shell's.

#include "battle/character/PlayerBase.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/skill/monk/Skill5022AdjustParam.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"

#include <utility>

/// Paces the wings and the flower by the cast's start, loop and end motions; it ends a fixed time after the end
/// motion begins.
class PlActSkill5022Attack : public PlActSpellBase
{
public:
    enum class R_NO
    {
        INITIALIZE,
        WAIT_FOR_MOTION0,
        WAIT_FOR_MOTION1,
        WAIT_FOR_FLOWER_BEGIN,
        WAIT_FOR_MOTION2,
        WAIT_FOR_FLOWER_END,
        END_ACTION,
        WAIT_TO_BE_KILLED,
    };

    static constexpr float FlowerDelay = 65; ///< Frames into the loop motion before the flower blooms.
    static constexpr float EndDelay = 50;    ///< Frames after the end motion begins before the act ends.

    void Init() override
    {
        PlActSpellBase::Init();
        m_RNo = R_NO::INITIALIZE;
        m_Timer = 0;
    }

    void Move() override
    {
        PlActSpellBase::Move();
        switch (m_RNo)
        {
        case R_NO::INITIALIZE:
        case R_NO::WAIT_FOR_MOTION0:
            if (BaseRno != BASE_RNO::MOVE_S)
            {
                m_RNo = R_NO::WAIT_FOR_MOTION0;
                break;
            }
            m_RNo = CreateWings() ? R_NO::WAIT_FOR_MOTION1 : R_NO::END_ACTION;
            break;
        case R_NO::WAIT_FOR_MOTION1:
            if (BaseRno == BASE_RNO::MOVE_L)
            {
                m_Timer = FlowerDelay;
                m_RNo = R_NO::WAIT_FOR_FLOWER_BEGIN;
            }
            break;
        case R_NO::WAIT_FOR_FLOWER_BEGIN:
            m_Timer -= DeltaTime60;
            if (m_Timer <= 0)
            {
                Bloom();
                m_RNo = R_NO::WAIT_FOR_MOTION2;
            }
            break;
        case R_NO::WAIT_FOR_MOTION2:
            // A loop too short for the flower has already run into its end motion, or past it.
            if (BaseRno >= BASE_RNO::MOVE_E)
            {
                StopWings();
                m_Timer = EndDelay;
                m_RNo = R_NO::WAIT_FOR_FLOWER_END;
            }
            break;
        case R_NO::WAIT_FOR_FLOWER_END:
            m_Timer -= DeltaTime60;
            if (m_Timer <= 0)
                m_RNo = R_NO::END_ACTION;
            break;
        case R_NO::END_ACTION:
        case R_NO::WAIT_TO_BE_KILLED: break;
        }
        if (m_RNo == R_NO::END_ACTION)
        {
            EndAction();
            m_RNo = R_NO::WAIT_TO_BE_KILLED;
        }
    }

    void MoveAfter() override
    {
        if (m_FxWing && m_ChestTransform)
            m_FxWing->SetTransform(m_ChestTransform->Position(), Unit->Rotation, Unit->GetNode()->LocalScale());
    }

    void Final() override
    {
        StopWings();
        m_ChestTransform = nullptr;
        PlActSpellBase::Final();
    }

    R_NO m_RNo = R_NO::INITIALIZE;
    float m_Timer = 0;
    VfxHandle m_FxWing;
    Ref<engine::Node> m_ChestTransform;

private:
    bool CreateWings()
    {
        m_FxWing = VfxSystem::Instance()->Play("efp_hm_03", Unit->GetNode(), Unit->DeltaTimeCtrl);
        m_ChestTransform = Unit->FindTransform("Chest");
        return m_FxWing && m_ChestTransform;
    }

    void StopWings()
    {
        if (m_FxWing)
            std::exchange(m_FxWing, nullptr)->Stop();
    }

    void Bloom()
    {
        const Ref<engine::Node> root = Unit->FindTransform("Root");
        if (!root)
            return;
        VfxSystem& vfx = *VfxSystem::Instance();
        if (const VfxHandle around = vfx.Play("efp_hm_00", Unit->GetNode(), Unit->DeltaTimeCtrl))
            around->GetNode()->SetPosition(root->Position());
        if (const Ref<CameraCtrl> camera = CameraCtrl::Instance(); camera && camera->CameraObject)
        {
            if (const VfxHandle light = vfx.Play("efp_hm_01", camera->CameraObject, Unit->DeltaTimeCtrl))
            {
                light->GetNode()->SetLocalPosition({0, 0, 1});
                light->GetNode()->SetRotation(camera->CameraObject->Rotation());
            }
        }
        if (const VfxHandle petals = vfx.Play("efp_hm_02", Unit->GetNode(), Unit->DeltaTimeCtrl))
        {
            petals->GetNode()->SetPosition(Vec3::Zero);
            petals->GetNode()->SetLocalScale(Vec3::One);
        }
    }
};

REFLECT(Skill5022AdjustParam, SkillAdjustParam,
        FIELDS(m_RecoveryHpValLv1, m_NumRegeneTurnLv1, m_RecoveryHpRateLv1, m_AtkUpRateLv1, m_DefUpRateLv1,
               m_RecoveryHpValLv2, m_NumRegeneTurnLv2, m_RecoveryHpRateLv2, m_AtkUpRateLv2, m_DefUpRateLv2));
REFLECT(PlActSkill5022Attack, PlActSpellBase);
