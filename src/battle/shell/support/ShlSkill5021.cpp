// The hawk of the monk's skill 5021: its shell brings the hawk onto the arena as a stage object; the shell swoops in
// from behind the caster, rushes through the enemies ahead one after another and leaves along the flick, and the
// hawk follows it. Each enemy struck may drop meat.

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/object/framework/OmBase.h"
#include "battle/object/framework/OmSetup.h"
#include "battle/player/skill/monk/Skill5021AdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/drop/DropManager.h"
#include "core/audio/AudioSystem.h"
#include "core/math/MathExt.h"

#include <algorithm>
#include <utility>

/// Holds the hawk for as long as it lives, and the caster's tuning for the hawk's acts.
class ShlSkill5021 : public ShlBase
{
public:
    // The shell only notes that its first Move or its termination has passed; the movement itself
    // is done by the acts below.
    enum class R_NO
    {
        INITIALIZE,
        WAIT_TO_BE_KILLED = 4,
    };

    void Init() override
    {
        ShlBase::Init();
        m_RNo = R_NO::INITIALIZE;
        const Ref<PlayerBase> caster = ParentUnit.As<PlayerBase>();
        // A caster that is no player brings no hawk. The shell is not ended here but by
        // WholeShell, when an act starts and finds it incomplete.
        if (!caster)
            return;
        if (!BringHawk(*caster))
            TerminateMove();
    }

    void Move() override
    {
        ShlBase::Move();
        if (m_RNo == R_NO::INITIALIZE)
            m_RNo = R_NO::WAIT_TO_BE_KILLED;
    }

    void Final() override
    {
        // The hawk is killed here and not in TerminateMove, so however the shell ends, it goes
        // through this one place.
        ReleaseHawk();
        m_AdjustParam = nullptr;
        ShlBase::Final();
    }

    void TerminateMove()
    {
        Kill();
        m_RNo = R_NO::WAIT_TO_BE_KILLED;
    }

    R_NO m_RNo = R_NO::INITIALIZE;
    // The acts read the path curve, the target limits and the drop rates from here, and WholeShell
    // checks it before they do.
    Shared<Skill5021AdjustParam> m_AdjustParam;
    Ref<OmBase> m_Hawk;

private:
    bool BringHawk(const PlayerBase& caster)
    {
        const Shared<SkillInfo> skill = caster.GetSkillInfo(SkillInfo::SUPER_LOIN_ILLUSION, Level);
        if (!skill)
            return false;
        // Kills a hawk left from an earlier call, which would otherwise stay on the stage with
        // nothing holding it.
        ReleaseHawk();
        const auto& extras = skill->OptionalAssets;
        // The order of the skill's assets matters: the setup comes first, the model second. If
        // either is absent or of another type, no hawk is made.
        const Shared<OmSetup> setup = extras.size() > 0 ? extras[0].As<OmSetup>() : nullptr;
        const Shared<OmModelSetup> model = extras.size() > 1 ? extras[1].As<OmModelSetup>() : nullptr;
        m_Hawk = setup && model ? OmBase::CreateOm(setup, model) : nullptr;
        if (!m_Hawk)
            return false;
        m_AdjustParam = caster.GetSkillAdjustParam<Skill5021AdjustParam>(SkillInfo::SUPER_LOIN_ILLUSION, Level);
        // The new hawk already stands in m_Hawk at this point, so Final still kills it after this
        // failure.
        if (!m_AdjustParam)
            return false;
        m_Hawk->Position = Position;
        m_Hawk->Rotation = caster.Rotation;
        return true;
    }

    void ReleaseHawk()
    {
        if (m_Hawk)
            std::exchange(m_Hawk, nullptr)->Kill();
    }
};

namespace shl_skill_5021
{
/// The hawk's shell, when it is whole; otherwise the shell is ended.
Ref<ShlSkill5021> WholeShell(const Ref<ShlBase>& shell)
{
    const Ref<ShlSkill5021> hawk = shell.As<ShlSkill5021>();
    if (hawk && hawk->m_Hawk && hawk->m_AdjustParam)
        return hawk;
    // An incomplete hawk shell goes through TerminateMove so that its state is set as well; a
    // shell of another type is just killed. A null shell simply gives null.
    if (hawk)
        hawk->TerminateMove();
    else if (shell)
        shell->Kill();
    return nullptr;
}

/// The point along a path at `share` of its time, as the tuning's curve paces it.
Vec3 Along(const ShlSkill5021& shell, Vec3 start, Vec3 way, float share)
{
    // The cap keeps a frame that overshoots, such as 31 of 30, at the curve's end. The curve's
    // value scales the whole way, so the path ends at start + way if the curve ends at 1.
    return start + way * shell.m_AdjustParam->m_AnimCurveAppear.Evaluate(std::min(share, 1.0f));
}
} // namespace shl_skill_5021

