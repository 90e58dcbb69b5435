// Red Line: the fencer takes a stance that lasts through the others' turns, and strikes back once a turn at each
// character that touches it, until its own next turn. A blow on the fencer, or a state in which it cannot act, ends
// the stance.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/player/act/footwork/PlActFootworkBase.h"
#include "battle/player/skill/SkillParamContinuousSkillBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/object/Log.h"

/// The stance's record: its turns left, and who has been struck back in the present turn.
class SkillParamSkill1029 : public SkillParamContinuousSkillwithShlBase
{
public:
    SkillParamSkill1029() { SkillLevel = 1; }

    void Init() override
    {
        // The base is set up first, then the list is emptied so that a new stance starts with
        // nobody marked as struck.
        SkillParamContinuousSkillwithShlBase::Init();
        attackedCharacters.clear();
        // This hook is on the stage, while the count of turns hangs on the fencer's own turn
        // signal. With no stage there is no hook, and the list is then emptied by Init alone.
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnTurnLeave.Add(this, &SkillParamSkill1029::OnTurnLeave);
    }

    void Move() override
    {
        SkillParamContinuousSkillwithShlBase::Move();
        // Outside a running stance neither the flag nor the check below applies, so a stun or
        // freeze cancels only a stance in progress.
        if (!isExecuting)
            return;
        // The bit is or-ed in, which leaves the other instant flags as they are, and it is set
        // again on each Move of the stance.
        if (const Ref<CharacterBase> fencer = Unit.As<CharacterBase>())
            fencer->InstantFlag |= CharacterBase::CANNOT_DAIGOUREI;
        if (CharacterCannotAct())
            CancelSkill();
    }

    void Final() override
    {
        // The hook is keyed by this object, so it has to go before the record does, or the stage
        // would call into a dead one.
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnTurnLeave.RemoveAll(this);
        SkillParamContinuousSkillwithShlBase::Final();
    }

    void OnSkillExecuted() override
    {
        SkillParamContinuousSkillwithShlBase::OnSkillExecuted();
        turnCount = 1;
    }

    void AddDelegate() override
    {
        SkillParamContinuousSkillwithShlBase::AddDelegate();
        Unit->OnMyTurnEnter.Add(this, &SkillParamSkill1029::OnMyTurnEnter);
    }

    void RemoveDelegate() override
    {
        if (Unit)
            Unit->OnMyTurnEnter.RemoveAll(this);
        SkillParamContinuousSkillwithShlBase::RemoveDelegate();
    }

    bool CharacterCannotAct() const
    {
        // A unit that is gone or is no character counts as unable to act, which also keeps the
        // calls after it off a null pointer.
        const Ref<CharacterBase> fencer = Unit.As<CharacterBase>();
        return !fencer || fencer->IsDead || fencer->IsFreeze() || fencer->IsStun() || fencer->IsSpiderweb() ||
               fencer->IsTrap() || fencer->CannotAct();
    }

    int turnCount = 0;
    std::vector<Ref<CharacterBase>> attackedCharacters;

private:
    void OnMyTurnEnter()
    {
        // The count is read before it drops. OnSkillExecuted leaves it at 1, so the fencer's next
        // turn reads 1, stores 0 and ends the skill. A count of 2 would read 2, store 1 and last
        // one own turn longer.
        const int before = turnCount--;
        if (before <= 1)
            EndSkill();
    }

    void OnTurnLeave() { attackedCharacters.clear(); }
};

namespace red_line_acts
{
Shared<SkillParamSkill1029> RecordOf(const CharacterActBase& act)
{
    // The result is null when the act has no record of this type, so callers test it before use.
    return act.SkillParam().As<SkillParamSkill1029>();
}

void Cancel(const Shared<SkillParamSkill1029>& record)
{
    if (record)
        record->CancelSkill();
}
} // namespace red_line_acts

