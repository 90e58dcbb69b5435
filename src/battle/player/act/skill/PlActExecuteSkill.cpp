/*
 * Lets one state of the main flow host a whole sub state machine. The shared base starts the
 * machine on a step, polls its "IsFsmEnd" and "IsFsmAbort" flags on later steps, and sends it to
 * "Root" when the state is left. The derived states choose the machine and the state it begins in:
 * one takes the flow of the player's selected skill, the other the sub-action named on the player.
 * A last state hosts nothing and watches the flows held by the player's skill controllers instead.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "core/fsm/Fsm.h"

/// A state of the main flow that runs one sub state machine to its end, and restarts it when it aborts.
class PlActRunSubFsm : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        SubFsm = nullptr;
        _isRunning = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The start happens on a step, not in Init, so that an abort can come back to this branch.
        // The flags are therefore read one step after the start at the earliest.
        if (!_isRunning)
        {
            _isRunning = true;
            Character()->EndSubAction();
            SubFsm = StartSubFsm();
        }
        else if (SubFsm->GetBoolParameter("IsFsmEnd"))
        {
            EndAction();
        }
        else if (SubFsm->GetBoolParameter("IsFsmAbort"))
        {
            // SubFsm keeps the aborted machine until the next step starts one again, and that
            // start reads the player's choice afresh.
            _isRunning = false;
        }
    }

    void Final() override
    {
        CharacterActBase::Final();
        // SubFsm is still null when the state is left before its first step.
        if (SubFsm)
            SubFsm->ShiftState("Root");
        Character()->EndSubAction();
    }

protected:
    virtual Ref<SorvaneLibrary::Fsm> StartSubFsm() = 0;

private:
    Ref<SorvaneLibrary::Fsm> SubFsm;
    bool _isRunning = false;
};

/// The character's turn: opens the skill menu and runs the selected skill's flow from its stand-by on.
class PlActExecuteSkill : public PlActRunSubFsm
{
public:
    void Init() override
    {
        PlActRunSubFsm::Init();
        const Ref<PlayerBase> player = Player();
        player->AttackLevel = PlayerBase::ATTACK_LEVEL::LEVEL3;
        player->AttackSpeedRate = 1;
        player->IsSkillDone = false;
        // Clearing the choice matters: StartSubFsm tells by NONE that nothing was selected and
        // falls back to the first slot.
        player->SelectedSkillId = SkillInfo::NONE;
        player->SelectedSkillLevel = 1;
        if ((player->PlayerFlag & PlayerBase::NO_SKILL_MENU) == 0)
            CreateSkillMenu();
        player->Fsm->SetParameter("ToDead", false);
    }

    void Move() override
    {
        const Ref<PlayerBase> player = Player();
        // Opens the menu again when it is gone although the skill is not done and the player is
        // not busy. This comes before the base step, which may start the skill's flow.
        if (!player->SkillMenuExist && !player->IsSkillDone && !player->Busy())
            CreateSkillMenu();
        PlActRunSubFsm::Move();
    }

    void Final() override
    {
        PlActRunSubFsm::Final();
        Player()->KillSkillMenu(-1);
        if (!PlayerBase::IsArenaBattle())
            CharacterBase::DropVfxAtOnce(Player()->StandbyVfx);
    }

    // Hands the running skill's level to the shells that this state spawns. Until StartSubFsm has
    // run, that level is the one left in SkillLevel, at first 1. Clips without a shell are passed
    // over.
    void OnCreateShl(const ShlClipList& clips) override
    {
        for (const auto& clip : clips)
        {
            if (clip->ShlBase)
                clip->ShlBase->Level = SkillLevel;
        }
    }

private:
    void CreateSkillMenu()
    {
        const Ref<PlayerBase> player = Player();
        // A player on auto gets the menu just while its auto move is still at INIT, and
        // NO_SKILL_MENU is not looked at; for others that flag decides. In both cases the menu is
        // created on the master alone.
        const bool needsMenu = player->IsAuto() ? player->AutoMoveRno == PlayerBase::AUTO_MOVE_RNO::INIT
                                                : (player->PlayerFlag & PlayerBase::NO_SKILL_MENU) == 0;
        if (needsMenu && GameMain::Instance()->IsMaster)
            player->CreateSkillMenu();
    }

    Ref<SorvaneLibrary::Fsm> StartSubFsm() override
    {
        const Ref<PlayerBase> player = Player();
        // Without a choice the first slot runs, at its own level, so that its controller carries the level it runs at.
        if (player->SelectedSkillId == SkillInfo::NONE)
            player->SelectSkillSlot(PlayerBase::JOB);

        const auto skill =
            player->SkillParam.at(player->ConvertSkillIdToIndex(player->SelectedSkillId, player->SelectedSkillLevel));
        SkillLevel = skill->SkillLevel;
        // The level goes in before the shift to "Standby", so that the state can read it from its
        // start. A flow that declares no integer "Level" is left as it is.
        if (skill->Fsm->IsIntParameterExist("Level"))
            skill->Fsm->SetParameter("Level", SkillLevel);
        skill->Fsm->ShiftState("Standby");
        SwitchOnEffects(*skill->Fsm);
        return skill->Fsm;
    }

    /// A flow names passives in "EffectId0" to "EffectId9" and branches on the matching "Effect" flags.
    void SwitchOnEffects(SorvaneLibrary::Fsm& fsm) const
    {
        for (char digit = '0'; digit <= '9'; ++digit)
        {
            const std::string id = std::string("EffectId") + digit;
            const std::string flag = std::string("Effect") + digit;
            // The digit pairs the names: if "EffectId3" holds a passive that the player has,
            // "Effect3" becomes true. The id's existence is tested first because its value is read
            // next, and a flow may declare fewer than ten. A passive that the player lacks leaves
            // its flag untouched.
            if (fsm.IsIntParameterExist(id) && Player()->HasPassiveId(fsm.GetIntParameter(id)) &&
                fsm.IsBoolParameterExist(flag))
                fsm.SetParameter(flag, true);
        }
    }

    int SkillLevel = 1;
};

/// Runs the sub-action that the character has asked for, such as a smash.
class PlActExecuteSubAction : public PlActRunSubFsm
{
    Ref<SorvaneLibrary::Fsm> StartSubFsm() override
    {
        const Ref<SorvaneLibrary::Fsm> fsm = Unit->SubFsm.at(Player()->SubActionID);
        fsm->ShiftState(Player()->SubActionStateName);
        return fsm;
    }
};

/// Waits for the second part of a lasting skill, which its controller shell runs.
class PlActExecuteSkillSecond : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Unit->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
    }

    void Move() override
    {
        CharacterActBase::Move();
        bool isWaiting = false;
        for (const Ref<ShlSkillCtrl>& controller : Player()->ShlSkillCtrlList)
        {
            // Controllers without a flow do not count as something to wait for.
            if (!controller || !controller->SkillFsm)
                continue;
            isWaiting = true;
            if (controller->SkillFsm->GetBoolParameter("IsFsmEnd"))
                EndAction();
        }
        // With no flow to wait for, the state ends as soon as the game is no longer busy. With
        // several flows, the first to report its end is enough.
        if (!isWaiting && !GameMain::Instance()->CheckGameBusy(true))
            EndAction();
    }
};

REFLECT(PlActExecuteSkill, CharacterActBase);
REFLECT(PlActExecuteSubAction, CharacterActBase);
REFLECT(PlActExecuteSkillSecond, CharacterActBase);
