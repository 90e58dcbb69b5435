// The echo song: the magician sings, and the skill that it used last plays again by itself at that skill's level.
#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/act/standby/PlActSkillStandby.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/fsm/Fsm.h"

namespace yamabiko_acts
{
constexpr int SongLevel = 1;
constexpr int EffectSlots = 10;

bool IsSong(int skill)
{
    return skill == SkillInfo::YAMABIKO_NO_UTA;
}

/// The slot of the song: the one at level 1, or whichever level the character holds it at.
Shared<::SkillParam> SongSlot(const PlayerBase& player)
{
    Shared<::SkillParam> held;
    for (const auto& skill : player.SkillParam)
    {
        if (!skill || !IsSong(skill->SkillId))
            continue;
        if (skill->SkillLevel == SongLevel)
            return skill;
        held = skill;
    }
    return held;
}
} // namespace yamabiko_acts

/// How long the repeated skill waits before it goes by itself, and what shows on the singer at the call.
class Skill4034AdjustParam : public SkillAdjustParam
{
public:
    float SkillActivationTime = 0; ///< Frames.
    std::string whenCallVfxName;
};

/// Tells the song when the skill that it called has ended.
class ShlYamabiko : public ShlBase
{
public:
    void OnEndSubFsmEvent() { EndYamabikoFsm(); }

    /// Puts the song's own flow to its end, as the song that the character last chose.
    void EndYamabikoFsm()
    {
        const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>();
        if (!player)
            return;
        const Shared<::SkillParam> song = yamabiko_acts::SongSlot(*player);
        if (!song || !song->Fsm)
            return;
        player->SelectedSkillLevel = yamabiko_acts::SongLevel;
        if (song->Fsm->IsIntParameterExist("Level"))
            song->Fsm->SetParameter("Level", yamabiko_acts::SongLevel);
        song->Fsm->ShiftState("End");
        player->PreSelectedSkillId = SkillInfo::YAMABIKO_NO_UTA;
        player->PreSelectedSkillLevel = yamabiko_acts::SongLevel;
    }
};

/// The song's stand-by: remembers the skill used before the song, and selects it as the song launches.
class PlActPrepareStandbyYamabiko : public PlActSkillStandby
{
public:
    void Init() override
    {
        PlActSkillStandby::Init();
        const Ref<PlayerBase> player = Player();
        player->SetSkillReadyTimer(0);
        repeatSkillID = player->PreSelectedSkillId;
        repeatSkillLevel = player->PreSelectedSkillLevel;
    }

    void Final() override
    {
        PlActSkillStandby::Final();
        Player()->SelectedSkillId = repeatSkillID;
        Player()->SelectedSkillLevel = repeatSkillLevel;
    }

    SkillInfo::SKILL_ID repeatSkillID = SkillInfo::NONE;
    int repeatSkillLevel = 1;
};

/// The song itself: once the singing motion is over, the remembered skill's flow starts over from its stand-by, which
/// aims and launches on its own.
class PlActCallYamabiko : public CharacterActBase
{
public:
    enum class RNO
    {
        EXEC_SUB_FSM,
        WAIT_SUB_FSM_END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        const Ref<PlayerBase> player = Player();
        Rno = RNO::EXEC_SUB_FSM;
        preUsedYamabiko = false;
        repeatSkillID = player->SelectedSkillId;
        repeatSkillLevel = player->SelectedSkillLevel;
        if (repeatSkillID == SkillInfo::NONE || yamabiko_acts::IsSong(repeatSkillID))
        {
            preUsedYamabiko = true;
            return;
        }
        player->PlayerFlag |= PlayerBase::AUTO;
        if (const auto tuning = Tuning())
            player->SetSkillReadyTimer(tuning->SkillActivationTime);
        if (ActParam->Shl.empty())
            return;
        const Ref<ShlYamabiko> echo =
            ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, Vec3::Zero, Quat::Identity, {}, Unit).As<ShlYamabiko>();
        if (echo)
            player->OnEndSkill.Add(echo.Get(), &ShlYamabiko::OnEndSubFsmEvent);
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (preUsedYamabiko)
        {
            EndAction();
            return;
        }
        if (Rno != RNO::EXEC_SUB_FSM || !Character()->IsMotionEnd())
            return;
        Rno = RNO::WAIT_SUB_FSM_END;
        const Ref<PlayerBase> player = Player();
        const int index = player->ConvertSkillIdToIndex(repeatSkillID, repeatSkillLevel);
        const Ref<SorvaneLibrary::Fsm> fsm = player->SkillParam.at(index)->Fsm;
        fsm->ShiftState("Root");
        player->EndSubAction();
        if (fsm->IsIntParameterExist("Level"))
            fsm->SetParameter("Level", repeatSkillLevel);
        fsm->ShiftState("Standby");
        SwitchOnEffects(*fsm);
        if (const auto tuning = Tuning(); tuning && !tuning->whenCallVfxName.empty())
            VfxSystem::Instance()->Play(tuning->whenCallVfxName, Unit->GetNode());
    }

    SkillInfo::SKILL_ID repeatSkillID = SkillInfo::NONE;
    int repeatSkillLevel = 1;
    bool preUsedYamabiko = false; ///< There was nothing to repeat.
    RNO Rno = RNO::EXEC_SUB_FSM;

