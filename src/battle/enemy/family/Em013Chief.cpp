/*
 * Runs a wolf that keeps a pack of hounds around it. An event handler ahead of the player turn
 * moves the chief up the queue, fixes how many hounds to call and picks the summon or the one-time
 * power-up. The summon action creates the hounds outside the arena, orders them in later and may
 * hand over to the power-up through the state machine. The assault action passes its target on to
 * the hounds that its buff reaches. The pack is counted afresh from the battle's enemy list, so no
 * tally has to be kept.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/act/TurnActs.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/arena/BgCollisionAsset.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/think/EmActDecision.h"
#include "battle/enemy/family/Em006.h"
#include "battle/enemy/family/Em013.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/AdjustParam.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/wave/WaveManager.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/fsm/Fsm.h"

/// Which hounds a chief calls.
class Em013AdjustParam : public AdjustParam
{
public:
    struct EnemyId
    {
        int ParentId = 0;
        int ChildId = 0;
    };

    /// The first entry also serves the chiefs that have none of their own.
    std::vector<EnemyId> EnemyIds;

    int ChildOf(int parentId) const
    {
        // Searched from the back, so the last of several entries for one parent wins. With {0, 5},
        // {7, 8}, {7, 9}, parent 7 gets 9 and parent 3 falls back to 5; an empty list gives 0.
        const auto own = std::find_if(EnemyIds.rbegin(), EnemyIds.rend(),
                                      [parentId](const EnemyId& entry) { return entry.ParentId == parentId; });
        return own != EnemyIds.rend() ? own->ChildId : EnemyIds.empty() ? 0 : EnemyIds.front().ChildId;
    }
};

/// A wolf that leads a pack of hounds: it calls them in, sends them on assaults, and rouses them once when badly hurt.
class Em013Chief : public Em013
{
public:
    int SummonNum = 0;

    void Init() override
    {
        constexpr int Priority = StageCtrl::PLAYER_TURN_BEFORE_EVENT_PRIORITY::BOSS_ACTION;
        Em013::Init();
        if (const auto tuning = CharacterSetup()->AdjustParam.As<Em013AdjustParam>())
            FollowerEnemyID = tuning->ChildOf(enemy_id);
        StageCtrl::Instance()->EntryOnPlayerTurnBeforeEvent({this, &Em013Chief::OnPlayerTurnBeforeEvent}, this,
                                                            Priority);
    }

    void Final() override
    {
        Em013::Final();
        // The stage may already be gone by now, hence the test. The handler removed here must
        // match the one entered in Init.
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->RemoveOnPlayerTurnBeforeEvent({this, &Em013Chief::OnPlayerTurnBeforeEvent});
    }

    static int FollowerCount()
    {
        return static_cast<int>(std::ranges::count_if(
            GameMain::Instance()->Enemies(), [](const Ref<UnitBase>& unit) { return unit.As<Em006>() != nullptr; }));
    }

    /// True once in the chief's life, when it is badly hurt.
    bool TakePowerUp() { return DamageCtrl->HPRatio() < 0.25f && !std::exchange(UsedPowerUp, true); }

    Ref<Em006> SummonHellHound(Vec3 position, Vec3 target) const
    {
        const auto bundle =
            AssetBundleSystem::Instance()->GetAsset<::CharacterBundle>("battle/em/em006_20_character_bundle.asset");
        const Ref<Em006> hound = bundle ? CreateEnemy(FollowerEnemyID, 1, 0, bundle).As<Em006>() : nullptr;
        if (!hound)
            return nullptr;
        WaveManager::Instance()->AddUnit(hound);
        TurnManager::Instance()->Entry(hound, TurnManager::WaitTimeMax);
        hound->Position = hound->DispPosition = position;
        hound->TargetPos = target;
        hound->Rotation = hound->DispRotation = Quat::LookRotation(target - position);
        return hound;
    }

private:
    void OnPlayerTurnBeforeEvent()
    {
        constexpr int SmallPack = 4;
        if (IsDead)
            return;
        StepAheadOfPack();
        // Below half HP the chief calls 8 hounds instead of 4. PlaceHounds reads this number when
        // the summon starts.
        SummonNum = DamageCtrl->HPRatio() < 0.5f ? 2 * SmallPack : SmallPack;
        // Summoning comes first and does not spend the power-up on such a turn; the summon action
        // asks for it at its end instead. With 4 hounds left and 8 called, the pack can reach 12.
        if (FollowerCount() <= SmallPack)
            SetSubAction("Summon");
        else if (TakePowerUp())
            SetSubAction("PowerUp");
    }

    /// Takes the place in the queue of the first hound that is about to act.
    void StepAheadOfPack()
    {
        if (!TurnNode || TurnNode->WaitingTime != 1)
            return;
        const auto& queue = TurnManager::Instance()->NodeList;
        const auto hound = std::ranges::find_if(
            queue, [](const Shared<::TurnNode>& node) { return node->Unit.As<Em006>() && node->WaitingTime <= 1; });
        if (hound == queue.end())
            return;
        TurnManager::Instance()->ChangeOrderByIndex(this, static_cast<int>(hound - queue.begin()));
        // Written after the move, so that the wait is 1 whatever the reordering made of it.
        TurnNode->WaitingTime = 1;
    }

    int FollowerEnemyID = 0;
    // Spent by TakePowerUp, whose HP test comes first: a call at 25% or more leaves it unspent.
    // The true result comes once, so the caller must act on it.
    bool UsedPowerUp = false;
};

/// Ends, for an assault, if there are hounds; aborts for an attack of its own.
class Em013ActThinkChief : public EmActDecision
{
    void Decide() override { EndOrAbort(Em013Chief::FollowerCount() > 0); }
};

/// Sets every hound that its buff reaches on the nearest player.
class Em013ActAssault : public CharacterActBase
{
    void Init() override
    {
        // Set before the base Init, so the target is in place when that runs; OnBuff reads it back
        // later.
        Unit->SetTargetUnit(FindNearestPlayer());
        CharacterActBase::Init();
    }

    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        const Ref<UnitBase> prey = Unit->TargetUnit();
        // Anything but a dog is turned away here, before the base handles the buff.
        if (!prey || !other.Unit.As<EnemyDogBase>())
            return false;
        Unit->HateOrderUnit = prey;
        const bool result = CharacterActBase::OnBuff(mine, other);
        Unit.As<Em013>()->MarkPrey();
        // Other dogs, and hounds that cannot move, go through the base's buff handling but get no
        // order.
        if (const auto hound = other.Unit.As<Em006>(); hound && hound->CanMove())
        {
            hound->SetSubAction("AssaultWait");
            hound->TargetPos = prey->Position;
            hound->SetTargetUnit(prey);
            hound->ExtendOrder();
        }
        return result;
    }
};

/// Once all is still, howls with its second motion and sends the state's first shell over the pack.
class Em013ActPowerUp : public CharacterActBase
{
    enum class RNO
    {
        INIT,
        START,
        END
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        constexpr float HowlFrame = 40;
        CharacterActBase::Move();
        // One branch runs per call, so the frame that starts the howl does not also test the
        // motion frame, which could still belong to the motion before.
        if (Rno == RNO::INIT && !GameMain::Instance()->CheckGameBusy(false, false, Unit))
        {
            PlayMotionSlot(ActParam->Motion1);
            Rno = RNO::START;
        }
        else if (Rno == RNO::START && Character()->MotionFrame() >= HowlFrame)
        {
            RousePack();
            Rno = RNO::END;
        }
        else if (Rno == RNO::END && Character()->IsMotionEnd())
        {
            EndAction();
        }
    }

    void OnCreateShl(const ShlClipList& clips) override { Em013::AimAtDogs(clips); }

    void RousePack() const
    {
        UnitList pack = Em013::Dogs();
        // The chief is a dog too and takes itself out here, whereas the shells in OnCreateShl keep
        // it in their list.
        std::erase(pack, Unit);
        if (pack.empty() || ActParam->Shl.empty())
            return;
        if (const Ref<ShlBase> shell = ShlBase::CreateShl(ActParam->Shl[0]->ShlSetup, {}, Quat::Identity, {}, Unit))
            shell->CollisionManager->ExclusiveList = pack;
    }

    RNO Rno = RNO::INIT;
};

class Em013ActSummon : public CharacterActBase
{
    enum class RNO
    {
        INIT,
        WAIT,
        SUMMON,
        END
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        constexpr float CallFrame = 30;
        CharacterActBase::Move();
        const auto chief = Unit.As<Em013Chief>();
        if (Rno == RNO::INIT)
        {
            PlaceHounds(*chief);
            Rno = RNO::WAIT;
        }
        else if (Rno == RNO::WAIT && chief->MotionFrame() >= CallFrame)
        {
            // The exchange empties the list as it hands it over, so each hound gets the order
            // once.
            for (const Ref<Em006>& hound : std::exchange(SummonList, {}))
                hound->SetSubAction("Intrusion");
            Rno = RNO::SUMMON;
        }
        else if (Rno == RNO::SUMMON && chief->IsMotionEnd())
        {
            // The parameter goes in before EndAction, so that it is already set when the action
            // ends.
            if (chief->TakePowerUp())
                Fsm->SetParameter("ToPowerUp", true);
            EndAction();
            Rno = RNO::END;
        }
    }

    /// Outside the arena, beyond its corners and then its sides.
    void PlaceHounds(const Em013Chief& chief)
    {
        constexpr Vec2 Bearings[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        constexpr float WallMargin = 1.5f;
        constexpr float StartFactor = 2.5f;
        const Vec2 half = BgCollision::Instance()->BgCollisionAsset->SquareSize / 2;
        // A RandomRate of 1 gives (0.25, 0, -0.25) and 0.5 gives no shift. It is taken from the
        // start and added to the goal, so the hounds come in slightly askew.
        const Vec3 jitter = Vec3{1, 0, -1} * ((chief.RandomRate - 0.5f) / 2);
        SummonList.clear();
        // SummonNum must not exceed the 8 bearings; 4 takes the corners alone.
        for (const Vec2 bearing : std::span(Bearings).first(chief.SummonNum))
        {
            // In a 20 by 20 arena the first goal is (8.5, 0, 8.5) and its start, before the
            // jitter, (21.25, 0, 21.25), well outside the edge at 10.
            const Vec3 goal{(half.x - WallMargin) * bearing.x, 0, (half.y - WallMargin) * bearing.y};
            if (const Ref<Em006> hound = chief.SummonHellHound(goal * StartFactor - jitter, goal + jitter))
                SummonList.push_back(hound);
        }
    }

    RNO Rno = RNO::INIT;
    std::vector<Ref<Em006>> SummonList;
};

REFLECT(Em013Chief, Em013);
REFLECT(Em013ActThinkChief, ActThink);
REFLECT(Em013ActAssault, CharacterActBase);
REFLECT(Em013ActPowerUp, CharacterActBase);
REFLECT(Em013ActSummon, CharacterActBase);
REFLECT(Em013AdjustParam::EnemyId, void, FIELDS(ParentId, ChildId));
REFLECT(Em013AdjustParam, AdjustParam, FIELDS(EnemyIds));
