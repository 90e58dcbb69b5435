#include "battle/shell/magic/ShlPoisonMist.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitManager.h"
#include "battle/player/skill/magician/SkillParamPoisonMist.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"

namespace shl_poison_mist
{
/// At most this many pools of one side lie on the arena; the oldest give way.
constexpr size_t MostPools = 12;
/// A pool poisons once it has lain for a second.
constexpr float SettleFrames = 60;
} // namespace shl_poison_mist

REFLECT(ShlPoisonMist, ShlRetainUnitsBase);

void ShlPoisonMist::Init()
{
    ShlRetainUnitsBase::Init();
    Character = ParentUnit.As<CharacterBase>();
    if (Character)
    {
        Character->OnMyTurnEnter.Add(this, &ShlPoisonMist::OnMyTurnEnterCharacterBase);
        msg->RemainingTurn = 1;
    }
    SkillParamPoison = SkillParam.As<SkillParamPoisonMist>();
    // A pool that the record made for a guest was listed by the record.
    if (SkillParamPoison)
        SkillParamPoison->AddPoisonList(this);
    ShlFlag |= SPLASHABLE;
}

void ShlPoisonMist::Final()
{
    // A pool that a splash washed away leaves its record's list too.
    KillPoisonMist();
    ShlRetainUnitsBase::Final();
    if (Character)
        Character->OnMyTurnEnter.Remove(this, &ShlPoisonMist::OnMyTurnEnterCharacterBase);
}

void ShlPoisonMist::Delete()
{
    KillRequest();
    if (Fsm)
        Fsm->SetParameter("IsActionEnd", true);
}

void ShlPoisonMist::KillPoisonMist()
{
    if (SkillParamPoison)
        SkillParamPoison->DelPoisonList(this);
}

void ShlPoisonMist::OnMyTurnEnterCharacterBase()
{
    if (--msg->RemainingTurn <= 0 && SkillParamPoison)
        SkillParamPoison->DelPoisonList(this);
}

/// The pool lying on the arena: it stays where it was placed, makes room for itself among its side's twelve, and after
/// a second switches to its poisoning shape.
class ShlActPoisonMistRetention : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        MOVE,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        Unit->Velocity = Vec3::Zero;
        Unit->Rotation = Quat::Identity;
        const Ref<PlayerBase> player = Shl()->ParentUnit.As<PlayerBase>();
        const auto line =
            player && player->IsNpc ? UnitManager::MOVE_LINE::NPC_SHELL : UnitManager::MOVE_LINE::PLAYER_SHELL;
        std::vector<Ref<ShlPoisonMist>> pools;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
        {
            if (const Ref<ShlPoisonMist> pool = unit.As<ShlPoisonMist>())
                pools.push_back(pool);
        }
        for (size_t index = 0; index + shl_poison_mist::MostPools < pools.size(); ++index)
            pools[index]->KillPoisonMist();
        Rno = RNO::INIT;
        Timer = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::WAIT;
            Timer = 0;
            break;
        case RNO::WAIT:
            Timer += DeltaTime60;
            if (Timer >= shl_poison_mist::SettleFrames)
            {
                if (!ActParam->CollisionSequencePool.empty())
                    Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool.front());
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
        case RNO::END: break;
        }
    }

    RNO Rno = RNO::INIT;
    float Timer = 0;
};

REFLECT(ShlActPoisonMistRetention, ShlActBase);
