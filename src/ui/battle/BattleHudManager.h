#pragma once

#include "core/Core.h"
#include "core/Singleton.h"
#include "engine/ui/WidgetsFwd.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/BattleHudGameContext.h"

class BattleHudArenaDamageBonus;
class BattleHudArenaFlyingLogo;
class BattleHudArenaRemainingTurn;
class BattleHudBonusOrder;
class BattleHudBonusOrderAchieve;
class BattleHudBossHp;
class BattleHudBossMessage;
class BattleHudBossTotalDamage;
class BattleHudComboPanel;
class BattleHudCommonDemo;
class BattleHudCommunicationMenu;
class BattleHudContinueMenu;
class BattleHudContinueWaitMenu;
class BattleHudCutinDemo;
class BattleHudDamagePanel;
class BattleHudGameoverBlackout;
class BattleHudGolemFinalModeCount;
class BattleHudHoverPlate;
class BattleHudOptionalGauge;
class BattleHudPauseMenu;
class BattleHudPvPTrendGauge;
class BattleHudQuestClearCount;
class BattleHudRaidPoint;
class BattleHudSkillMenu;
class BattleHudTopMenu;
class BattleHudTotalDamage;
class BattleHudTotalDestruction;
class BattleHudTutorialAnimation;
class BattleHudTutorialHidePannel;
class BattleHudTutorialMessage;
class BattleHudTutorialWayToUseMagic;
class BattleHudWipe;
class CanvasGroupManager;
class SkillParam;
struct MasterDataBossMessageInfoRow;

/// Whose damage a number shows; known as BattleHudDamagePanel::DamageType.
enum class BattleHudDamageType
{
    NORMAL,
    PLAYER,
};

/// The facade through which battle code shows, updates and asks about everything on the battle screen.
class BattleHudManager : public Singleton<BattleHudManager>
{
public:
    using Character = Shared<BattleHudCharacterContext>;
    using Game = Shared<BattleHudGameContext>;

    Ref<CanvasGroupManager> AvoidEffectCanvas;
    Ref<CanvasGroupManager> RootCanvas;
    Ref<BattleHudHoverPlate> HoverPlate;
    Ref<BattleHudTopMenu> TopMenu;
    Ref<BattleHudSkillMenu> SkillMenu;
    Ref<BattleHudPauseMenu> PauseMenu;
    Ref<BattleHudContinueMenu> ContinueMenu;
    Ref<BattleHudContinueWaitMenu> ContinueWaitMenu;
    Ref<BattleHudCommunicationMenu> CommunicationMenu;
    Ref<BattleHudCutinDemo> CutinDemo;
    Ref<BattleHudCommonDemo> PlTurnDemo;
    Ref<BattleHudCommonDemo> PlTurnMultiDemo;
    Ref<BattleHudCommonDemo> EmTurnDemo;
    Ref<BattleHudCommonDemo> NpcTurnDemo;
    Ref<BattleHudCommonDemo> QuestTitleDemo;
    Ref<BattleHudCommonDemo> QuestStartDemo;
    Ref<BattleHudCommonDemo> GameOverDemo;
    Ref<BattleHudCommonDemo> GameOverDemoPvP;
    Ref<BattleHudCommonDemo> StageStartDemo;
    Ref<BattleHudCommonDemo> PvpStartDemo;
    Ref<BattleHudCommonDemo> WarningDemo;
    Ref<BattleHudCommonDemo> LittleInKnockDownDemo;
    Ref<BattleHudCommonDemo> QuestClearTermsDemo;
    Ref<BattleHudCommonDemo> WarningFinalModeCountDemo;
    Ref<BattleHudCommonDemo> RetreatDemo;
    Ref<BattleHudWipe> Wipe;
    Ref<BattleHudDamagePanel> DamagePanel;
    Ref<BattleHudComboPanel> ComboPanel;
    Ref<BattleHudTotalDamage> TotalDamagePanel;
    Ref<BattleHudTutorialWayToUseMagic> TutorialWayToUseMagicPanel;
    Ref<BattleHudBossHp> BossHp;
    Ref<BattleHudOptionalGauge> OptionalGauge;
    Ref<BattleHudRaidPoint> RaidPoint;
    Ref<BattleHudBonusOrder> RankingBonusOrder;
    Ref<BattleHudBonusOrder> BonusOrder;
    Ref<BattleHudBonusOrderAchieve> BonusOrderAchieve;
    Ref<BattleHudBossTotalDamage> BossTotalDamage;
    Ref<BattleHudQuestClearCount> QuestClearCount;
    Ref<BattleHudGolemFinalModeCount> GolemFinalModeCount;
    Ref<BattleHudArenaRemainingTurn> ArenaRemainingTurn;
    Ref<BattleHudArenaDamageBonus> ArenaDamageBonus;
    Ref<BattleHudPvPTrendGauge> PvPTrendGauge;
    Ref<BattleHudArenaFlyingLogo> ArenaFlyingLogo;
    Ref<BattleHudBossMessage> BossMessage;
    Ref<BattleHudTutorialMessage> TutorialMessage;
    Ref<BattleHudTutorialAnimation> TutorialArrow;
    Ref<BattleHudTutorialHidePannel> TutorialHidePanel;
    Ref<BattleHudTotalDestruction> TotalDestruction;
    Ref<BattleHudGameoverBlackout> GameoverBlackout;
    std::vector<Ref<engine::CanvasGroup>> HideCanvas; ///< What a boss's introduction hides.
    bool MenuActive = false;

