/*
 * Runs a mist-laying enemy and the acts its state flow plays. The think act chooses a movement and
 * a target, keeps the choice on the unit and passes it to the flow as "MovementType". Swamps reach
 * swampCtrl by two roads: those the unit creates itself, and those that arrive as shells of the
 * swamp act. The hit point ratio is recorded as the unit's turn ends, and in multiplayer the
 * master's copy is sent to the others. Handlers hooked in Init are taken off again in Final.
 */
#include "battle/enemy/family/Em052.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/attack/EmActSkillBarrage.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/shell/enemy/em052/ShlEm052PoisonMistSwamp.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/shell/support/ShlOverDrive.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/EnemyMessages.h"
#include "net/multi/sync/RetainUnitsCtrl.h"

namespace em052
{
constexpr size_t SwampAsset = 0; ///< The swamp's place among the bundle's optional assets.
}

void Em052::Init()
{
    OrdinaryEnemy::Init();
    MovementType = MOVEMENT_TYPE::NONE;
    MsgEm052Sync = New<::MsgEm052Sync>();
    HPRatio_LastTurn = 1;
    OnMyTurnLeave.Add(this, &Em052::RecordHpRatio);
    SendUnitTurnSync.Add(this, &Em052::SendSync);
    RecvUnitTurnSync.Add(this, &Em052::ReceiveSync);
    swampCtrl = New<RetainUnitsCtrl>(Ref<UnitBase>(this));
    // The callback holds a plain `this`, so it may run only while the unit lives. Each call lays a
    // new swamp as well as returning its message.
    swampCtrl->CreateMessage = [this] { return CreatePoisonMessage(); };
    AddedOverDriveThisTurn = false;
    FirstPlayer = nullptr;
    // Entries may be null. With no player of order 0, FirstPlayer stays null, and both the hook
    // below and its removal in Final are skipped.
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
    {
        if (player && player->PlayerOrder == 0)
            FirstPlayer = player;
    }
    if (FirstPlayer)
        FirstPlayer->OnMyTurnEnter.Add(this, &Em052::OnFirstPlayerTurn);
}

// FirstPlayer is a separate unit with its own event list, so its handler must come off here too,
// or its next turn would call into a finished enemy.
void Em052::Final()
{
    OnMyTurnLeave.RemoveAll(this);
    SendUnitTurnSync.RemoveAll(this);
    RecvUnitTurnSync.RemoveAll(this);
    if (FirstPlayer)
        FirstPlayer->OnMyTurnEnter.RemoveAll(this);
    OrdinaryEnemy::Final();
}

Ref<ShlEm052PoisonMistSwamp> Em052::CreateSwamp(Vec3 position, Quat rotation)
{
    const std::vector<Shared<engine::Asset>>& assets = CharacterBundle()->OptionalAssets;
    // The bounds check comes before the indexing: an empty asset list gives 0 < 0, so setup is
    // null and no swamp is made. An asset of another type ends the same way.
    const auto setup = em052::SwampAsset < assets.size() ? assets[em052::SwampAsset].As<ShlSetup>() : nullptr;
    if (!setup)
        return nullptr;
    const auto swamp = ShlBase::CreateShl(setup, position, rotation, {}, this).As<ShlEm052PoisonMistSwamp>();
    AddSwampList(swamp);
    return swamp;
}

Ref<ShlEm052PoisonMistSwamp> Em052::SetPoisonSwamp()
{
    return CreateSwamp(Position, Rotation);
}

// The offset runs along the unit's forward direction turned about the up axis, and the swamp's
// facing turns by the same angle. With angle 0 and offset 2 it lies two units straight ahead,
// facing as the unit does.
Ref<ShlEm052PoisonMistSwamp> Em052::SetPoisonSwamp(float offset, float angle)
{
    const Quat turn = Quat::AngleAxis(angle, Vec3::Up);
    return CreateSwamp(Position + turn * Forward() * offset, Rotation * turn);
}