/// The swoop in from behind the caster to its side.
class ShlActSkill5021Appear : public ShlActBase
{
public:
    static constexpr float HAWK_APPEARANCE_TIME = 30;
    // Both offsets lie on the caster's own z axis: from 8 behind to 0.15 ahead, a way of 8.15.
    static constexpr float HAWK_APPEARANCE_POS_Z = -8;
    static constexpr float HAWK_TARGET_POS_Z = 0.15f;
    static constexpr float Pause = 20;

    void Init() override
    {
        ShlActBase::Init();
        m_RNo = 1;
        m_Shl5021 = shl_skill_5021::WholeShell(Shl());
        // When WholeShell gave null it has already ended the shell, and Terminate then only parks
        // this act.
        if (!m_Shl5021 || !m_Shl5021->ParentUnit.As<PlayerBase>())
        {
            Terminate();
            return;
        }
        m_Shl5021->m_Hawk->Rotation = m_Shl5021->ParentUnit->Rotation;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!m_Shl5021)
            return;
        switch (m_RNo)
        {
        case 1: {
            const Ref<PlayerBase> caster = m_Shl5021->ParentUnit.As<PlayerBase>();
            if (!caster)
            {
                // Terminate clears m_Shl5021, so this has to return: the last line of Move would
                // use the null pointer.
                Terminate();
                return;
            }
            // The path is fixed once from the caster's pose in this frame; a caster that moves or
            // turns later does not bend it. Unit scale keeps the offsets in world lengths.
            const engine::Mat4 frame = engine::Mat4::Compose(caster->Position, caster->Rotation, {1, 1, 1});
            m_StartPos = frame.TransformPoint({0, 0, HAWK_APPEARANCE_POS_Z});
            m_TargetPos = frame.TransformPoint({0, 0, HAWK_TARGET_POS_Z});
            m_MoveVec = m_TargetPos - m_StartPos;
            Unit->Position = m_StartPos;
            m_Timer = 0;
            m_RNo = 2;
            break;
        }
        case 2:
            m_Timer += DeltaTime60;
            Unit->Position = shl_skill_5021::Along(*m_Shl5021, m_StartPos, m_MoveVec, m_Timer / HAWK_APPEARANCE_TIME);
            if (m_Timer >= HAWK_APPEARANCE_TIME)
            {
                // Reset so that the pause counts from zero and not from the 30 of the swoop.
                m_Timer = 0;
                m_RNo = 3;
            }
            break;
        case 3:
            m_Timer += DeltaTime60;
            if (m_Timer >= Pause)
            {
                EndAction();
                // State 4 has no case, so EndAction is called once while the hawk keeps following
                // the shell.
                m_RNo = 4;
            }
            break;
        default: break;
        }
        m_Shl5021->m_Hawk->Position = Unit->Position;
    }

    int m_RNo = 0;
    Ref<ShlSkill5021> m_Shl5021;
    Vec3 m_StartPos;
    Vec3 m_TargetPos;
    Vec3 m_MoveVec;
    float m_Timer = 0;

private:
    void Terminate()
    {
        if (m_Shl5021)
            m_Shl5021->TerminateMove();
        m_Shl5021 = nullptr;
        m_RNo = 4;
    }
};

/// The rushes through the enemies ahead, nearest first, and the exit along the flick.
class ShlActSkill5021Move : public ShlActBase
{
public:
    struct Skill5021TargetEnemy
    {
        Ref<CharacterBase> m_Enemy;
        // Set when the hawk strikes this enemy while rushing at another, so that NextRush passes
        // it over.
        bool m_IsHit = false;
    };

    struct Skill5021PushOm
    {
        Ref<OmBase> m_Om;
        // Moves left until the object is forgotten; each new contact sets it back to PushMemory.
        int m_Timer = 0;
    };