    // The HUD as a whole. Whatever shows something first brings the HUD up.
    void Call();
    /// Not called yet: a battle that takes the HUD down before its end would call this; the clearing of the characters
    /// serves it.
    void Cancel();
    void SetMenuActive(bool active);
    void Hide(bool hide);
    void UpdateGame(const Game& game);

    // Units. The widgets keep the record and read it in their own steps.
    void AddCharacter(const Character& character);
    void AddNpc(const Character& character);
    void UpdateCharacter(const Character& character);
    void UpdateCharacterInstant(const Character& character);
    void RemoveCharacter(const Character& character);
    void RemoveAllCharacter();

    // Buttons.
    void OnBottomMenuPauseMenu();
    void OnBottomMenuMessageMenu();
    void CancelMenuMessageMenu();

    // The top menu.
    void ChangeSelectIcon(int index);
    void SetIsAlreadyUsedCharacter(int charNumber, bool isAlreadyUsed);
    void AllResetIsAlreadyUsedCharacter();
    /// Not called yet: a speed-clear quest that shows its turn count would call this; the top menu's setter serves it.
    void SetSpeedClearCountNum(int count);
    bool IsAutomaticButtonActive() const;
    void SetIsAutomaticButtonActive(bool active);
    bool IsAutomatic() const;
    void SetIsAutomatic(bool automatic);
    /// Shows the countdown over the party slot that a multiplayer battle waits for.
    void MultiControlInActive(int seconds, int order, bool isStayUser, int colorIndex);
    void MultiControlActive();

    // The skill menu.
    void CallSkillMenu(const Character& character, const std::vector<int>& passiveId,
                       const std::vector<Shared<SkillParam>>& skillParam);
    void CallSkillMenuOnButton(int index);
    /// Not called yet: a step that reads the skill chosen on the HUD would call this.
    int GetSelectSkillId() const;
    int GetSelectSkillIndex() const;
    void CancelSkillMenu(int useButtonIndex);
    void CallSkillMenuUpdateButton(bool isCharacterChanging);
    void CallSkillMenuOpenSlillName(const std::string& skillName, bool isNotSkillNameAutoUpdate);
    void CallSkillMenuCloseSkillName();
    void StartTutorialWayToUseMagic(Ref<engine::UiRect> targetSkillIcon, const std::string& skillName);

    // Pause and continue.
    /// Not called yet: the way a scripted step, not the pause button, would open the pause menu: without a sound and
    /// whatever MenuActive says, and never in the first tutorial battle.
    void CallPauseMenu(const Game& game);
    void CancelPauseMenu();
    bool IsPauseMenuBusy() const;
    bool IsPauseMenuRetire() const;
    void CallContinueMenu(const Game& game);
    /// False when the saved battle holds no continue to be sent again; else the result comes as for the menu's.
    bool CallContinueResend(const Game& game);
    bool IsContinueMenuIsResult() const;
    bool IsContinueMenuIsContinue() const;
    /// Not called yet: a step that waits on the continue menu would ask this.
    bool IsContinueMenuBusy() const;
    void CallContinueWaitMenu(const Game& game);
    void CancelContinueWaitMenu();
    void CallDestructionDemo();
    void CallResurrectionDemo();

