#pragma once

#include "ui/battle/result/MultiFollowStatus.h"

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "ui/battle/result/ResultSupport.h"
#include "ui/framework/menu/HudManagerBase.h"

#include <algorithm>
#include <string>
#include <vector>

class AnimationHandler;
class BattleHudResultRankUpAnimation;
class EquipmentStatus;
class ItemStatus;
class PacketObject;
class PlayerStatus;
class ResultArenaPointUpdateStatus;
class ResultArenaStatus;
class ResultBox;
class ResultCharacterStatus;
class ResultDefenceRaidStatus;
class ResultEquipmentStatus;
class ResultPlayerStatus;
class ResultPointTally;
class ResultPvPPlayerStatus;
class ResultRaidStatus;
class ResultSecretNoteStatus;
struct PacketObjectDataCharacter;
struct ResultReward;

namespace api
{
struct QuestFinishReply;
}

namespace engine
{
class Animator;
}

/// A co-player whom the player may choose to follow.

/// The last screen of a battle. It sees the outcome through to the server, and then walks the player through what the
/// battle has brought, one canvas for each step. The stage polls IsEnd.
class BattleResultMenu : public HudManagerBase
{
    REFLECTED;

public:
    enum class CanvasType
    {
        ROOT,
        BASE,
        RESULT_TITLE,
        RAID_RESULT,
        RAID_RANKING_RESULT,
        DEFENCE_RAID_BOSS_RESULT,
        DEFENCE_RAID_QUEST_RESULT,
        PLAYER_EXP,
        CHARACTER_EXP,
        RANKUP,
        FIRST_BONUS,
        CLEAR_BONUS,
        ORB,
        ITEM_BOX,
        TAP,
        FOLLOW,
        FOLLOW_MULTI,
        DIALOG,
        DIALOG_ROOT,
        PVP,
        PVP_RANK_POINT,
        PVP_POINT_UPDATE,
        RESULT_TITLE_PVP,
    };

    enum class ModeType
    {
        PVP,
        PVP_RANK_POINT,
        PVP_POINT_UPDATE,
        RAID_RESULT,
        DEFENCE_RAID_RESULT,
        EXP_PLAYER,
        RANK_UP,
        EXP_CHARACTER,
        FIRST_BONUS,
        CLEAR_BONUS,
        GET_ORB,
        GET_SecretNote,
        GET_ITEMBOX,
        FOLLOW,
        END,
    };

    Ref<engine::Text> BaseQuestName;

    // Events and the arena.
    Ref<ResultRaidStatus> RaidStatus;
    Ref<ResultRaidStatus> RankingRaidStatus;
    Ref<ResultDefenceRaidStatus> DefenceRaidBossStatus;
    Ref<ResultDefenceRaidStatus> DefenceRaidQuestStatus;
    Ref<ResultArenaStatus> ArenaStatus;
    Ref<ResultPvPPlayerStatus> ArenaPlayerStatus;
    Ref<ResultArenaPointUpdateStatus> ArenaPointUpdateStatus;

    // Experience.
    Ref<ResultPlayerStatus> ExpPlayer;
    Ref<engine::Text> ExpGold;
    Ref<engine::Text> ExpRankExp;
    Ref<engine::Text> ExpCharacter;
    Ref<ResultCharacterStatus> ExpCharacterBase;
    Ref<engine::Node> ExpCharacterRoot;
    Ref<engine::Text> RankUpRank;
    Ref<engine::Text> RankUpEquipmentBox;
    Ref<engine::Node> RankUpEquipmentGroup;

    // Earnings.
    Ref<ItemStatus> OrbIconPrefab;
    Ref<ResultSecretNoteStatus> SecretNotePrefab;
    Ref<ResultEquipmentStatus> TreasureIconPrefab;
    Ref<engine::Node> FirstClearBonusRect;
    Ref<engine::Node> EveryClearBonusRect;
    Ref<engine::Node> EarnOrbRect;
    /// The item box's grid, and the view around it.
    Ref<engine::UiRect> EarnTreasureRect;
    Ref<engine::ScrollView> ItemBoxScrollRect;
    /// Row i shows whose luck won the i-th luck reward.
    std::vector<Ref<ResultCharacterStatus>> LuckCharacters;
    /// The luck bonus's cut-in, put away when the luck bonus is cut short.
    Ref<engine::Animator> LuckBonusCutIn;
    /// Glitters over a step that holds something premium.
    Ref<engine::Node> PremiumEffect;
    Ref<engine::Text> SellCount;
    Ref<engine::Text> SellGold;
    Ref<engine::Text> SellDialogText;
    /// Every box is open; selecting and selling are allowed.
    bool IsItemBoxAllAnimationEnd = false;