    // Added to the way of each rush, so the hawk passes through the enemy instead of stopping in
    // it.
    static constexpr float TARGET_MOVE_VEC_DISPLACEMENT = 0.5f;
    // Cosine of the half angle of the search, about 26 degrees to each side of the caster's
    // facing.
    static constexpr float TARGET_SEARCH_COS_VAL = 0.9f;
    // The three levels are squared lengths: 1, 9 and 49 stand for ways of 1, 3 and 7.
    static constexpr float TARGET_DIST_LV_SHORT = 1;
    static constexpr float TARGET_DIST_LV_MIDDLE = 9;
    static constexpr float TARGET_DIST_LV_LONG = 49;
    static constexpr float TARGET_RUSI_TIME_MIN = 3;
    static constexpr float TARGET_RUSI_TIME_SHORT = 8;
    static constexpr float TARGET_RUSI_TIME_MIDDLE = 15;
    static constexpr float TARGET_RUSI_TIME_LONG = 30;
    static constexpr float RushPause = 17;
    static constexpr float ExitReach = 20;
    static constexpr float ExitTime = 60;
    static constexpr int PushMemory = 2; ///< Frames.

    void Init() override
    {
        ShlActBase::Init();
        m_Shl5021 = shl_skill_5021::WholeShell(Shl());
        m_RNo = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        // Both push timers count calls of Move, not scaled time, and they run before the early
        // return so that they still expire after the last state.
        m_CollFxGeneTimer = std::max(0, m_CollFxGeneTimer - 1);
        for (Skill5021PushOm& pushed : m_PushList)
            --pushed.m_Timer;
        // An object touched now has 2, keeps 1 after the next Move and is dropped by the one
        // after, unless it is touched again in between.
        std::erase_if(m_PushList, [](const Skill5021PushOm& pushed) { return pushed.m_Timer < 1; });
        if (!m_Shl5021 || m_RNo == 7)
            return;
        // After false m_Shl5021 is null, so the hawk must not be placed.
        if (!Step())
            return;
        m_Shl5021->m_Hawk->Position = Unit->Position;
    }

    void Final() override
    {
        m_HitList.clear();
        m_PushList.clear();
        m_TargetEnemies.clear();
        ShlActBase::Final();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>();
        // An enemy counts once per act, however often the hawk touches it; this keeps repeated
        // hits from dropping more meat.
        if (!struck || std::ranges::count(m_HitList, struck) > 0)
            return result;
        const Ref<DropManager> drops = DropManager::Instance();
        if (drops && m_Shl5021 && m_Shl5021->m_AdjustParam)
        {
            const Skill5021AdjustParam& tuning = *m_Shl5021->m_AdjustParam;
            drops->DropFruitSuperRoastIllusion(struck->IsBossSize(), struck->Position,
                                               Shl()->Level >= 3 ? tuning.m_DropMeatRate2 : tuning.m_DropMeatRate1);
        }
        // Recorded even when there was no drop manager, so the enemy still counts as struck.
        m_HitList.push_back(struck);
        // Matters for enemies later in the list that the hawk flies through on its way. The
        // current target's own mark changes nothing, as m_EmIdx is already past it.
        if (m_RNo >= 1 && m_RNo <= 3)
        {
            for (Skill5021TargetEnemy& entry : m_TargetEnemies)
            {
                if (entry.m_Enemy == struck)
                    entry.m_IsHit = true;
            }
        }
        return result;
    }

    bool OnPushRebound(HitInfo& mine, HitInfo& other) override
    {
        const Ref<OmBase> object = other.Unit.As<OmBase>();
        // Only stage objects get the bump effect; other units go straight to the base.
        if (!object)
            return ShlActBase::OnPushRebound(mine, other);
        const auto known = std::ranges::find_if(m_PushList, [&](const auto& pushed) { return pushed.m_Om == object; });
        if (known != m_PushList.end())
            known->m_Timer = PushMemory;
        // Contact with any object keeps a running effect timer alive. If A started the effect and
        // B is touched while A still is, B is remembered without an effect of its own; a new one
        // needs the timer to run down to 0 first.
        if (m_CollFxGeneTimer > 0)
            m_CollFxGeneTimer = PushMemory;
        if (known == m_PushList.end())
        {
            if (m_CollFxGeneTimer == 0)
            {
                VfxSystem::Instance()->Play("efp_bumper_08", Unit->GetNode(), UnitUtil::ToDispPosition(other.Position),
                                            Quat::Identity, {1, 1, 1}, Unit->DeltaTimeCtrl);
                m_CollFxGeneTimer = PushMemory;
            }
            // Comes after the last use of `known`, since push_back may invalidate the iterator.
            m_PushList.push_back({object, PushMemory});
        }
        return ShlActBase::OnPushRebound(mine, other);
    }