    // Stamps.
    /// Not called yet: a stamp menu opened from outside the HUD would call this.
    void CallCommunicationMenu(const Game& game);
    void CallEasyReactionStamp(int stampListType);
    bool IsCommunicationMenuIsResult() const;
    int GetCommunicationMenuStampId() const;
    bool IsCommunicationMenuBusy() const;
    void ClearCommunicationMenuResult();
    void CallCommunicationMenuStamp(const Character& character, int stampId);

    // Numbers over units.
    void CallDamage(const Character& character, Vec2 dispVector, int damage, BattleHudDamageType damageType,
                    bool isBackAttack, bool isWeakPoint, bool isCritical);
    void CallHeal(const Character& character, int heal);
    void CallManaRecovery(const Character& character, int mana);
    void CallChainSmash(const Character& character, Vec2 dispVector, int chainCount, float damageRate,
                        bool dispInteger);

    // Combo and total damage.
    void CallTotalDamage(int totalDamageCount);
    void ClearTotalDamage();
    void CancelTotalDamage();
    bool IsTotalDamageVisible() const;
    void CallCombo(int comboCount);
    void ClearCombo();
    void CancelCombo();
    bool IsComboVisible() const;

    // Boss gauges.
    void CallBossHp(int64_t bossHp, int64_t bossMaxHp);
    void CancelBossHp();
    void CallUpdateBossHp(int64_t bossHp, int64_t bossMaxHp);
    void CallUpdateBossHpInstant(int64_t bossHp, int64_t bossMaxHp);
    void CallUpdateDown(int downValue, int maxDownValue);
    /// Called at each turn change, and rightly empty: the boss's gauges already follow every hit as it lands
    /// (`CallUpdateBossHp`), so a new turn leaves nothing to bring up to date.
    void SyncBossDamageGauge() {}
    void CallBossTotalDamage();
    void UpdateBossTotalDamage(int point);
    void CancelBossTotalDamage();
    void CallOptionalGauge(int totalMax, int gaugeMax, int point);
    void UpdateOptionalGauge(int point);
    void ClearOptionalGauge();

    // Event counters.
    void CallRaidPoint();
    void UpdateRaidPoint(int point);
    void CancelRaidPoint();
    void CallBonusOrder(int type, int value);
    void CallBonusOrderRanking();
    void CancelBonusOrder();
    void SetAchievedBonusOrder();
    void SetAchievedBonusOrderRanking();
    void CallBonusOrderAchieveDemo();
    void CallBonusOrderAchieveDemoRanking();
    void CallQuestClearCount();
    void UpdateQuestClearCount(int count);
    void CancelQuestClearCount();
    void CallGolemFinalModeCount();
    void CallUpdateAllGolemFinalModeCount(int count);
    void CancelGolemFinalModeCount();

    // The arena.
    void CallArenaRemainingTurn();
    void CallUpdateArenaRemainingTurn(int count);
    void CancelArenaRemainingTurn();
    void CallArenaDamageRate();
    void CallUpdateArenaDamageRate(int count);
    void CancelArenaDamageRate();
    void CallPvPTrendGauge();
    void SetPvPTrendGaugePlayerName(const std::string& npcName);
    void UpdatePvPTrendGauge();
    void CancelPvPTrendGauge();
    void CallArenaKo();
    void CancelArenaKo();
    void CallArenaTimeUp();
    void CancelArenaTimeUp();

    // Messages. A scene is shown at most once between two Set calls; the Call says whether it was started.
    void SetBossMessage();
    int GetBossMessageSceneId(int bossMessageType, int bossHpPercent) const;
    bool CallBossMessage(int sceneId);
    bool IsBossMessageBusy() const;
    void SetTutorialMessage();
    bool CallTutorialMessage(int sceneId);
    bool IsTutorialMessageBusy() const;
    void CallTutorialArrow(Vec2 startV, Vec2 endV);
    void CallTutorialTapAndSkillActive();
    void CancelTutorialArrow();
    void CallTutorialHidePanel();
    void CancelTutorialHidePanel();

