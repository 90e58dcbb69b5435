// Dangerous Switch: the thief throws bombs at the enemies in front, then sets off every bomb on the arena at once and
// is blown aloft, swelling as it rises. The legendary thief dashes instead, leaving a time bomb on each unit it hits.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/object/barrel/Barrels.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/shell/framework/SharedShells.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/thief/ShlThrowingBomb.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

/// Sends the thrown bombs round the enemies in front, best aligned first.
class PlActDangerouSwitchThrow : public CharacterActBase
{
public:
    UnitList targets;
    int index = 0;

    void Init() override
    {
        CharacterActBase::Init();
        targets = Character()->GetTargetInAngle(Player()->FlickDir);
        index = 0;
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            const Ref<ShlThrowingBomb> bomb = clip ? clip->ShlBase.As<ShlThrowingBomb>() : nullptr;
            if (!bomb || targets.empty())
                continue;
            bomb->SetTargetUnit(targets[static_cast<size_t>(index)]);
            index = (index + 1) % static_cast<int>(targets.size());
        }
    }
};

/// Sets off every bomb and bomb barrel on the arena, whoever laid it, and is blown along its facing.
class PlActDangerouSwitchExplosion : public CharacterActBase
{
public:
    Ref<engine::Node> trans;

    void Init() override
    {
        CharacterActBase::Init();
        using LINE = UnitManager::MOVE_LINE;
        IgniteBombs(LINE::PLAYER_SHELL);
        IgniteBombs(LINE::NPC_SHELL);
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(LINE::OM))
        {
            if (const Ref<Om0600> barrel = unit.As<Om0600>())
                barrel->ForceIgnition();
        }
        IgniteBombs(LINE::ENEMY_SHELL);
        // Even a flick of no strength blows the thief a tenth of the way.
        const float strength = engine::Lerp(0.1f, 1.0f, Player()->FlickLevel);
        Unit->Velocity = MathExt::GetAxisZ(Unit->Rotation) * (ActParam->ActionPhysicsParam.SpeedXZ.Value * strength);
        Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value;
        trans = Unit->FindTransform("Trans");
        Swell = 1;
    }

    void MoveAfter() override
    {
        CharacterActBase::MoveAfter();
        if (!trans)
            return;
        // The swelling compounds frame by frame while the body is high; it is kept apart because the motion poses
        // the joint's scale anew every frame.
        const float height = trans->Position().y;
        if (height > ActParam->float1)
            Swell *= (height - ActParam->float1) * ActParam->float0 + 1;
        trans->SetLocalScale(trans->LocalScale() * Swell);
    }

    void Final() override
    {
        CharacterActBase::Final();
        Swell = 1;
        if (trans)
            trans->SetLocalScale(Vec3::One);
    }

private:
    float Swell = 1;

    static void IgniteBombs(UnitManager::MOVE_LINE line)
    {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
        {
            if (const Ref<ShlBomberBase> bomb = unit.As<ShlBomberBase>())
                bomb->ForceIgnition();
        }
    }
};

/// The legendary dash, which asks for the follow-up blow at every hit; its hits leave time bombs on their units.
class PlActJigenBakudan : public PlActMoveBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        LOOP,
        EXIT,
    };

    RNO Rno = RNO::INIT;

    void Init() override
    {
        PlActMoveBase::Init();
        Rno = RNO::INIT;
        Unit->DamageCtrl->Reset();
    }

    void Move() override
    {
        PlActMoveBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::START;
            MoveInit();
            break;
        case RNO::START:
            if (MoveStart() == MOVE_RESULT::EXIT)
                Finish();
            else
                Rno = RNO::LOOP;
            break;
        case RNO::LOOP:
            if (MoveLoop() == MOVE_RESULT::EXIT)
                Finish();
            break;
        case RNO::EXIT: break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        CharacterActBase::OnAttack(mine, other);
        if (Fsm)
            Fsm->SetParameter("ToAttack", true);
        return true;
    }

private:
    void Finish()
    {
        Rno = RNO::EXIT;
        EndAction();
    }
};

/// The blow after the legendary dash; it ends with its motion.
class PlActJigenBakudanAttack : public CharacterActBase
{
public:
    void Move() override
    {
        CharacterActBase::Move();
        if (CheckMotionEnd())
            EndAction();
    }
};

REFLECT(PlActDangerouSwitchThrow, CharacterActBase);
REFLECT(PlActDangerouSwitchExplosion, CharacterActBase);
REFLECT(PlActJigenBakudan, PlActMoveBase);
REFLECT(PlActJigenBakudanAttack, CharacterActBase);