    /// The time of a rush by the squared length of its way.
    static float RushTime(float squaredLength)
    {
        // The way includes the extra 0.5 behind the enemy. An enemy 3 away makes a way of 3.5,
        // squared 12.25, which is over 9 and so takes 15 frames, not 8.
        if (squaredLength <= TARGET_DIST_LV_SHORT)
            return TARGET_RUSI_TIME_MIN;
        if (squaredLength <= TARGET_DIST_LV_MIDDLE)
            return TARGET_RUSI_TIME_SHORT;
        if (squaredLength <= TARGET_DIST_LV_LONG)
            return TARGET_RUSI_TIME_MIDDLE;
        return TARGET_RUSI_TIME_LONG;
    }

    int m_RNo = 0;
    Ref<ShlSkill5021> m_Shl5021;
    std::vector<Ref<CharacterBase>> m_HitList;
    std::vector<Skill5021PushOm> m_PushList;
    int m_CollFxGeneTimer = 0;
    std::vector<Skill5021TargetEnemy> m_TargetEnemies;
    // Index of the next target to try; during a rush it already points behind the current one.
    int m_EmIdx = 0;
    int m_MaxTargetEm = 0;
    Vec3 m_StartPos;
    Vec3 m_TargetPos;
    Vec3 m_MoveVec;
    float m_Timer = 0;
    // Set by NextRush before state 3 starts and at least 3, so the division in Step never meets
    // zero.
    float m_RushTime = 0;

private:
    /// One frame of the rushes; false when the shell has been ended.
    bool Step()
    {
        // Fetched anew each frame because the caster may be gone. Only the search in state 1 ends
        // the shell for that; the exit makes do with the hawk's facing.
        const Ref<PlayerBase> caster = m_Shl5021->ParentUnit.As<PlayerBase>();
        switch (m_RNo)
        {
        case 0: {
            const Skill5021AdjustParam& tuning = *m_Shl5021->m_AdjustParam;
            // Levels below 3 use the first limit, 3 and up the second, the same split as for the
            // drop rates.
            m_MaxTargetEm = Shl()->Level < 3 ? tuning.m_MaxTargetEm1 : tuning.m_MaxTargetEm2;
            m_TargetEnemies.clear();
            m_RNo = 1;
            break;
        }
        case 1:
            if (!caster)
                return Terminate();
            SetupTargetEnemies(caster->Position, caster->Rotation * Vec3::Forward, TARGET_SEARCH_COS_VAL);
            m_EmIdx = 0;
            m_Timer = 0;
            // With nobody ahead the hawk leaves at once, without a rush or a pause.
            m_RNo = m_TargetEnemies.empty() ? 5 : 2;
            break;
        case 2: NextRush(); break;
        case 3:
            m_Timer += DeltaTime60;
            Unit->Position = shl_skill_5021::Along(*m_Shl5021, m_StartPos, m_MoveVec, m_Timer / m_RushTime);
            if (m_Timer >= m_RushTime)
            {
                m_Timer = 0;
                m_RNo = 4;
            }
            break;
        case 4:
            m_Timer += DeltaTime60;
            if (m_Timer >= RushPause)
            {
                // State 2 may still go on to 5 when the remaining targets have all been struck in
                // passing. The sound plays here for the next rush and for the exit alike.
                m_RNo = m_EmIdx < static_cast<int>(m_TargetEnemies.size()) ? 2 : 5;
                AudioSystem::Instance()->Play("move_dash_11");
            }
            break;
        case 5: {
            const Vec3 facing = m_Shl5021->m_Hawk->Rotation * Vec3::Forward;
            // The flick is read once as the exit starts; later flicks do not turn the hawk. The
            // way is 20 long and takes 60 frames.
            const Vec3 exit = (caster ? caster->FlickDir.Normalized() : facing) * ExitReach;
            m_StartPos = Unit->Position;
            m_MoveVec = exit;
            m_TargetPos = m_StartPos + exit;
            m_Timer = 0;
            m_RNo = 6;
            break;
        }
        case 6:
            m_Timer += DeltaTime60;
            Unit->Position = shl_skill_5021::Along(*m_Shl5021, m_StartPos, m_MoveVec, m_Timer / ExitTime);
            if (m_Timer >= ExitTime)
            {
                EndAction();
                // From the next frame Move returns before Step, so EndAction is not repeated.
                m_RNo = 7;
            }
            break;
        default: break;
        }
        return true;
    }