    // The wipe.
    /// `isAtOnce`: the screen is hidden already, and the panel need not slide over it.
    void CallWipeOut(bool callSe, bool isAtOnce = false);
    void CallWipeIn();
    bool IsWipeBusy() const;
    bool IsWiped() const;
    bool IsWipeCovering() const;

    // Demos.
    bool IsDemoBusy() const;
    /// Whether a cut-in is shown.
    bool CallDemoCutin(int characterId, bool isBrave, int skillId, float flickAngle, int skillLv);
    bool IsDemoCutinBusy() const;
    void CallDemoGameOver();
    void CallGameoverBlackout();
    /// Not called yet: a battle that ends during its game-over demo would stop it here.
    void CancelDemoGameOver();
    bool IsDemoGameOverBusy() const;
    /// The result menu draws the title, so there is nothing here to wait for or to cancel.
    void CallDemoQuestClear();
    /// Not called yet: a battle that ends during its clear demo would stop it here.
    void CancelDemoQuestClear() {}
    /// Not called yet: a step that waits on the clear demo would ask this.
    bool IsDemoQuestClearBusy() const { return false; }
    void CallDemoPlTurn();
    bool IsDemoPlTurnBusy() const;
    void CallDemoPlTurnMulti();
    bool IsDemoPlTurnMultiBusy() const;
    void CallDemoEmTurn();
    bool IsDemoEmTurnBusy() const;
    void CallDemoNpcTurn();
    bool IsDemoNPcTurnBusy() const;
    /// Not called yet: a battle that shows its title demo from outside would call this.
    void CallDemoTitleStart();
    /// Not called yet: a battle that ends during its title demo would stop it here.
    void CancelDemoQuestTitle();
    /// Not called yet: a step that waits on the title demo would ask this.
    bool IsDemoQuestTitleBusy() const;
    void CallDemoQuestStart();
    /// Not called yet: a battle that ends during its start demo would stop it here.
    void CancelDemoQuestStart();
    bool IsDemoQuestStartBusy() const;
    void CallDemoStageStart();
    /// Not called yet: a battle that ends during a stage's start demo would stop it here.
    void CancelDemoStageStart();
    bool IsDemoStageStartBusy() const;
    void CallDemoPvpStart();
    /// Not called yet: a battle that ends during its versus start demo would stop it here.
    void CancelDemoPvpStart();
    bool IsDemoPvpStartBusy() const;
    void CallDemoWarning(int enemyId);
    void CancelDemoWarning();
    bool IsDemoWarningBusy() const;
    void CallDemoLittleInKnockDown();
    void CancelDemoLittleInKnockDown();
    bool IsDemoLittleInKnockDownBusy() const;
    void CallDemoQuestClearTarms();
    /// Not called yet: a battle that ends during its clear-terms demo would stop it here.
    void CancelDemoQuestClearTarms();
    bool IsDemoQuestClearTarmsBusy() const;
    void CallDemoGolemFinalModeCount();
    /// Not called yet: a battle that ends during the golem's final count would stop it here.
    void CancelDemoGolemFinalModeCount();
    bool IsDemoGolemFinalModeCountBusy() const;
    void CallDemoRetreat();
    /// Not called yet: a battle that ends during its retreat demo would stop it here.
    void CancelDemoRetreat();
    /// Not called yet: a step that waits on the retreat demo would ask this.
    bool IsDemoRetreatBusy() const;

protected:
    void OnDestroyed() override;

private:
    void _BringUp();
    void _BringUpAvoidEffectCanvas();
    bool _IsHudUp() const;
    void _CloseStampPlate();
    void _OfferReaction(int stampListType);
    void _StepHeldReaction();
    void _StartDemo(Ref<BattleHudCommonDemo> demo, std::initializer_list<const char*> sounds = {});
    void _OnEndDemoGameOver();

    Game _Game;
    /// A reaction offered during a close-up, and how long it may still wait for the camera to draw back.
    int _HeldReaction = 0;
    float _HeldReactionLeft = 0;
    std::vector<Shared<MasterDataBossMessageInfoRow>> _BossMessages;
    std::vector<int> _CalledMessageList;
    std::vector<int> _CalledTutorialMessageList;
};
