#pragma once

#include "battle/framework/GameMain.h"
#include "battle/framework/UnitSingleton.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/stage/MissedMembersNotice.h"
#include "battle/stage/StageEventHandler.h"
#include "core/RandomExt.h"

#include <set>
#include <string>
#include <vector>

class BattleLineBase;
class BgCollisionAsset;
class BgModelSetup;
class CharacterBase;
class EnemyBase;
class PlayerBase;
class QuestInfo;
class ShlBase;
class StageActionManager;
class StageInfoData;
namespace engine
{
class Material;
}

/// The stage itself: runs the stage flow, shows the arena and is where units meet for turns and stage events.
class StageCtrl : public UnitSingleton<StageCtrl>
{
public:
    using StageEventHandler = ::StageEventHandler;
    using OnStageEventHandler = ::OnStageEventHandler;
    using OnStageEventHandlerDelegate = ::OnStageEventHandlerDelegate;
    using NameSet = std::set<std::string>;

    enum class TURN_KIND
    {
        NONE,
        PLAYER_TURN,
        ENEMY_TURN
    };
    enum class RNO
    {
        MOVE,
        ALMOST_CLEAR
    };
    enum class GRAPHICS_MODE_CHANGE_RNO
    {
        IDLE,
        WAIT
    };
    enum class TURN_CHANGE_REQ
    {
        NONE,
        BY_TIME,
        BY_INDEX
    };

    static constexpr int ON_STAGE_EVENT_PRIORITY_DEFAULT = 1000;

    struct STAGE_START_EVENT_PRIORITY
    {
        enum
        {
            PL_LEADER_BUFF,
            BOSS_ACTION,
            EM_LEADER_BUFF,
            DEFAULT = ON_STAGE_EVENT_PRIORITY_DEFAULT
        };
    };

    struct PLAYER_TURN_BEFORE_EVENT_PRIORITY
    {
        enum
        {
            LOW,
            BOSS_ACTION,
            DEFAULT = ON_STAGE_EVENT_PRIORITY_DEFAULT
        };
    };

    struct MY_TURN_EVENT_PRIORITY
    {
        enum
        {
            SOUL_BREAK,
            DEFAULT = ON_STAGE_EVENT_PRIORITY_DEFAULT
        };
    };

    struct PLAYER_TURN_END_EVENT_PRIORITY
    {
        enum
        {
            PLAYER_SKILL,
            KANI_MISSILE,
            KUMO_BOMB,
            AMON_G_SPHERE,
            DEFAULT = ON_STAGE_EVENT_PRIORITY_DEFAULT
        };
    };

    // The quest.
    Shared<::QuestInfo> QuestInfo;
    int CurrentStageIndex = 0;
    Shared<StageInfoData> StageInfo;
    RNO Rno = RNO::MOVE;
    bool IsBoss = false;
    int RandomSeed = 0;
    /// Chance for the rules that belong to no one unit, seeded from `RandomSeed` alike on every device. Effects and
    /// loading never draw from it, so that the same seed and input give the same battle.
    ::RandomExt RuleRandom{0};
    /// Chance for the flights of the mana and coins that the fight wins, seeded from `RandomSeed` too. They are only
    /// shown, but the turn waits for them to land, and the fight goes on moving while it waits; drawn from the cosmetic
    /// source, their length would hang on whatever effects drew before, in this battle or an earlier one.
    ::RandomExt RewardFlightRandom{0};
    Ref<::StageActionManager> StageActionManager;

    // The turn.
    TURN_KIND TurnKind = TURN_KIND::NONE; ///< The side that held the last turn.
    TURN_CHANGE_REQ TurnChangeReq = TURN_CHANGE_REQ::NONE;
    int TurnChangeTime = 0;
    int TurnChangeIndex = 0;
    bool IsBattle = false; ///< From the turn's stand-by until its change begins.
    bool CallOnPlayerTurn = false;
    bool CallOnNpcTurn = false;
    bool CallOnEnemyTurn = false;
    std::vector<Ref<UnitBase>> EntryShlInTurn;

