#include "battle/character/HitInfo.h"
#include "battle/character/act/BoneBreakPunch.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/attack/EmActSkillMoveBase.h"
#include "battle/enemy/act/attack/EmActSkillStundby.h"
#include "battle/enemy/act/attack/EmActSpell.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/field/ShlHealing.h"
#include "battle/shell/framework/ShlClip.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/EnemyMessages.h"

/// The monk: alone it breaks the nearest player's bones; beside its allies it powers one up, then mends one, then
/// breaks bones again.
class Em055 : public OrdinaryEnemy
{
public:
    enum class MOVEMENT_TYPE
    {
        NONE,
        BONE_BREAK,
        HEAL_FIELD,
        POWER_UP,
        REGENE,
        MAX_MOVEMENT_TYPE,
    };

    void Init() override
    {
        OrdinaryEnemy::Init();
        MovementType = MOVEMENT_TYPE::NONE;
        MsgEm055Sync = New<::MsgEm055Sync>();
        HPRatio_LastTurn = 1;
        OnMyTurnLeave.Add(this, &Em055::RecordHpRatio);
        SendUnitTurnSync.Add(this, &Em055::SendSync);
        RecvUnitTurnSync.Add(this, &Em055::ReceiveSync);
    }

    void Final() override
    {
        OnMyTurnLeave.RemoveAll(this);
        SendUnitTurnSync.RemoveAll(this);
        RecvUnitTurnSync.RemoveAll(this);
        OrdinaryEnemy::Final();
    }

    MOVEMENT_TYPE MovementType = MOVEMENT_TYPE::NONE;
    Shared<::MsgEm055Sync> MsgEm055Sync;
    float HPRatio_LastTurn = 1;

private:
    void RecordHpRatio() { HPRatio_LastTurn = DamageCtrl->HPRatio(); }

    void SendSync()
    {
        if (!GameMain::Instance()->IsMulti || !GameMain::Instance()->IsMaster)
            return;
        MsgEm055Sync->HPRatio_LastTurn = static_cast<uint8_t>(HPRatio_LastTurn);
        MsgEm055Sync->send();
    }

    void ReceiveSync()
    {
        while (MsgEm055Sync->receiveDataToClass(true))
            HPRatio_LastTurn = MsgEm055Sync->HPRatio_LastTurn;
    }
};

/// Chooses the monk's movement and raises "MovementType"; beside allies it picks one of them by the turn's draw.
class Em055ActThink : public ActRouteThink
{
    enum class RNO
    {
        THINK,
        END,
    };

    using MOVEMENT_TYPE = Em055::MOVEMENT_TYPE;

    void Init() override
    {
        ActRouteThink::Init();
        Em = Unit.As<Em055>();
        Step = RNO::THINK;
    }

    void Move() override
    {
        ActRouteThink::Move();
        if (Step != RNO::THINK || !Em)
            return;
        Step = RNO::END;
        UnitList friends = Em->FriendUnits();
        std::erase_if(friends, [](const Ref<UnitBase>& unit) { return !unit || unit->IsDead; });
        // A think while alone breaks bones without moving the support cycle on.
        if (friends.size() < 2)
            BreakBones();
        else
        {
            Support(friends);
            oldMovementType = Em->MovementType;
        }
        Fsm->SetParameter("MovementType", static_cast<int>(Em->MovementType));
        EndAction();
    }

    void BreakBones() const
    {
        Em->MovementType = MOVEMENT_TYPE::BONE_BREAK;
        Em->SetTargetUnit(FindNearestPlayer());
    }

    void Support(UnitList friends) const
    {
        std::erase(friends, Unit);
        const size_t drawn = static_cast<size_t>(static_cast<float>(friends.size()) * Em->RandomRate);
        const Ref<UnitBase> pick = friends.at(std::min(drawn, friends.size() - 1));
        Em->TargetCharacter = pick.As<CharacterBase>();
        switch (oldMovementType)
        {
        case MOVEMENT_TYPE::POWER_UP: Aid(pick, MOVEMENT_TYPE::REGENE); break;
        case MOVEMENT_TYPE::BONE_BREAK: Aid(pick, MOVEMENT_TYPE::POWER_UP); break;
        default: BreakBones(); break;
        }
    }

    void Aid(Ref<UnitBase> pick, MOVEMENT_TYPE movement) const
    {
        Em->MovementType = movement;
        Em->SetTargetUnit(pick);
        Em->TargetPos = pick->Position;
    }

    RNO Step = RNO::THINK;
    Ref<Em055> Em;
    MOVEMENT_TYPE oldMovementType = MOVEMENT_TYPE::BONE_BREAK; ///< Kept from the monk's last turn.
};

/// The stand-by before the bone break; it also knows how to put out the bone break's glow.
class Em055ActBoneBreakStandby : public EmActSkillStundby
{
public:
    static constexpr const char* VfxName_Weapon = "efp_bonebreak_00";
    static constexpr const char* VfxName_Aural = "efp_aurashot_00";

    static void StopBoneBreakVfx(Ref<UnitBase> unit)
    {
        if (!unit || !unit->VfxSequenceCtrlBody)
            return;
        for (const Shared<VfxClip>& clip : unit->VfxSequenceCtrlBody->VfxList)
        {
            if (clip && clip->VfxSequence &&
                (clip->VfxSequence->VfxName == VfxName_Weapon || clip->VfxSequence->VfxName == VfxName_Aural))
                clip->Stop(VfxSequence::STOP_TYPE::STOP);
        }
    }
};

/// The dash at the victim; a touch raises "ToAttack".
class Em055ActBoneBreakMove : public EmActSkillMoveBase
{
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        EmActSkillMoveBase::OnAttackCheck(mine, other);
        Fsm->SetParameter("ToAttack", true);
        return true;
    }
};

/// The bone-breaking blow, with a glow that follows the monk's body and a crack on whom it strikes.
class Em055ActBoneBreakAttack : public ActBoneBreakPunch
{
    void Final() override
    {
        Em055ActBoneBreakStandby::StopBoneBreakVfx(Unit);
        // The blow's own sequences, time-out and shells end with it like any other act's.
        CharacterActBase::Final();
    }
};

/// A spell that lays a heal field, which lasts as many turns as the monk's second skill says.
class Em055ActHealField : public EmActSpell
{
    void OnCreateShl(const ShlClipList& clips) override
    {
        EmActSpell::OnCreateShl(clips);
        if (clips.empty() || !clips.front() || !clips.front()->ShlBase)
            return;
        if (const Ref<ShlHealing> field = clips.front()->ShlBase.As<ShlHealing>())
            field->skillID = SkillInfo::ENEMY_SKILL02;
    }
};

REFLECT(Em055, OrdinaryEnemy);
REFLECT(Em055ActThink, ActRouteThink);
REFLECT(Em055ActBoneBreakStandby, EmActSkillStundby);
REFLECT(Em055ActBoneBreakMove, EmActSkillMoveBase);
REFLECT(Em055ActBoneBreakAttack, ActBoneBreakPunch);
REFLECT(Em055ActHealField, EmActSpell);