private:
    Shared<Skill4034AdjustParam> Tuning() const
    {
        const Shared<::SkillParam> song = yamabiko_acts::SongSlot(*Player());
        return song ? Player()->GetSkillAdjustParam<Skill4034AdjustParam>(song->SkillId, song->SkillLevel) : nullptr;
    }

    /// The repeated skill keeps the legendary effects that the caster's passives give it.
    void SwitchOnEffects(SorvaneLibrary::Fsm& fsm) const
    {
        for (int slot = 0; slot < yamabiko_acts::EffectSlots; ++slot)
        {
            const std::string id = engine::Format("EffectId{}", slot);
            const std::string flag = engine::Format("Effect{}", slot);
            if (fsm.IsIntParameterExist(id) && Player()->HasPassiveId(fsm.GetIntParameter(id)) &&
                fsm.IsBoolParameterExist(flag))
                fsm.SetParameter(flag, true);
        }
    }
};

/// The song's end: a song chosen next finds a song to repeat, and so does nothing; the song's messenger goes.
class PlActSubFsmEndYamabiko : public PlActSubFsmEnd
{
public:
    void Init() override
    {
        const Ref<PlayerBase> player = Player();
        player->PreSelectedSkillId = SkillInfo::YAMABIKO_NO_UTA;
        player->PreSelectedSkillLevel = yamabiko_acts::SongLevel;
        // A computer ally's shells live on a line of their own.
        for (const auto line : {UnitManager::MOVE_LINE::PLAYER_SHELL, UnitManager::MOVE_LINE::NPC_SHELL})
        {
            for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
            {
                const Ref<ShlYamabiko> echo = unit.As<ShlYamabiko>();
                if (!echo || echo->ParentUnit != Unit)
                    continue;
                player->OnEndSkill.Remove(echo.Get(), &ShlYamabiko::OnEndSubFsmEvent);
                echo->KillRequest();
            }
        }
        PlActSubFsmEnd::Init();
    }
};

/// Leaving the song clears the choice, so that nothing is left selected for the stand-by that starts over.
class PlActSubFsmAbortYamabiko : public PlActSubFsmAbort
{
public:
    void Init() override
    {
        Player()->SelectedSkillId = SkillInfo::NONE;
        Player()->SelectedSkillLevel = 1;
        PlActSubFsmAbort::Init();
    }
};

REFLECT(Skill4034AdjustParam, SkillAdjustParam, FIELDS(SkillActivationTime, whenCallVfxName));
REFLECT(ShlYamabiko, ShlBase);
REFLECT(PlActPrepareStandbyYamabiko, PlActSkillStandby);
REFLECT(PlActCallYamabiko, CharacterActBase);
REFLECT(PlActSubFsmEndYamabiko, PlActSubFsmEnd);
REFLECT(PlActSubFsmAbortYamabiko, PlActSubFsmAbort);