    engine::Event<> OnStageInit;
    engine::Event<> OnStageClear;
    // Raised as a side's cycle of turns begins.
    engine::Event<> OnPlayerTurn;
    engine::Event<> OnNpcTurn;
    engine::Event<> OnEnemyTurn;
    // Raised for every turn.
    engine::Event<> OnTurnEnter;
    engine::Event<> OnTurnLeave;

    StageEventHandler OnStageStartEvent;
    StageEventHandler OnPlayerTurnBeforeEvent;
    StageEventHandler OnNpcTurnBeforeEvent;
    StageEventHandler OnMyTurnEvent;
    StageEventHandler OnPlayerTurnEndEvent;
    StageEventHandler OnNpcTurnEndEvent;

    // The tutorial's script answers these by setting IsTutorialEnd.
    engine::Event<> OnTutorialOpening;
    engine::Event<> OnTutorialEnding;
    engine::Event<> OnTutorialBattle;
    engine::Event<> OnTutorialPreChangeTurn;
    Ref<ShlBase> ShlTutorialCtrl;
    bool IsTutorialEnd = false;

    // The party.
    std::vector<Ref<PlayerBase>> PlEntryList; ///< In the order in which the next stage queues them.
    std::vector<Ref<PlayerBase>> DeadPlayerList;
    std::vector<Ref<PlayerBase>> ResurrectPlayerList;
    int PlDieDemoIdx = 0;
    std::vector<int> WinPosNo; ///< Each slot's spot in the win pose; empty outside it.
    int QuestStarSeCall = -1;  ///< The player whose voice has yet to open the quest.

    // The arena.
    std::string BgName;
    Ref<engine::Node> BgObject;
    Shared<::BgCollisionAsset> BgCollisionAsset;
    Ref<BattleLineBase> BattleLine;
    float BgScale = 0;
    float ZRate = 1;
    Vec3 AxisZ;
    Vec3 AxisY;
    float CameraAngle = 0;
    float CameraCoAngle = 0;
    Quat WorldToGameRot;
    bool StandbyDarkness = false;
    /// The members of a shared battle who never reached it, still to be told of.
    MissedMembersNotice MissedMembers;
    std::vector<engine::Color> BgColorList; ///< This frame's requests to tint the background; the darkest wins.
    std::vector<VfxHandle> EnemyMarkerCircle;
    VfxHandle BattleWinVFX;

    // What is loaded for the stage.
    NameSet CurrentAssetBundleList;
    NameSet CurrentVfxList;
    GameMain::GRAPHICS_LEVEL CurrentGraphicsLevel{};
    GameMain::MEMORY_SAVE_MODE CurrentMemorySaveMode{};

    static Ref<StageCtrl> CreateStageCtrl();

    void CreateComponent() override;
    void Init() override;
    void Move() override;
    void MoveSecond() override;
    void MoveExit() override;
    void MoveAfter() override;
    void Final() override;
    void OnFsmEnter(Ref<SorvaneLibrary::Fsm> fsm) override;

    int CurrentStageNo() const { return CurrentStageIndex + 1; }
    int StageCount() const;
    bool IsLastStage() const { return CurrentStageIndex >= StageCount() - 1; }

    /// Ends the turn; a caller that is not at the head of the queue is ignored.
    void ChangeTurnByTime(int waitingTime, Ref<CharacterBase> caller);
    void ChangeOrderByTime(Ref<CharacterBase> unit, int waitingTime);
    /// Not called yet: a rule that moves a unit to a set place in the turn order would call this.
    void ChangeOrderByIndex(Ref<CharacterBase> unit, int index);
    void PlayerTurnEnd();