    // Following.
    Ref<engine::Text> FollowPlayerName;
    Ref<engine::Node> MultiFollowPlayersRectTransform;
    Ref<MultiFollowStatus> MultiFollowPlayerPrefab;
    Ref<engine::Text> CurrentFollowNum;
    Ref<engine::Text> MaxFollowText;
    engine::Color ColorWillFollowCount;
    engine::Color ColorDefaultFollowCount;
    Ref<engine::Node> MultiFollowButton;
    /// Stands in for the button while too many are chosen.
    Ref<engine::Node> DammyMultiFollowButton;

    BattleResultMenu() : HudManagerBase(CanvasType::RESULT_TITLE_PVP) {}

    static Ref<BattleResultMenu> Instance() { return _Instance; }

    /// Shows the title over the win poses, before one of the three starts.
    void OnStartTitleAnimation();
    void RequestStart(const BattleHudResultContext& context);
    /// After a retreat from a defence raid's boss.
    void RequestStartLose(const BattleHudResultContext& context);
    void RequestStartPvP(const BattleHudResultContext& context);
    bool IsEnd() const { return IsBusy() && _Mode == ModeType::END; }
    ModeType Mode() const { return _Mode; }

    /// Skips the step's animation, or goes on to the next step.
    void OnTap();
    /// Gets past whatever step is up.
    void AutoSkip();

    /// The item box's canvas has opened: a tap may skip its boxes even if their presentation never began.
    void CallbackEndItemCanvas() { _IsItemBoxSetup = true; }
    void OnSelectedIcon(Ref<ResultBox> icon);
    /// Shows the details of the note at that place of the item box's notes, from 1.
    void OnSelectedSecretNoteIcon(int listID, int id);
    void OnCallbackAllEquipmentSelected();
    void OnSellEquipmentEnable();
    void OnDialogOK(bool isOk);
    void OnFollowYes();
    void OnFollowNo();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    using Treasures = std::vector<Ref<ResultEquipmentStatus>>;
    using SecretNotes = std::vector<Ref<ResultSecretNoteStatus>>;

    // The finish request and the steps: BattleResultMenu.cpp.
    const api::QuestFinishReply& _Reply() const;
    const std::string& _OwnPlayerId() const;
    Ref<PacketObject> _FinishRequest() const;
    /// Sends the request until it has succeeded, or failed for good.
    engine::Task _Deliver(Ref<PacketObject> request);
    void _AdoptFinishReply();
    engine::Task _DelayCall();
    engine::Task _DelayLoseCall();
    engine::Task _DelayPvPCall();
    void _SetupBase();
    void _SetupEventPoints();
    void _SetupBonusCharacters();
    void Initialize();
    void _OpenSteps(std::vector<CanvasType> steps, Ref<engine::Animator> title);
    void _EnterStep(CanvasType step);
    void ResultModeAnimation();
    engine::Task ResultCanvasChangeAndAnimation(CanvasType step);
    void _End();

    // Experience: BattleResultMenuExperience.cpp.
    void _SetupPlayerExp();
    void _SetupCharacterExp();
    bool _IsRankUp() const;
    void _PlayRankUpAnimation();
    bool _IsEndCharacterExp() const;
    void _SkipCharacterExp();
    /// The record of that character; none when the reply leaves it out.
    static const PacketObjectDataCharacter* _RecordOf(const std::vector<PacketObjectDataCharacter>& records,
                                                      const std::string& id);