/// The stance: each character that touches the fencer draws one answer a turn; a blow on the fencer ends it.
class PlActRedLineFootwork : public PlActFootworkBase
{
public:
    void Init() override
    {
        PlActFootworkBase::Init();
        skillParam = red_line_acts::RecordOf(*this);
        // The act listens to the same signal as its record, each under its own key, so removing
        // one hook leaves the other in place.
        Unit->OnMyTurnEnter.Add(this, &PlActRedLineFootwork::OnMyTurnEnter);
    }

    void Move() override
    {
        PlActFootworkBase::Move();
        // The record may be ended or cancelled from elsewhere, such as its own Move or another
        // act's OnDamage. Polling it here makes the stance act follow.
        if (!skillParam || !skillParam->IsExecuting())
            AbortAction();
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        if (const Ref<CharacterBase> toucher = other.Unit.As<CharacterBase>(); toucher && skillParam)
        {
            // The list lives in the record, not in this act, so it outlasts the switch to an
            // answer and back. If A touches twice and B once in one turn, A's second touch is
            // refused here while B still draws an answer.
            auto& struck = skillParam->attackedCharacters;
            if (std::ranges::find(struck, toucher) != struck.end())
                return false;
            // The parameter goes to the record's state machine, not to the act's own.
            if (const Ref<SorvaneLibrary::Fsm> skillFsm = skillParam->Fsm)
                skillFsm->SetParameter("ToAttack", true);
            // PlActRedLineAttack2 reads this in Init to limit whom its cut can hit, and clears it
            // in Final.
            Unit->TargetCharacter = toucher;
            Unit->SetTargetUnit(toucher);
            struck.push_back(toucher);
        }
        return PlActFootworkBase::OnAttackCheck(mine, other);
    }

    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        red_line_acts::Cancel(skillParam);
        return PlActFootworkBase::OnDamage(mine, other);
    }

    void Final() override
    {
        Unit->OnMyTurnEnter.RemoveAll(this);
        PlActFootworkBase::Final();
    }

    Shared<SkillParamSkill1029> skillParam;

private:
    void OnMyTurnEnter() { AbortAction(); }
};

/// The first answer: a red line cut toward the toucher, which ends with the stance.
class PlActRedLineAttack1Shl : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        skillParam = red_line_acts::RecordOf(*this);
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        // Only the first clip's shell is handed to the record, which keeps it in the list of
        // shells tied to the running skill.
        if (skillParam && !clips.empty() && clips.front() && clips.front()->ShlBase)
            skillParam->ContinuousShlList.push_back(clips.front()->ShlBase);
    }

    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        red_line_acts::Cancel(skillParam);
        return CharacterActBase::OnDamage(mine, other);
    }

    Shared<SkillParamSkill1029> skillParam;
};

/// The second answer: the fencer's own cut, which only the toucher can take.
class PlActRedLineAttack2 : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        skillParam = red_line_acts::RecordOf(*this);
        // With no toucher set the list gets no entry from here. Final must undo this, or the limit
        // would carry over into the fencer's later attacks.
        if (Unit->TargetCharacter)
            Unit->CollisionManager->ExclusiveList.push_back(Unit->TargetCharacter);
    }

    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        red_line_acts::Cancel(skillParam);
        return CharacterActBase::OnDamage(mine, other);
    }

    void Final() override
    {
        CharacterActBase::Final();
        engine::Log::Info("attack2 final");
        Unit->CollisionManager->ExclusiveList.clear();
        // Forgetting the toucher keeps a later cut from being limited to a character of an earlier
        // answer.
        Unit->TargetCharacter = nullptr;
    }

    Shared<SkillParamSkill1029> skillParam;
};

REFLECT(SkillParamSkill1029, SkillParamContinuousSkillwithShlBase, FIELDS(turnCount));
REFLECT(PlActRedLineFootwork, PlActFootworkBase);
REFLECT(PlActRedLineAttack1Shl, CharacterActBase);
REFLECT(PlActRedLineAttack2, CharacterActBase);
