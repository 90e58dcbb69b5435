/*
 * Declares the arena menu, one object that drives many canvases and keeps their shared state. Home
 * starts it with two callbacks, and later reads the decision, party number and opponent from it.
 * The widgets are public because they are bound by name through reflection, while the choices made
 * on the pages stay private and are reached through getters. Work that waits for the network is
 * done in methods returning engine::Task, which the public handlers start.
 */
#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class ArenaCharacterStatus;
class ArenaTacticsSelectSkillItem;
class HomeRootResources;
class HorizontalCycleSnapScrollRect;
class InfiniteScroll;
class PacketObjectArenaStaminaRecovery;
class PartyMenuEditPartyPage;
class SkillStatus;
class UserDataActiveSkill;
class UserDataArenaMatchingPlayer;
class UserDataCharacter;
class UserDataEquipment;
class UserDataArenaRankingList;
class UserDataArenaRankingPlayer;
class UserDataArenaRankingPointDetail;
class UserDataArenaRewardBox;
class CharacterStatus;

/// The arena: the season's top page with the player's rank, stamina, party and opponents, the battle confirmation that
/// hands the choice to home, and the pages of rewards, rankings and tactics.
class ArenaMenu : public HudManagerBase
{
public:
    // Several canvases are open at once: the top page uses ROOT, BG and TOP, and COMMENTARY joins
    // them after the challenge period.
    enum class CanvasType
    {
        ROOT,
        BG,
        TOP,
        REWARD,
        RANKING,
        RANKING_DETAILS,
        STRATEGY,
        OPPONENT_DETAILS,
        STRATEGY_SKILL_DETAILS,
        BATTLE_CONFIRM,
        COMMENTARY,
        BG1,
        // The value the constructor passes to HudManagerBase.
        BG2,
    };

    // Rewards and rankings hold one of these each, so changing the tab on one page leaves the
    // other as it was.
    enum class LIST_TYPE
    {
        NOW,
        BEFORE,
    };

    enum class TACTICS_SETTING_MODE
    {
        OMAKASE,
        CUSTOM,
    };

    /// Sapphires that buy one stamina recovery.
    static constexpr int RECOVERY_SAPPHIRE_STAMINA = 10;

    // The key to the world's row, its info row and its opponents; set by RequestStart before
    // anything is fetched.
    int WorldId = 0;
    // Taken from the world list once the arena data has arrived, and sent with the reward
    // requests; 0 when the world is not listed.
    int VsPlayerId = 0;
    int QuestId = 0;
    // A copy of now_stamina from the arena data. It does not follow later fetches by itself, so
    // _UpdateStamina has to run after them.
    int NowStamina = 0;

    // The top page.
    Ref<engine::Image> ImageBg;
    // Optional parts, set through the parts helpers. RankText, RankPoint and ArenaRewardBadge
    // below are required ones.
    Ref<engine::Text> TournamentNameText, TournamentRuleText, TournamentPeriodText;
    Ref<engine::Node> BackButton, InformationButton, RankingButton;
    Ref<engine::Text> RankText, RankPoint;
    Ref<engine::Node> ArenaRewardBadge;
    Ref<engine::Node> ReloadOpponentButton;
    // The template that is copied for each opponent, with OpponentListBase as the parent of the
    // copies.
    Ref<engine::Node> OpponentListItemBase;
    Ref<engine::Node> OpponentListBase;
    // The number of icons here decides how much stamina is drawn as icons; StaminaPlusText shows
    // the rest.
    std::vector<Ref<engine::Node>> StaminaIcons;
    Ref<engine::Text> StaminaPlusText;
    std::vector<Ref<engine::Node>> PartyPointerIcons, PartyPointerActiveIcons;
    Ref<PartyMenuEditPartyPage> PartyPageBasePrefab;
    Ref<ArenaCharacterStatus> PartyPageCharacterBasePrefab;
    std::vector<Ref<engine::Node>> TopPartyArrows;
    Ref<engine::Text> TopPartyNumber;
    Ref<HorizontalCycleSnapScrollRect> TopPartyScrollRect;
    Ref<engine::Node> TopPartyPageRoot;