    void EntryOnStageStartEvent(const OnStageEventHandlerDelegate& delegate, Ref<UnitBase> srcUnit, int priority)
    {
        OnStageStartEvent.Add(delegate, priority, srcUnit);
    }
    void RemoveOnStageStartEvent(const OnStageEventHandlerDelegate& delegate) { OnStageStartEvent.Remove(delegate); }
    void EntryOnPlayerTurnBeforeEvent(const OnStageEventHandlerDelegate& delegate, Ref<UnitBase> srcUnit, int priority)
    {
        OnPlayerTurnBeforeEvent.Add(delegate, priority, srcUnit);
    }
    void RemoveOnPlayerTurnBeforeEvent(const OnStageEventHandlerDelegate& delegate)
    {
        OnPlayerTurnBeforeEvent.Remove(delegate);
    }
    void EntryOnNpcTurnBeforeEvent(const OnStageEventHandlerDelegate& delegate, Ref<UnitBase> srcUnit, int priority)
    {
        OnNpcTurnBeforeEvent.Add(delegate, priority, srcUnit);
    }
    void RemoveOnNpcTurnBeforeEvent(const OnStageEventHandlerDelegate& delegate)
    {
        OnNpcTurnBeforeEvent.Remove(delegate);
    }
    /// Not called yet: a unit that acts at the start of each player's own turn would register here.
    void EntryOnMyTurnEvent(const OnStageEventHandlerDelegate& delegate, Ref<UnitBase> srcUnit, int priority)
    {
        OnMyTurnEvent.Add(delegate, priority, srcUnit);
    }
    /// Not called yet: a unit that stops acting at the start of each player's own turn would call this.
    void RemoveOnMyTurnEvent(const OnStageEventHandlerDelegate& delegate) { OnMyTurnEvent.Remove(delegate); }
    void EntryOnPlayerTurnEndEvent(const OnStageEventHandlerDelegate& delegate, Ref<UnitBase> srcUnit, int priority)
    {
        OnPlayerTurnEndEvent.Add(delegate, priority, srcUnit);
    }
    void RemoveOnPlayerTurnEndEvent(const OnStageEventHandlerDelegate& delegate)
    {
        OnPlayerTurnEndEvent.Remove(delegate);
    }
    void EntryOnNpcTurnEndEvent(const OnStageEventHandlerDelegate& delegate, Ref<UnitBase> srcUnit, int priority)
    {
        OnNpcTurnEndEvent.Add(delegate, priority, srcUnit);
    }
    void RemoveOnNpcTurnEndEvent(const OnStageEventHandlerDelegate& delegate) { OnNpcTurnEndEvent.Remove(delegate); }

    static void EnumStageAssetBundleList(NameSet& paths, const StageInfoData& stage);
    /// The bundles that the stage's enemies name in turn; the enemies' own must be loaded.
    static void EnumOptionalAssetBundleList(NameSet& paths, const StageInfoData& stage);
    static void EnumStageVfx(NameSet& names, const StageInfoData& stage);

    Shared<::BgModelSetup> BgModelSetup() const;
    void CreateBgModel(Shared<::BgModelSetup> modelSetup, const std::string& bgName,
                       Shared<::BgCollisionAsset> bgCollision);
    void DeleteBgModel();
    void CalcCameraAngle(const Vec3& position, const Vec3& interest);
    void CreateBattleLine();
    void DestroyBattleLine();
    bool IsBattleLineBusy() const;

    void StartBlinkPlayer();
    void StopBlinkPlayer();
    /// Blinks the enemies that the acting player's chosen skill is strong against.
    void StartBlinkEnemy();
    void StopBlinkEnemy();
    void CreateEnemyMarker();
    void CreateEnemyMarker(Ref<EnemyBase> enemy);
    void DeleteEnemyMarker();
    void DeleteEnemyMarker(Ref<EnemyBase> enemy);
    static bool IsDominantElement(int skillId, int skillLevel, Ref<PlayerBase> player, Ref<EnemyBase> enemy);

private:
    void InitStageCtrl();
    void WatchGraphicsLevel();
    void WatchBossHp();
    static bool IsArenaInSight();
    void InstantiateBackground(const ::BgModelSetup& setup, const std::string& bgName);
    void ReportArenaSizeToCamera(const ::BgModelSetup& setup) const;
    void CorrectMaterialsSub(Ref<engine::Node> node);
    void ApplyBgColor();
    void BlinkPlayerMove();
    void BlinkEnemyMove();
    void AddMarker(Ref<CharacterBase> character, bool isBoss);

    GRAPHICS_MODE_CHANGE_RNO GraphicsLevelChangeRno = GRAPHICS_MODE_CHANGE_RNO::IDLE;
    std::vector<Shared<engine::Material>> BgMaterials;
    bool IsPlayerBlinking = false;
    float PlayeBlinkTimer = 0;
    bool IsEnemyBlinking = false;
    float EnemyBlinkTimer = 0;
};
