/*
 * Passes numbers, gauges and event counters from the battle to their widgets. The calls that open
 * a number, gauge or counter run _BringUp so that the root canvas is started, while the arena
 * logos and the bonus achievement demo go straight to their widgets. Cancel methods never bring
 * the HUD up. Updates follow three patterns: some bring the HUD up, some are dropped while their
 * widget's node is inactive, and some are passed on unconditionally, so check which one applies
 * before changing the order of calls.
 */
#include "ui/battle/BattleHudManager.h"

#include "net/api/UserDataSystem.h"
#include "ui/battle/hud/BattleHudDemos.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/hud/widgets/BattleHudBossHp.h"
#include "ui/battle/hud/widgets/BattleHudComboPanel.h"
#include "ui/battle/hud/widgets/BattleHudCounters.h"
#include "ui/battle/hud/widgets/BattleHudDamagePanel.h"
#include "ui/battle/hud/widgets/BattleHudEventWidgets.h"
#include "ui/battle/hud/widgets/BattleHudTotalDamage.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"

// The display vector is accepted but ignored; among the numbers over units, CallChainSmash is the
// one that passes it on.
void BattleHudManager::CallDamage(const Character& character, Vec2 /*dispVector*/, int damage,
                                  BattleHudDamageType damageType, bool isBackAttack, bool isWeakPoint, bool isCritical)
{
    _BringUp();
    DamagePanel->Call(character, damage, damageType, isBackAttack, isWeakPoint, isCritical);
}

void BattleHudManager::CallHeal(const Character& character, int heal)
{
    _BringUp();
    DamagePanel->CallHeal(character, heal);
}

void BattleHudManager::CallManaRecovery(const Character& character, int mana)
{
    _BringUp();
    DamagePanel->CallManaRecovery(character, mana);
}

void BattleHudManager::CallChainSmash(const Character& character, Vec2 dispVector, int chainCount, float damageRate,
                                      bool dispInteger)
{
    _BringUp();
    DamagePanel->CallChainSmash(character, dispVector, chainCount, damageRate, dispInteger);
}

void BattleHudManager::CallTotalDamage(int totalDamageCount)
{
    _BringUp();
    TotalDamagePanel->Call(totalDamageCount);
}

// Brings the HUD up even though it clears the display, whereas CancelTotalDamage leaves a HUD that
// is down as it is. ClearCombo and CancelCombo differ in the same way.
void BattleHudManager::ClearTotalDamage()
{
    _BringUp();
    TotalDamagePanel->ClearDisp();
}

void BattleHudManager::CancelTotalDamage()
{
    TotalDamagePanel->Cancel();
}

bool BattleHudManager::IsTotalDamageVisible() const
{
    return TotalDamagePanel->IsTotalDamageVisible();
}

void BattleHudManager::CallCombo(int comboCount)
{
    _BringUp();
    ComboPanel->Call(comboCount);
}

void BattleHudManager::ClearCombo()
{
    _BringUp();
    ComboPanel->ClearDisp();
}

void BattleHudManager::CancelCombo()
{
    ComboPanel->Cancel();
}

bool BattleHudManager::IsComboVisible() const
{
    return ComboPanel->IsComboVisible();
}

void BattleHudManager::CallBossHp(int64_t bossHp, int64_t bossMaxHp)
{
    // The gauge is initialised before the canvas is started and filled afterwards. Keep this
    // order, so that starting the HUD does not come before the reset.
    BossHp->InitBossHp();
    _BringUp();
    BossHp->SetBossHp(bossHp, bossMaxHp);
}

void BattleHudManager::CancelBossHp()
{
    BossHp->ClearBossHp();
}

// The boss updates neither bring the HUD up nor check that the gauge is shown, so CallBossHp
// should come first.
void BattleHudManager::CallUpdateBossHp(int64_t bossHp, int64_t bossMaxHp)
{
    BossHp->UpdateBossHp(bossHp, bossMaxHp, false);
}

void BattleHudManager::CallUpdateBossHpInstant(int64_t bossHp, int64_t bossMaxHp)
{
    BossHp->UpdateBossHpInstant(bossHp, bossMaxHp);
}

void BattleHudManager::CallUpdateDown(int downValue, int maxDownValue)
{
    BossHp->UpdateDown(downValue, maxDownValue);
}

// The total maximum is unused: with a total of 300, a gauge maximum of 100 and 20 points, the
// widget receives 100 and 20.
void BattleHudManager::CallOptionalGauge(int /*totalMax*/, int gaugeMax, int point)
{
    _BringUp();
    OptionalGauge->SetOptionalGauge(gaugeMax, point);
}

void BattleHudManager::UpdateOptionalGauge(int point)
{
    // An update for an inactive gauge is dropped, not stored. If 35 arrives before
    // CallOptionalGauge, the gauge still opens with the point given to that call.
    if (OptionalGauge->GetNode()->IsActive())
        OptionalGauge->UpdateOptionalGauge(point);
}

void BattleHudManager::ClearOptionalGauge()
{
    OptionalGauge->ClearOptionalGauge();
}

void BattleHudManager::CallBossTotalDamage()
{
    _BringUp();
    BossTotalDamage->Call();
}

// Unlike UpdateOptionalGauge, this does not test the widget's node: the count is set even if
// CallBossTotalDamage has not run. The raid point and quest clear counts behave the same way.
void BattleHudManager::UpdateBossTotalDamage(int point)
{
    _BringUp();
    BossTotalDamage->SetCount(point);
}

void BattleHudManager::CancelBossTotalDamage()
{
    BossTotalDamage->Clear();
}

void BattleHudManager::CallRaidPoint()
{
    _BringUp();
    RaidPoint->Call();
}