    // The opponent's party and the battle confirmation.
    Ref<engine::Text> PartyName;
    Ref<PartyMenuEditPartyPage> PartyPageVsBasePrefab;
    Ref<CharacterStatus> OpponentDetailCharacterBasePrefab;
    // Optional; SetupOpponentDetail lays out no party without it.
    Ref<engine::Node> OpponentDetailPartyPageRoot;
    Ref<engine::Node> BattleConfirmPartyPageRoot, BattleConfirmNpcPartyPageRoot;
    Ref<engine::Text> PartyNameSelf, PartyNameNpc;
    std::vector<Ref<engine::Node>> BattleConfirmStaminaIcons;
    Ref<engine::Text> BattleConfirmStaminaPlusText;

    // The reward page.
    Ref<engine::Text> CurrentRank, RankRewardPoint;
    std::vector<Ref<engine::Node>> ArenaRewardTabs;
    // The two buttons must be bound in the scene, while EmptyText may be left out.
    Ref<engine::Node> RewardReceiveAllButton, RewardReceiveAllButtonDisable, EmptyText;
    Ref<InfiniteScroll> RewardList;
    LIST_TYPE RewardListType = LIST_TYPE::NOW;
    std::string Message;

    // The ranking pages.
    Ref<engine::Image> YouIcon;
    Ref<engine::Text> YouRank, YouRankLabel, YouRankPoint;
    Ref<engine::Node> YouPointDetailButton, YouPointDetailButtonDisable;
    std::vector<Ref<engine::Node>> ArenaRankingTabs;
    Ref<engine::Text> TotalPoint;
    Ref<engine::Node> PointDetailListItemBase, PointDetailListBase;
    Ref<InfiniteScroll> RankingList;
    LIST_TYPE RankingListType = LIST_TYPE::NOW;
    std::string SelectedRankingPlayerId;

    // The tactics pages.
    Ref<engine::Image> TacticsCharacterIcon;
    Ref<engine::Text> TacticsCharacterName, TacticsCharacterHp, TacticsCharacterAtk, TacticsCharacterMgc,
        TacticsCharacterDef;
    std::vector<Ref<engine::Node>> ExclusiveSwitch;
    std::vector<Ref<engine::Node>> CommandButtonList;
    std::vector<Shared<engine::Sprite>> CommandButtonSprites;
    Ref<engine::Node> SettingFinishButton, SettingFinishButtonDisable, GrayOut;
    Ref<engine::Node> TacticsSelectMagicBase;
    Ref<ArenaTacticsSelectSkillItem> TacticsSelectMagicItem;
    Ref<SkillStatus> SkillDetail;
    TACTICS_SETTING_MODE TacticsSettingMode = TACTICS_SETTING_MODE::OMAKASE;

    // True once SetupTop has finished. Together with IsSetupConfirm it decides whether OnFrame
    // follows the party scroller.
    bool IsSetupTop = false;
    bool IsSetupConfirm = false;
    bool IsMeetArenaCondition = false;

    ArenaMenu();

    // onBack is called when the player leaves for the map, and onUpdateStamina whenever the
    // stamina is read again during the challenge period. Either may be empty. The page appears
    // later, when the requests have been answered.
    void RequestStart(int worldId, std::function<void()> onBack, std::function<void()> onUpdateStamina,
                      Ref<HomeRootResources> resources);
    // Closes the canvases alone; onBack is not called and the music goes on.
    void RequestEnd();

