/*
 * Flies an arrow whose size, speed and number of rebounds come from a tuning table. The shell's
 * Init looks up its entry by skill level and charged turns, and the flight applies that entry on
 * its first Move, so the lookup must be done by then. Each wall then mirrors the arrow until its
 * rebounds are used up, after which it flies on for a short time and the action ends.
 */
#include "battle/shell/arrow/ShlChargeArrow.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/player/skill/archer/SkillParamChargeArrow.h"
#include "battle/shell/arrow/ShlActArrow.h"
#include "core/fsm/Fsm.h"

ChargeArrowAdjustParam::ArrowParam ChargeArrowAdjustParam::Find(int level, int chargeTurn) const
{
    const std::array levels{&Lv1, &Lv2, &Lv3, &Lv4};
    if (level < 1 || static_cast<size_t>(level) > levels.size())
    {
        return {};
    }
    // Levels count from 1, so level 2 reads index 1.
    const Turn& turns = *levels[static_cast<size_t>(level - 1)];
    switch (chargeTurn)
    {
    case 1: return turns.ChargeTurn1;
    case 2: return turns.ChargeTurn2;
    case 3: return turns.ChargeTurn3;
    default: return turns.ChargeTurn0;
    }
}

void ShlChargeArrow::Init()
{
    ShlBase::Init();
    const Ref<PlayerBase> archer = ParentUnit.As<PlayerBase>();
    if (const auto tuning = archer ? archer->GetSkillAdjustParam<ChargeArrowAdjustParam>() : nullptr)
    {
        const auto skill = archer->GetSkillParam().As<SkillParamChargeArrow>();
        // Without a charge skill the arrow counts as charged for 0 turns. Without tuning the
        // default entry stays, which leaves size and speed unchanged.
        m_ArrowParam = tuning->Find(Fsm->GetIntParameter("Level"), skill ? skill->GetChargeTurn() : 0);
    }
}

/// The flight of a charged arrow, which can hit the same enemies again after every wall.
class ShlActChargeArrowMove : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        m_Rno = RNO::INIT;
        m_nCntReflect = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (m_Rno == RNO::INIT)
        {
            // Must run once per flight: it multiplies scale and velocity in place, so a second
            // pass would compound them.
            ApplyCharge();
            m_Rno = RNO::MOVE;
        }
        else if (m_Rno == RNO::WAIT_TIMEOUT)
        {
            // The test comes before the count, so with steps of 1 the action ends on the 62nd Move
            // after the last wall.
            if (m_fFrameFromLastHitScreen > FRAME_MOVEEND)
            {
                EndAction();
                m_Rno = RNO::END;
            }
            m_fFrameFromLastHitScreen += GameMain::DeltaTime60();
        }
    }

    bool OnAttack(HitInfo&, HitInfo&) override
    {
        Shl()->InstantFlag |= ShlBase::NO_STICK_ARROW;
        return true;
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        if (m_Rno != RNO::MOVE)
        {
            return true;
        }
        // Starting the sequence again under a forced new id lets it hit enemies that it has
        // already hit. This comes before the limit check, so the last flight out can hit them too.
        Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequence, 0,
                                                     CollisionManager::UID_OVERRIDE::FORCE_UPDATE);
        // With a limit of 3, contacts one to three rebound, and the fourth finds the count at 3
        // and starts the timeout.
        if (m_nCntReflect >= m_nLimitReflect)
        {
            m_fFrameFromLastHitScreen = 0;
            m_Rno = RNO::WAIT_TIMEOUT;
            return true;
        }
        ++m_nCntReflect;
        Unit->DispRotationInterSpeed = ShlActArrow::InstantTurnSpeed;
        ShlActArrow::Ricochet(Shl(), wall, true);
        return true;
    }

private:
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT_TIMEOUT, ///< Flying out of the arena after the last rebound.
        END,
    };

    static constexpr float FRAME_MOVEEND = 60;
    static constexpr int TopLevelRebounds = 2;

    void ApplyCharge()
    {
        const Ref<ShlChargeArrow> arrow = Unit.As<ShlChargeArrow>();
        if (!arrow)
        {
            return;
        }
        const ChargeArrowAdjustParam::ArrowParam& charge = arrow->GetArrowParam();
        arrow->GetNode()->SetLocalScale(arrow->GetNode()->LocalScale() * charge.ArrowSize);
        arrow->Velocity *= charge.ArrowSpeed;
        const bool isTopLevel = Fsm->GetIntParameter("Level") >= PlayerBase::SKILL_LEVEL_MAX;
        // At the top level an entry of 3 gives 5 rebounds.
        m_nLimitReflect = charge.ArrowReflectLimit + (isTopLevel ? TopLevelRebounds : 0);
    }

    RNO m_Rno = RNO::INIT;
    int m_nLimitReflect = 0;
    int m_nCntReflect = 0;
    float m_fFrameFromLastHitScreen = 0;
};

REFLECT(ChargeArrowAdjustParam::ArrowParam, void, FIELDS(ArrowSize, ArrowSpeed, ArrowReflectLimit));
REFLECT(ChargeArrowAdjustParam::Turn, void, FIELDS(ChargeTurn0, ChargeTurn1, ChargeTurn2, ChargeTurn3));
REFLECT(ChargeArrowAdjustParam, SkillAdjustParam, FIELDS(Lv1, Lv2, Lv3, Lv4));
REFLECT(ShlChargeArrow, ShlBase);
REFLECT(ShlActChargeArrowMove, ShlActBase);