    void NextRush()
    {
        // Passes over enemies that an earlier rush has already struck; running out of targets
        // leads to the exit.
        while (m_EmIdx < static_cast<int>(m_TargetEnemies.size()) &&
               m_TargetEnemies[static_cast<size_t>(m_EmIdx)].m_IsHit)
            ++m_EmIdx;
        if (m_EmIdx >= static_cast<int>(m_TargetEnemies.size()))
        {
            m_RNo = 5;
            return;
        }
        const Ref<CharacterBase>& enemy = m_TargetEnemies[static_cast<size_t>(m_EmIdx)].m_Enemy;
        m_StartPos = Unit->Position;
        // The enemy's position is taken as the rush starts, so an enemy that moves away is not
        // followed.
        m_TargetPos = enemy ? enemy->Position : m_StartPos;
        const Vec3 v = m_TargetPos - m_StartPos;
        m_MoveVec = v + v.Normalized() * TARGET_MOVE_VEC_DISPLACEMENT;
        m_RushTime = RushTime(m_MoveVec.LengthSquared());
        // The height is dropped so that the hawk turns but does not tilt. A purely vertical way
        // has no level direction, and the hawk keeps its rotation.
        const Vec3 level{m_MoveVec.x, 0, m_MoveVec.z};
        if (level.Length() > 0)
            m_Shl5021->m_Hawk->Rotation = MathExt::LookAtYZ(m_Shl5021->m_Hawk->Rotation, Vec3::Up, level);
        ++m_EmIdx;
        m_Timer = 0;
        m_RNo = 3;
    }

    // Picks targets by repeated search: each pass adds the nearest living enemy in the cone that
    // is not yet listed, which leaves the list sorted by distance from myPos. Distances are not
    // measured from one target to the next.
    void SetupTargetEnemies(Vec3 myPos, Vec3 myDir, float cosVal)
    {
        m_TargetEnemies.clear();
        const UnitList candidates = Unit->TargetableEnemyUnits();
        const Vec3 along = myDir.Normalized();
        // One pass per candidate is enough. With five candidates and two in the cone, the first
        // two passes add one each and the others find nothing.
        for (size_t pass = 0; pass < candidates.size(); ++pass)
        {
            if (static_cast<int>(m_TargetEnemies.size()) >= m_MaxTargetEm)
                break;
            Ref<CharacterBase> nearest;
            float best = 0;
            for (const Ref<UnitBase>& unit : candidates)
            {
                const Ref<CharacterBase> character = unit.As<CharacterBase>();
                if (!character || character->IsDead)
                    continue;
                if (std::ranges::any_of(m_TargetEnemies, [&](const auto& entry) { return entry.m_Enemy == character; }))
                    continue;
                const Vec3 way = character->Position - myPos;
                // The dot product of two unit vectors is the cosine of their angle. An enemy 4
                // ahead and 1 aside gives 0.97 and is taken; 4 ahead and 2 aside gives 0.894 and
                // is not. Distance sets no limit here.
                if (engine::Dot(way.Normalized(), along) < cosVal)
                    continue;
                // Squared lengths order the same way as lengths. At equal distance the earlier
                // candidate stays.
                if (!nearest || way.LengthSquared() < best)
                {
                    nearest = character;
                    best = way.LengthSquared();
                }
            }
            if (nearest)
                m_TargetEnemies.push_back({nearest, false});
        }
    }

    // Returns false in every case, so that Step can pass it on and Move leaves the hawk alone.
    bool Terminate()
    {
        m_Shl5021->TerminateMove();
        m_Shl5021 = nullptr;
        m_RNo = 7;
        return false;
    }
};

REFLECT(ShlSkill5021, ShlBase);
REFLECT(ShlActSkill5021Appear, ShlActBase);
REFLECT(ShlActSkill5021Move, ShlActBase);