    // What home reads once the player departs.
    bool IsDecided() const { return _IsDecided; }
    // Holds the player's current party number from RequestStart on, before anything is chosen
    // here.
    int PartyNumber() const { return _PartyNumber; }
    const std::string& SelectedOpponentPartyId() const { return _SelectedOpponentPartyId; }
    // RequestStart does not lower the flag, so whoever acts on the decision has to.
    void ClearDecided() { _IsDecided = false; }
    Shared<UserDataCharacter> GetSelectedOpponentPlayer() const { return _SelectedPartyCharacter; }

    // The top page.
    void OnBackButton();
    void OnInformation();
    // Does not refresh at once: it opens a dialog first, and the request is sent when the player
    // agrees.
    void OnUpdateOpponentList();
    /// Not called yet: the arena's detail of an opponent would be filled here.
    void SetupOpponentDetail();

    // The party choice and the battle confirmation.
    void OnChallengeOpponent(int index);
    void OnDepartureBattleConfirm();
    void OnBackBattleConfirm();
    void OnPartyEdit();
    void OnPartyArrow(int step);
    void SetupPartySelect();
    void SetupBattleConfirm();
    void CallbackCharacterDetailStatus(const std::string& id);
    // Receives the id of the character pressed on a page that SetupOpponentDetail laid out.
    void CallbackOpponentCharacterDetailStatus(const std::string& id);
    bool CheckRestriction(const UserDataCharacter& character) const;

    // The reward page.
    void OnRewardButton();
    void OnChangeRewardListType();
    void SetupReward();
    void SetArenaRewardTabs();
    void OnReceiveReward(int index);
    void OnReceiveRewardBefore(int index);
    void OnPointRewardReceiveAll();
    void ToAllMessge(const std::vector<int>& receive_ids);
    void OnBackRewardButton();
    Shared<UserDataArenaRewardBox> ShownRewardBox() const;

    // The ranking pages.
    void OnRankingButton();
    void OnChangeRankingListType();
    void SetupRanking();
    void SetArenaRankingTabs();
    void OnBackRanking();
    void OnRankingDetailSelf();
    void OnRankingDetail(const std::string& id);
    void SetupRankingDetails();
    void OnBackRankingDetail();
    Shared<UserDataArenaRankingList> ShownRankingList() const;
    Shared<UserDataArenaRankingPointDetail> ShownPointDetail() const;

    // The tactics pages.
    void CallbackCharacterTactics(const std::string& id);
    void SetupStrategy();
    void OnTacticsExclusiveSwitch();
    void OnSelectCommandButton(int id);
    void OnTacticsSelectMagic(int id);
    void OnTacticsMagicDetail(int id);
    void SetupSkillDetail(const UserDataActiveSkill& skill, const std::vector<Shared<UserDataEquipment>>& equipments);
    void OnSettingFinish();
    void OnInformationTactics();
    void OnBackTacticsSetting();
    void OnBackTacticsSkillDetail();
    int GetSelectedSkillId() const { return _SelectedSkillId; }
    int GetSelectedCommandId() const { return _SelectedCommandId; }
    bool IsTacticsEdited() const { return _IsTacticsEditied; }
    /// Where a command shows its chosen look among the buttons.
    static int CommandButtonIndex(int command);
    /// Fills a skill row of the tactics page; rows follow the skills' positions.
    void FillTacticsSkillRow(ArenaTacticsSelectSkillItem& row, int index);

    /// Shows an icon for each point of stamina, as far as the icons go; gives the stamina beyond them.
    static int ShowStaminaIcons(const std::vector<Ref<engine::Node>>& icons, int stamina);

protected:
    // Keeps the current party number in step with the scroller while the top page is in use.
    void OnFrame() override;

private:
    // Ends in one of three ways: the message that the arena is not open, the closed top page or
    // the full one.
    engine::Task _WaitUpdateAndSetup();
    void _Leave();
    void SetupTop();
    // The top page after the challenge period, without party choice, opponents, rank or
    // first-visit tutorial.
    void SetupTopOuterPeriod();
    void _SetupTopCommon();
    void _UpdateRewardBadge();
    void _UpdateStamina();
    // Draws NowStamina as it stands; _UpdateStamina reads it anew first and then tells home.
    void _SetupStamina();
    void _SetupBattleConfirmStamina();
    void _UpdateOpponentList();
    engine::Task _WaitUpdateOpponentList();