    // Earnings and selling: BattleResultMenuEarnings.cpp.
    bool _IsOrbGet() const;
    bool _IsTreasureGet() const;
    void _SetupEarn();
    /// Builds one list of item-box icons in the grid, after the icons already there.
    template <class Record>
    void _SetupItemBox(const std::vector<Record>& rewards, Treasures& treasures, SecretNotes& notes);
    void _ShowLuckCharacters();
    /// Lets the premium effect glitter over a step that holds something premium.
    void _ShowPremiumEffect(bool isShown);
    template <class Icons>
    static bool _IsAnyPremium(const Icons& icons)
    {
        return std::ranges::any_of(icons, [](const auto& icon) { return icon->IsPremiumItem(); });
    }
    /// A list that has not been built yet, or is empty, counts as ended.
    template <class Icons>
    static bool _IsEnd(const Icons& icons)
    {
        return std::ranges::all_of(icons, [](const auto& icon) { return icon->IsAnimationEnd(); });
    }
    bool _IsEndFirstClear() const;
    bool _IsEndEveryClear() const;
    bool _IsEndEarn() const;
    bool _IsEndEarnSecretNote() const;
    bool _IsEndLuckBonus() const;
    bool _IsEndLuckSecretNoteBonus() const;
    engine::Task _StartFirstClearItemAnimationAsync();
    engine::Task _StartEveryClearItemAnimationAsync();
    /// Shows the clear rewards on their shelf one after another.
    engine::Task _PresentClearItems(Ref<engine::Node> shelf, Treasures icons, bool (BattleResultMenu::*isEnd)() const);
    engine::Task _SkipFirstClearAsync();
    engine::Task _SkipEveryClearAsync();
    void _SkipFirstClear() { StartTask(_SkipFirstClearAsync(), "_SkipFirstClearAsync"); }
    void _SkipEveryClear() { StartTask(_SkipEveryClearAsync(), "_SkipEveryClearAsync"); }
    // Nothing calls these two: the orbs have no presentation to skip, and their step advances on a tap.
    void _SkipOrb() { _IsEndGetOrbAnimation = true; }
    bool _IsEndOrb() const { return _Mode != ModeType::GET_ORB || _IsEndGetOrbAnimation; }
    static engine::Task _SkipClearItems(Treasures icons);
    engine::Task _StartEarnItemBoxAnimationAsync();
    void _TapItemBox();
    engine::Task _SkipEarnAsync();
    void _SkipEarn() { StartTask(_SkipEarnAsync(), "_SkipEarnAsync"); }
    void _SkipLuckBonus();
    /// Follows the boxes of a pass down the grid, a row at a time, once more than four rows have been shown.
    void _AutoScroll(int shown, int total);
    void _ScrollSetTreasure(float time, float distance);
    void _ScrollSetLuckTreasure(float time, float distance);
    void _ScrollRewindTreasure(float time, float distance);
    void _ScrollGrid(float value);
    void _ScrollRewindGrid(float value);
    /// Lets the player choose and sell; `selectsLast` brings up the last piece of equipment as if it had been tapped.
    void _EndItemBox(bool selectsLast);
    Treasures _MarkedForSale() const;
    void _UpdateSellGold();
    void SellEquipment(const std::vector<std::string>& equipmentIds);
    void FollowCheck();

    // Following: BattleResultMenuFollow.cpp.
    bool _IsMulti() const;
    bool _IsFollowValid() const;
    std::string _GetFollowPlayerId() const;
    std::vector<std::string> _GetFollowMultiPlayerId() const;
    void _SetupFollow();
    engine::Task _RefreshCoPlayers();
    void _SetUpMultiFollow();
    void CallbackFollowCount(bool isOn);
    void _OnFollowResult(const std::vector<std::string>& succeeded, const std::vector<std::string>& failed);
    void _CallbackOnFollowConfirmed();
    void _Tell(const std::string& message, const std::string& title, void (BattleResultMenu::*onOk)());

    static inline Ref<BattleResultMenu> _Instance;

    Ref<engine::Animator> _ResultTitleAnimator;
    Ref<engine::Animator> _ResultTitleAnimatorPvp;
    Ref<BattleHudResultRankUpAnimation> _BattleHudResultRankUpAnimation;
    Ref<AnimationHandler> _CutInLuckBonus;
    Ref<EquipmentStatus> _EquipmentStatus;
    Ref<ItemStatus> _ItemStatus;

    ModeType _Mode = ModeType::PVP;
    BattleHudResultContext _Context;
    std::vector<CanvasType> _CanvasActionList;
    size_t _CanvasCount = 0;
    /// A step change is under way, or the steps are over; taps are ignored.
    bool _IsCanvasMoving = false;
    /// Seconds in which an arena panel that has just been shown whole takes no tap, so that it is read before it goes.
    float _ReadHold = 0.0f;
    /// The widget of a raid's, a ranking quest's or a defence raid's first step.
    Ref<ResultPointTally> _EventPoints;
    std::vector<Ref<ResultCharacterStatus>> _ExpCharacters;

    bool _IsEndSetupEarn = false;
    Treasures _FirstClearTreasures;
    Treasures _EveryClearTreasures;
    /// What the enemies' boxes and the luck bonus brought, each with its notes apart; the grid shows them in this
    /// order.
    Treasures _EarnTreasures;
    SecretNotes _EarnSecretNotes;
    Treasures _LuckTreasures;
    SecretNotes _LuckSecretNotes;
    /// Every icon of the item box but the notes, and every note.
    Treasures _Treasures;
    SecretNotes _SecretNotes;
    bool _IsEndGetOrbAnimation = false;
    /// Rows that the grid has followed the boxes in the current pass.
    int _ScrollCount = 0;
    /// Rows that the grid moves on before the luck bonus's boxes appear.
    int _IsLuckBonusScroll = 0;
    /// The item box has begun to show its boxes, so a tap may skip them.
    bool _IsItemBoxSetup = false;
    /// Where the grid stood when its boxes began to appear, when it began to rewind, and when its last scroll began.
    Vec2 _SaveScrollPos;
    Vec2 _SaveScrollRewindPos;
    Vec2 _NowScrollPos;

    std::vector<Ref<MultiFollowStatus>> Players;
    bool _IsFollowRequested = false;
};