void BattleHudManager::UpdateRaidPoint(int point)
{
    _BringUp();
    RaidPoint->SetCount(point);
}

void BattleHudManager::CancelRaidPoint()
{
    RaidPoint->Clear();
}

void BattleHudManager::CallQuestClearCount()
{
    _BringUp();
    QuestClearCount->Call();
}

void BattleHudManager::UpdateQuestClearCount(int count)
{
    _BringUp();
    QuestClearCount->SetCount(count);
}

void BattleHudManager::CancelQuestClearCount()
{
    QuestClearCount->Clear();
}

void BattleHudManager::CallArenaRemainingTurn()
{
    _BringUp();
    ArenaRemainingTurn->Call();
}

void BattleHudManager::CallUpdateArenaRemainingTurn(int count)
{
    // A count sent while the counter is inactive is lost, so it has to be sent again after
    // CallArenaRemainingTurn.
    if (ArenaRemainingTurn->GetNode()->IsActive())
        ArenaRemainingTurn->SetCount(count);
}

void BattleHudManager::CancelArenaRemainingTurn()
{
    ArenaRemainingTurn->Clear();
}

void BattleHudManager::CallArenaDamageRate()
{
    _BringUp();
    ArenaDamageBonus->Call();
}

void BattleHudManager::CallUpdateArenaDamageRate(int count)
{
    // Follows the same rule as the remaining turns: open the display first, then send the count.
    if (ArenaDamageBonus->GetNode()->IsActive())
        ArenaDamageBonus->SetCount(count);
}

void BattleHudManager::CancelArenaDamageRate()
{
    ArenaDamageBonus->Clear();
}

void BattleHudManager::CallBonusOrder(int type, int value)
{
    _BringUp();
    BonusOrder->SetBonusOrder(type, value);
}

// The ranking order has its own panel of the same class, so it can be shown alongside the ordinary
// one.
void BattleHudManager::CallBonusOrderRanking()
{
    _BringUp();
    RankingBonusOrder->SetBonusOrderRanking();
}

// Clears both panels, whichever was opened, so the caller need not remember which kind of order is
// running.
void BattleHudManager::CancelBonusOrder()
{
    BonusOrder->Clear();
    RankingBonusOrder->Clear();
}

void BattleHudManager::SetAchievedBonusOrder()
{
    BonusOrder->AchievedBonusOrder();
}

void BattleHudManager::SetAchievedBonusOrderRanking()
{
    RankingBonusOrder->AchievedBonusOrderRanking();
}

// Also marks the order as achieved, so callers need not do that separately. It does not bring the
// HUD up and relies on an earlier call having done so.
void BattleHudManager::CallBonusOrderAchieveDemo()
{
    BonusOrderAchieve->CallBonusOrderAchieveDemo();
    SetAchievedBonusOrder();
    hud::Play("bsystem_raid_clearbonusorder");
}

// Shares the demo widget and the sound with the ordinary order; only the panel that gets marked
// differs.
void BattleHudManager::CallBonusOrderAchieveDemoRanking()
{
    BonusOrderAchieve->CallBonusOrderAchieveDemo();
    SetAchievedBonusOrderRanking();
    hud::Play("bsystem_raid_clearbonusorder");
}

void BattleHudManager::CallGolemFinalModeCount()
{
    _BringUp();
    GolemFinalModeCount->Call();
}

// Keeps the counter and the warning demo on the same number: a count of 3 sets the counter to 3
// and the demo's text to "3". The text is set whether or not the demo is playing, so it can be
// prepared beforehand.
void BattleHudManager::CallUpdateAllGolemFinalModeCount(int count)
{
    GolemFinalModeCount->SetCount(count);
    WarningFinalModeCountDemo->SetText(std::to_string(count));
}

// Clears the counter only; the warning demo keeps its last text.
void BattleHudManager::CancelGolemFinalModeCount()
{
    GolemFinalModeCount->Clear();
}

// Has to come before SetPvPTrendGaugePlayerName and UpdatePvPTrendGauge, which do nothing while
// the gauge's node is inactive.
void BattleHudManager::CallPvPTrendGauge()
{
    _BringUp();
    PvPTrendGauge->Call();
}

void BattleHudManager::SetPvPTrendGaugePlayerName(const std::string& npcName)
{
    // The names are not remembered for later, so a call made too early must be repeated once the
    // gauge is shown.
    if (!PvPTrendGauge->GetNode()->IsActive())
        return;
    // Without a user data system or a loaded user, the player's side gets an empty name and the
    // opponent's name is still set. A user that is present must have its player record.
    const Shared<UserDataUser> user = UserDataSystem::Instance() ? UserDataSystem::Instance()->GetUserData() : nullptr;
    PvPTrendGauge->SetPlayerName(user ? user->player->name : "", npcName);
}

void BattleHudManager::UpdatePvPTrendGauge()
{
    if (PvPTrendGauge->GetNode()->IsActive())
        PvPTrendGauge->UpdateIcons();
}

void BattleHudManager::CancelPvPTrendGauge()
{
    PvPTrendGauge->Clear();
}

// The knockout and time-up logos live in one widget but have separate clear calls, so each must be
// ended by its own Cancel method.
void BattleHudManager::CallArenaKo()
{
    ArenaFlyingLogo->CallKO();
}

void BattleHudManager::CancelArenaKo()
{
    ArenaFlyingLogo->ClearKO();
}

void BattleHudManager::CallArenaTimeUp()
{
    ArenaFlyingLogo->CallTimeUp();
}

void BattleHudManager::CancelArenaTimeUp()
{
    ArenaFlyingLogo->ClearTimeUp();
}
