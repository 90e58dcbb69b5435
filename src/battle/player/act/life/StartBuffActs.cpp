/*
 * Times two short acts that open a battle: a leader's shells to its allies, and the party's items.
 * Both add up Timer in sixtieths of a second and guard their effect with a flag, because Move may
 * run again after the moment has passed. Init resets timer and flag for another run.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/RaidItemParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/stage/StageCtrl.h"
#include "core/audio/AudioSystem.h"

/// After `float0` frames a leader sends its first shell to each of its allies.
class PlActStartBuff : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Timer = 0;
        _HasSent = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The flag is touched only once the time is reached, thanks to the short circuit. With
        // float0 at 30 and a step of 1, the 30th call sends.
        if ((Timer += DeltaTime60) < ActParam->float0 || std::exchange(_HasSent, true))
            return;
        for (const Ref<UnitBase>& ally : Unit->FriendUnits())
        {
            // The list of friends can contain the leader, which is skipped. The act needs at least
            // one shell entry, as front() on an empty list is undefined.
            if (ally != Unit)
                ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, Unit->Position, Unit->Rotation, {}, Unit)
                    ->SetTargetUnit(ally);
        }
        AudioSystem::Instance()->Play("bsystem_leader_buffup_01");
        EndAction();
    }

    void Final() override
    {
        CharacterActBase::Final();
        // Takes this player's handler off the stage's start event, also when the act is cut short.
        // The stage may be gone by then.
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->RemoveOnStageStartEvent({Player().Get(), &PlayerBase::ExecuteStartBuff});
    }

    void OnCreateVfx(const VfxClipList& clips) override
    {
        CharacterActBase::OnCreateVfx(clips);
        const Ref<engine::Node> head = Unit->FindTransform("Head");
        // The head's position relative to the unit's node; without a "Head" node the effect starts
        // from the unit's own position.
        const Vec3 headPos = head ? head->Position() - Unit->GetNode()->Position() : Vec3::Zero;
        for (const Shared<VfxClip>& clip : clips)
        {
            if (clip->VfxSequence->VfxName == "efp_leaderbuff_00")
                clip->VfxObject->PositionOffset = headPos + Character()->CharacterModelSetup()->HeadAttachOffset;
        }
    }

private:
    float Timer = 0;
    bool _HasSent = false;
};
REFLECT(PlActStartBuff, CharacterActBase);

/// Shows the items that the party has brought: the mana comes after `float0` frames, and the end `float1` later.
class PlActRaidBuff : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Timer = 0;
        _HasEaten = false;
        // The sound depends on the effect having started.
        if (Character()->PlayFollowingVfx("efp_leaderbuff_02"))
            AudioSystem::Instance()->Play("bsystem_leader_buffup_02");
    }

    void Move() override
    {
        CharacterActBase::Move();
        Timer += DeltaTime60;
        // The flag is spent at `float0` even without the nut. With 20 and 40, mana comes at 20 and
        // the end at 60; one long frame past both still gives the mana first.
        if (Timer >= ActParam->float0 && !std::exchange(_HasEaten, true) &&
            (Player()->StartBuffFlag & PlayerBase::MYSTERY_NUT) != 0)
            Player()->RecoveryMana(GameMain::Instance()->CommonParam->RaidItemParam->RecoveryMana);
        if (Timer >= ActParam->float0 + ActParam->float1)
            EndAction();
    }

private:
    float Timer = 0;
    bool _HasEaten = false;
};
REFLECT(PlActRaidBuff, CharacterActBase);
