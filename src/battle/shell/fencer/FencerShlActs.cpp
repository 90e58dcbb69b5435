// The acts of the shells of Full Counter, Revenge Counter, Hell Blaze Wave and Acid Down.

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/fencer/SkillParamSkill1026.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"

namespace fencer_shl_acts
{
/// An attack's first alternative is its strong form.
void UseStrongAttack(HitInfo& mine)
{
    // The swap lasts for this hit: afterwards AttackParam() returns the alternative, so a second
    // call would look into that one's own pool. With no attack, or an empty pool, the hit stays as
    // it is.
    if (mine.AttackParam() && !mine.AttackParam()->AttackParamPool.empty())
        mine.SetAttackParam(mine.AttackParam()->AttackParamPool.front());
}

VfxHandle PlayAt(const std::string& name, const UnitBase& shell, Vec3 position)
{
    // Only the level part of the shell's forward direction counts, so a shell that points up or
    // down still gets an upright effect.
    return VfxSystem::Instance()->Play(name, shell.GetNode(), position,
                                       Quat::LookRotation((shell.Rotation * Vec3::Forward).Flat()), Vec3::One,
                                       shell.DeltaTimeCtrl);
}
} // namespace fencer_shl_acts

/// How far and for how long Acid Down changes the defence, below skill level 2 and from it on.
class Skill1028AdjustParam : public SkillAdjustParam
{
public:
    int m_NumDefDownTurnLv1 = 0;
    int m_DefDownRateLv1 = 0;
    int m_NumDefDownTurnLv2 = 0;
    int m_DefDownRateLv2 = 0;
};

/// Full Counter's first cut.
class ShlActSkill1025AttackShl00Move : public ShlActBase
{
};

/// Full Counter's last cut, which frees its victims from the standstill.
class ShlActSkill1025AttackShl01Move : public ShlActBase
{
public:
    void Init() override
    {
        // The caster's facing is written after the base Init, so it has the last word; with no
        // caster the shell keeps the facing it has.
        ShlActBase::Init();
        if (Shl()->ParentUnit)
            Unit->Rotation = Shl()->ParentUnit->Rotation;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // The base handles the hit before the swap, so it still sees the normal attack, and its
        // result is passed on unchanged. Level 2 keeps the normal attack; level 3 is the first to
        // swap.
        const bool result = ShlActBase::OnAttack(mine, other);
        if (SkillParam() && SkillParam()->SkillLevel > 2)
            fencer_shl_acts::UseStrongAttack(mine);
        // The whole list is emptied, whatever put the entries there, and this does not depend on
        // the base's result.
        if (other.Unit->DeltaTimeCtrl)
            other.Unit->DeltaTimeCtrl->SpeedWork.clear();
        return result;
    }
};

/// Revenge Counter's blast, strong when the store showed red.
class ShlActSkill1026Move : public ShlActBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        // A SkillParam that is missing or belongs to another skill gives null here, and the blast
        // then keeps its normal form.
        const auto record = SkillParam().As<SkillParamSkill1026>();
        if (record && record->m_FxColorType == SkillParamSkill1026::FX_COLOR_TYPE::RED)
            fencer_shl_acts::UseStrongAttack(mine);
        return result;
    }
};

/// Hell Blaze Wave: runs to the first wall, leaves a trail and sets black flames.
class ShlActSkill1027Move : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        m_RNo = RNO::START;
        m_FxCount = 0;
        // Zero makes the first trail due on the first Move spent in RUNNING.
        m_Interval = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        // With a DeltaTime60 of 1, the first Move only turns START into RUNNING, the second leaves
        // a trail and sets the interval to 3, and the next trail comes on the fifth.
        if (m_RNo == RNO::START)
        {
            m_RNo = RNO::RUNNING;
        }
        else if (m_RNo == RNO::ENDING)
        {
            EndAction();
        }
        else if ((m_Interval -= DeltaTime60) <= 0)
        {
            m_Interval = FX_GEN_INTERVAL;
            PlayTrail(Unit->DispPosition);
        }
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        const bool result = ShlActBase::OnScrPush(wall);
        // EndAction is left to the next Move. A wave stopped before its first trail leaves one at
        // the wall's edge, and the raised count keeps further pushes from adding more.
        m_RNo = RNO::ENDING;
        if (m_FxCount == 0)
            PlayTrail(wall.HitEdgePos);
        return result;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        // A guard spares a character the black flames, and units that are not characters are
        // passed over.
        if (const auto struck = other.Unit.As<CharacterBase>(); struck && !other.DoGuard())
            struck->ToKokuen();
        if (Fsm->GetBoolParameter("Effect1"))
            other.HitNormal = AsideFromPath(other.Unit->Position);
        return result;
    }