Shared<MsgRetainUnitsSync> Em052::CreatePoisonMessage()
{
    const Ref<ShlEm052PoisonMistSwamp> swamp = SetPoisonSwamp();
    return swamp ? Shared<MsgRetainUnitsSync>(swamp->msg) : nullptr;
}

// Accepts null, because CreateSwamp hands over its cast result unchecked.
void Em052::AddSwampList(Ref<ShlEm052PoisonMistSwamp> swamp)
{
    if (swampCtrl && swamp)
        swampCtrl->add(swamp, swamp->msg);
}

void Em052::DelSwampList(Ref<ShlEm052PoisonMistSwamp> swamp)
{
    if (swampCtrl)
        swampCtrl->del(swamp);
}

void Em052::AllShlActionEnd()
{
    if (swampCtrl)
        swampCtrl->delall();
}

// Until the unit's next turn ends, the field keeps the ratio from the end of this one, whatever
// damage comes between.
void Em052::RecordHpRatio()
{
    HPRatio_LastTurn = DamageCtrl->HPRatio();
}

void Em052::SendSync()
{
    if (!GameMain::Instance()->IsMulti || !GameMain::Instance()->IsMaster)
        return;
    MsgEm052Sync->HPRatio_LastTurn = static_cast<uint8_t>(HPRatio_LastTurn);
    MsgEm052Sync->send();
}

void Em052::ReceiveSync()
{
    // Drains every waiting message, so the last one received stands.
    while (MsgEm052Sync->receiveDataToClass(true))
        HPRatio_LastTurn = MsgEm052Sync->HPRatio_LastTurn;
}

void Em052::OnFirstPlayerTurn()
{
    AddedOverDriveThisTurn = false;
}

/// Chooses the mist for a player within reach, and otherwise the laser and the frozen arrow by turns.
class Em052ActThink : public CharacterActBase
{
public:
    static constexpr float DISTANCE_POISON_MIST = 2.5f;

    enum class RNO
    {
        THINK,
        END,
    };

    // IsUsedBakuenLaser is left alone here; clearing it would make each distant think choose the
    // laser again.
    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::THINK;
        Em = Unit.As<Em052>();
    }

    void Move() override
    {
        using Movement = Em052::MOVEMENT_TYPE;
        CharacterActBase::Move();
        // The exchange spends the step at once, so later calls of Move choose nothing until Init
        // runs again.
        if (std::exchange(Rno, RNO::END) != RNO::THINK || !Em)
            return;
        const Ref<UnitBase> nearest = FindNearestPlayer();
        // With nobody found, Aim is skipped and the unit's former target stays.
        if (!nearest)
            Em->MovementType = Movement::POISON_MIST;
        else if (engine::Distance(Unit->Position, nearest->Position) < DISTANCE_POISON_MIST)
            Aim(Movement::POISON_MIST, nearest);
        else if (IsUsedBakuenLaser)
        {
            Aim(Movement::FROZEN_ARROW, FindFarthestPlayer());
            IsUsedBakuenLaser = false;
        }
        else
        {
            // A mist turn leaves the flag untouched. Nearest distances of 4, 2 and 4 on successive
            // thinks give laser, mist, arrow; exactly 2.5 already counts as out of reach.
            Aim(Movement::BAKUEN_LASER, nearest);
            IsUsedBakuenLaser = true;
        }
        // The flow gets the enum's number: laser 1, arrow 2, mist 3. Reordering MOVEMENT_TYPE
        // would change what the flow receives.
        Em->SetFsmParameter("MovementType", static_cast<int>(Em->MovementType));
        EndAction();
    }