    void _SetupPartySelect(Ref<HorizontalCycleSnapScrollRect> scroller, Ref<engine::Node> root,
                           Ref<engine::Text> number);
    void _ShowPartyPointers();
    void _UpdateCurrentPartyNumber();
    // The caller passes the vector that keeps the pages, so the detail and other views can each
    // hold their own.
    void _SetupOpponentPartyList(Ref<engine::Node> root, const std::vector<Shared<UserDataCharacter>>& characters,
                                 std::vector<Ref<PartyMenuEditPartyPage>>& pages,
                                 std::function<void(const std::string&)> onDetail);
    // The text says what the stamina was needed for. The opponent refresh calls this when the
    // stamina is 0 and can still be recovered.
    void _OfferRecovery(const std::string& lack);
    void _CallConfirmUseSapphire();
    void _ConfirmRaidStaminaSapphireEnough();
    void _CallNeedSapphireDialog();
    void _RecoveryRaidStamina();
    engine::Task _ProcessRecoverStamina();
    // Callers must check for null, which stands for an index outside the matching list.
    Shared<UserDataArenaMatchingPlayer> _SelectedOpponent() const;

    engine::Task _WaitUpdateAndSetupReward();
    engine::Task _WaitReceive();
    void _CallbackRewardReceive(bool is_received, const std::vector<int>& receive_ids);
    void _SendReceive(const std::vector<int>& ids, bool isBefore);
    engine::Task _WaitBackReward();

    engine::Task _WaitUpdateAndSetupRanking();
    engine::Task _WaitUpdateAndSetupRankingDetail();
    void _OnRankingDetail();

    void _UpdateGrayOut();
    void _UpdateCommandSettingButton();
    void _UpdateSettingFinishButton();
    void _SetupTacticsSelectMagic();
    void _MarkTacticsEdited();
    engine::Task _WaitUpdateTacticsSettingFinish();

    std::function<void()> _OnBack;
    std::function<void()> _OnUpdateStamina;
    // Empty when the world has no row in the master data. Filled on both forms of the top page.
    std::string _EventInfoUrl;
    std::string _EventInfoTitle;
    Ref<HomeRootResources> _HomeRootResources;
    std::vector<Ref<PartyMenuEditPartyPage>> _PartyPages;
    int _CurrentPartyPageIndex = -1;
    std::vector<Ref<PartyMenuEditPartyPage>> _OpponentPartyPages;
    std::vector<Ref<PartyMenuEditPartyPage>> _ConfirmPartyPages;
    // The rows now on screen, kept so that the next rebuild can destroy them.
    std::vector<Ref<engine::Node>> _OpponentListCells;
    std::vector<int> _SelectablePartyNumbers;
    // A position in matchingList, despite its name. A refreshed list may have another player at
    // the same position.
    int _SelectedMatchingPlayerId = 0;
    bool _IsDecided = false;
    int _PartyNumber = 0;
    std::string _SelectedOpponentPartyId;
    bool _IsStaminaRecovering = false;

    bool _IsReceived = false;
    std::vector<Ref<engine::Node>> _PointDetailCells;

    std::string _TacticsInfoUrl;
    Shared<UserDataCharacter> _SelectedPartyCharacter;
    std::vector<Ref<ArenaTacticsSelectSkillItem>> _TacticsSelectSkillItems;
    // This and the skill id start at 0, the value ArenaCharacterStatus reads in saved tactics as
    // no custom choice.
    int _SelectedCommandId = 0;
    int _SelectedSkillId = 0;
    bool _IsTacticsEditied = false;
};