private:
    // START can lead straight to ENDING, when a wall is met before the first Move.
    enum class RNO
    {
        START,
        RUNNING,
        ENDING,
    };

    static constexpr float FX_GEN_INTERVAL = 3;

    void PlayTrail(Vec3 position)
    {
        fencer_shl_acts::PlayAt("efp_hw_01", *Unit, position);
        ++m_FxCount;
    }

    /// Away from the wave's path on the point's side; along it for a point dead ahead.
    Vec3 AsideFromPath(Vec3 point) const
    {
        // For a path of (0, 0, 1), left is (-1, 0, 0). A point 2 to the left gives a side of 2 and
        // returns left; one 2 to the right gives -2 and returns (1, 0, 0). Since left has no
        // height, a point's height does not affect the choice.
        const Vec3 path = Unit->Velocity.Normalized();
        const Vec3 left{-path.z, 0, path.x};
        const float side = engine::Dot(point - Unit->Position, left);
        if (side == 0)
            return path;
        return side > 0 ? left : -left;
    }

    RNO m_RNo = RNO::START;
    int m_FxCount = 0;
    float m_Interval = 0;
};

/// Acid Down: a pool that lowers the defence of those in it.
class ShlActSkill1028Move : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        // Null means that the pool has not been poured yet; Move and OnAttack both go by it.
        m_AdjustParam = nullptr;
        m_Timer = LifeFrames;
    }

    void Move() override
    {
        ShlActBase::Move();
        // The first Move pours and the timer runs only from the next one, so at a DeltaTime60 of 1
        // the pool ends 120 Moves after pouring.
        if (!m_AdjustParam)
            Pour();
        else if ((m_Timer -= DeltaTime60) <= 0)
            EndAction();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        // Before pouring there are no rates to apply, so a hit that comes that early has only the
        // base's effect.
        if (!m_AdjustParam || !other.Unit.As<CharacterBase>())
            return result;

        const bool isStrong = SkillParam() && SkillParam()->SkillLevel >= 2;
        // The rate goes to the buff as the tuning gives it, with no change of sign here; the
        // debuff flag is what marks it as harmful.
        other.Unit->BuffManager->AddBuff(Unit, SkillEffectID::DEF_PERUP,
                                         isStrong ? m_AdjustParam->m_DefDownRateLv2 : m_AdjustParam->m_DefDownRateLv1,
                                         isStrong ? m_AdjustParam->m_NumDefDownTurnLv2
                                                  : m_AdjustParam->m_NumDefDownTurnLv1,
                                         /*count=*/0, BuffData::DEC_TYPE::NONE, /*debuff=*/true);
        if (isStrong)
            fencer_shl_acts::UseStrongAttack(mine);
        return result;
    }

private:
    static constexpr float LifeFrames = 120;

    void Pour()
    {
        // A caster that is no player, or one without this tuning, leaves the pointer null, and the
        // shell is killed without ever showing a pool.
        if (const auto caster = Shl()->ParentUnit.As<PlayerBase>())
            m_AdjustParam = caster->GetSkillAdjustParam<Skill1028AdjustParam>();
        if (m_AdjustParam)
            fencer_shl_acts::PlayAt("efp_ad_03", *Unit, Unit->DispPosition);
        else
            Unit->Kill();
    }

    Shared<Skill1028AdjustParam> m_AdjustParam;
    float m_Timer = 0;
};

// The fields are listed by hand, so one that is added or renamed in the class must be changed here
// as well.
REFLECT(Skill1028AdjustParam, SkillAdjustParam,
        FIELDS(m_NumDefDownTurnLv1, m_DefDownRateLv1, m_NumDefDownTurnLv2, m_DefDownRateLv2));
REFLECT(ShlActSkill1025AttackShl00Move, ShlActBase);
REFLECT(ShlActSkill1025AttackShl01Move, ShlActBase);
REFLECT(ShlActSkill1026Move, ShlActBase);
REFLECT(ShlActSkill1027Move, ShlActBase);
REFLECT(ShlActSkill1028Move, ShlActBase);