private:
    // A null target is still passed on to SetTargetUnit, while TargetPos keeps its earlier value.
    void Aim(Em052::MOVEMENT_TYPE movement, Ref<UnitBase> target) const
    {
        Em->MovementType = movement;
        Unit->SetTargetUnit(target);
        if (target)
            Unit->TargetPos = target->Position;
    }

    RNO Rno = RNO::THINK;
    Ref<Em052> Em;
    bool IsUsedBakuenLaser = false; ///< Kept from one turn to the next.
};

/// Raises the mage's own overdrive.
class Em052ActOverDrive : public CharacterActBase
{
public:
    enum class RNO
    {
        CREATE,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::CREATE;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (std::exchange(Rno, RNO::END) != RNO::CREATE)
            return;
        // An overdrive already attached gains a level instead of a second one being started.
        // Otherwise the act's first shell supplies the setup, and an empty shell list starts
        // nothing.
        if (const Ref<ShlBase> attached = ShlOverDrive::Attached(*Unit))
        {
            if (const Ref<ShlOverDrive> controller = attached.As<ShlOverDrive>())
                controller->AddDriveLevel();
        }
        else if (!ActParam->Shl.empty())
        {
            ShlOverDrive::Start(ActParam->Shl.front()->ShlSetup, Unit);
        }
    }

private:
    RNO Rno = RNO::CREATE;
};

/// The mist's spray; the body turns to its held pose once the cast motion has run.
class Em052ActPoisonMistFire : public EmActSkillBarrage
{
public:
    enum class RNO2
    {
        START_MOTION,
        END,
    };

    void Init() override
    {
        EmActSkillBarrage::Init();
        Em = Unit.As<Em052>();
        Rno2 = Em ? RNO2::START_MOTION : RNO2::END;
    }

    void Move() override
    {
        EmActSkillBarrage::Move();
        // Moving to END makes the pose change happen once; without it, each later motion end would
        // set the pose again.
        if (Rno2 == RNO2::START_MOTION && (Character()->IsMotionEnd() || Character()->IsMotionLoopEnd()))
        {
            Character()->SetMotion("atk03_l");
            Rno2 = RNO2::END;
        }
    }

private:
    Ref<Em052> Em;
    RNO2 Rno2 = RNO2::START_MOTION;
};

/// Lays the swamps of the mist and plays the closing motion.
class Em052ActPoisonMistSetSwamp : public CharacterActBase
{
public:
    enum class RNO
    {
        ATTACK,
        WAIT_MOTION,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Em = Unit.As<Em052>();
        Rno = Em ? RNO::ATTACK : RNO::END;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::ATTACK:
            // The time-out also leads to the closing motion, so the act does not depend on the
            // loop ending.
            if (Unit->IsTimeout || Character()->IsMotionLoopEnd())
            {
                Character()->SetMotion("atk03_e");
                Rno = RNO::WAIT_MOTION;
            }
            break;
        case RNO::WAIT_MOTION:
            if (Character()->IsMotionEnd() || Character()->IsMotionLoopEnd())
            {
                EndAction();
                Rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
    }

    // These swamps are made from the act's shells and bypass CreateSwamp, so they must be
    // registered here. Empty clips and shells of other types are passed over.
    void OnCreateShl(const ShlClipList& clips) override
    {
        for (const auto& clip : clips)
        {
            if (const auto swamp = clip && clip->ShlBase ? clip->ShlBase.As<ShlEm052PoisonMistSwamp>() : nullptr;
                swamp && Em)
                Em->AddSwampList(swamp);
        }
        CharacterActBase::OnCreateShl(clips);
    }

private:
    Ref<Em052> Em;
    RNO Rno = RNO::ATTACK;
};

REFLECT(Em052AdjustParam, SkillAdjustParam, FIELDS(overdrive));
REFLECT(Em052, OrdinaryEnemy);
REFLECT(Em052ActThink, CharacterActBase);
REFLECT(Em052ActOverDrive, CharacterActBase);
REFLECT(Em052ActPoisonMistFire, EmActSkillBarrage);
REFLECT(Em052ActPoisonMistSetSwamp, CharacterActBase);
