// The caster's poison cloud, which lies until the caster's next turn begins and hurts players only, and the acts
// that keep a cloud or a swamp harmless for its first second.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/ShlRetentionBase.h"
#include "battle/shell/enemy/em052/ShlEm052PoisonMistSwamp.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"

namespace shl_em012_poison_mist
{
constexpr const char* PoolEffect = "efp_poisonpool_00";
constexpr float HarmlessFrames = 60;
constexpr size_t MostClouds = 12;
} // namespace shl_em012_poison_mist

class ShlEm012PoisonMistRetention : public ShlRetentionBase
{
public:
    int RemainingTurn = 0;
    Ref<EnemyBase> Enemy;

    void Init() override
    {
        ShlRetentionBase::Init();
        efc = VfxSystem::Instance()->Play(shl_em012_poison_mist::PoolEffect, GetNode(), DeltaTimeCtrl);
        Enemy = ParentUnit.As<EnemyBase>();
        if (Enemy)
        {
            // The caster holds this handler until Final removes it, and the same pair of object
            // and method must be given there.
            Enemy->OnMyTurnEnter.Add(this, &ShlEm012PoisonMistRetention::OnTurnEnterPoisonMist);
            // One turn: the caster's next turn start brings this to 0 and kills the cloud. Without
            // an enemy as parent it stays 0, and the act ends its action on the step after arming.
            RemainingTurn = 1;
        }
        ShlFlag |= SPLASHABLE;
    }

    void Move() override
    {
        ShlRetentionBase::Move();
        if (efc)
            efc->GetNode()->SetPosition(UnitUtil::ToDispPosition(Position));
    }

    void Final() override
    {
        ShlRetentionBase::Final();
        StopEffect();
        if (Enemy)
            Enemy->OnMyTurnEnter.Remove(this, &ShlEm012PoisonMistRetention::OnTurnEnterPoisonMist);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // Answered before the base sees the hit, so striking anything but a player has none of the
        // base's effects.
        if (!other.Unit.As<PlayerBase>())
            return false;
        return ShlRetentionBase::OnAttack(mine, other);
    }

protected:
    void OnIdle() override
    {
        ShlRetentionBase::OnIdle();
        StopEffect();
    }

    void OnResurrect() override
    {
        ShlRetentionBase::OnResurrect();
        // OnIdle stopped the effect and dropped its handle, so coming back needs a new one.
        efc = VfxSystem::Instance()->Play(shl_em012_poison_mist::PoolEffect, GetNode(), DeltaTimeCtrl);
    }

private:
    void OnTurnEnterPoisonMist()
    {
        if (--RemainingTurn <= 0)
            Kill();
    }

    void StopEffect()
    {
        if (efc)
            efc->Stop();
        // Dropping the handle lets idling and then Final both call this, with only the first
        // stopping the effect; Move also stops placing it.
        efc = nullptr;
    }

    VfxHandle efc;
};

/// Keeps a cloud harmless for a second, then arms it with the state's pooled collision, and ends once its turns are
/// spent.
class ShlActPoisonCloudBase : public ShlActBase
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
        Unit->Rotation = Quat{};
        Rno = RNO::INIT;
        Timer = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            // This step adds no time. At 1 frame per step, the first Move only leaves INIT, the
            // next sixty bring Timer to 60, and the collision is set on the sixty-first; the turns
            // are first looked at on the sixty-second.
            Rno = RNO::WAIT;
            Timer = 0;
            break;
        case RNO::WAIT:
            Timer += DeltaTime60;
            if (Timer >= shl_em012_poison_mist::HarmlessFrames)
            {
                // With an empty pool nothing is set, yet the state still moves on so that the turn
                // check can end the cloud.
                if (!ActParam->CollisionSequencePool.empty())
                    Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool.front(), 0,
                                                                 CollisionManager::UID_OVERRIDE::DEFAULT);
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            if (RemainingTurns() <= 0)
            {
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

protected:
    // Read on the steps of MOVE alone; zero or less ends the action, so the overrides return 0
    // when the unit is not of the type they expect.
    virtual int RemainingTurns() const = 0;

    RNO Rno = RNO::INIT;
    float Timer = 0;
};

/// The caster's cloud; at most twelve stay, and the oldest beyond them go idle.
class ShlActEm012PoisonMistRetention : public ShlActPoisonCloudBase
{
public:
    void Init() override
    {
        ShlActPoisonCloudBase::Init();
        std::vector<Ref<ShlEm012PoisonMistRetention>> clouds;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL))
        {
            if (const Ref<ShlEm012PoisonMistRetention> cloud = unit.As<ShlEm012PoisonMistRetention>())
                clouds.push_back(cloud);
        }
        // Idles from the front, which holds the oldest only as long as UnitsOf lists units in
        // order of creation. With 14 clouds, indices 0 and 1 go idle; with 12 or fewer none does.
        // The limit is added to the index because subtracting it from an unsigned size below 12
        // would wrap round.
        for (size_t index = 0; index + shl_em012_poison_mist::MostClouds < clouds.size(); ++index)
            clouds[index]->ActIdle(true);
    }

protected:
    int RemainingTurns() const override
    {
        const Ref<ShlEm012PoisonMistRetention> cloud = Unit.As<ShlEm012PoisonMistRetention>();
        return cloud ? cloud->RemainingTurn : 0;
    }
};

/// The poison mage's swamp, which its mage's list ends.
class ShlActEm052PoisonMistSwampUpdate : public ShlActPoisonCloudBase
{
protected:
    // The count lives in the swamp's message, not in the act, so lowering it there is what ends
    // the action.
    int RemainingTurns() const override
    {
        const Ref<ShlEm052PoisonMistSwamp> swamp = Unit.As<ShlEm052PoisonMistSwamp>();
        return swamp ? swamp->msg->RemainingTurn : 0;
    }
};

REFLECT(ShlEm012PoisonMistRetention, ShlRetentionBase);
REFLECT(ShlActPoisonCloudBase, ShlActBase);
REFLECT(ShlActEm012PoisonMistRetention, ShlActPoisonCloudBase);
REFLECT(ShlActEm052PoisonMistSwampUpdate, ShlActPoisonCloudBase);
