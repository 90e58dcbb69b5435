/*
 * Decides which parts of a unit's battle badge are drawn and writes the answer as flags on the
 * unit's HUD context. MoveAfter picks the case from HpGaugeDisp, IsDead and HpRno, in that order.
 * The handlers ending in ForPlayer, ForEnemy and ForOM each hold the rule for one kind of unit in
 * one case and hand a badge to ShowPlayer or ShowFoe. Those two return early when there is no
 * context, so a handler that only passes a badge needs no check of its own.
 */
#include "battle/character/CharacterBase.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/TurnManager.h"
#include "ui/battle/BattleHudCharacterContext.h"

namespace unit_base_hp_gauge
{
using Context = Shared<BattleHudCharacterContext>;

/// What the badge of a player-side unit shows; its gauges are on the HUD's panels instead.
struct PlayerBadge
{
    bool NumberTag = false;
    bool SupportTag = false;
    bool Buffs = false;
};

/// What the badge of an enemy or a stage object shows.
struct FoeBadge
{
    bool Hp = false;
    bool Mana = false;
    bool Turn = false;
    bool Buffs = false;
};

// Assigns its flags on every call, so a badge field left out of the initializer turns that part
// off. Icon, order and both gauges are off whatever the badge says.
void ShowPlayer(const Context& context, PlayerBadge badge)
{
    if (!context)
    {
        return;
    }
    context->DrawIcon = false;
    context->DrawOrder = false;
    context->DrawHpGauge = false;
    context->DrawManaGauge = false;
    context->DrawBuffIcon = badge.Buffs;
    context->SetDrawPlayerNumberAtMultiTag(badge.NumberTag);
    context->DrawSupportCharacterTag = badge.SupportTag;
}

void ShowFoe(const Context& context, FoeBadge badge)
{
    if (!context)
    {
        return;
    }
    context->DrawIcon = false;
    context->DrawOrder = false;
    context->DrawHpGauge = badge.Hp;
    context->DrawManaGauge = badge.Mana;
    context->DrawTurn = badge.Turn;
    context->DrawBuffIcon = badge.Buffs;
}

/// The player's number in a multiplayer battle, else the tag of a borrowed character.
PlayerBadge Tagged(bool buffs)
{
    const bool isMulti = GameMain::Instance()->IsMulti;
    return {.NumberTag = isMulti, .SupportTag = !isMulti, .Buffs = buffs};
}

bool ShowsInStandby(const UnitBase& unit)
{
    // The head of the turn order is tested as well as the unit itself: with no head unit, or a
    // dead one, nothing shows in standby.
    const Ref<CharacterBase> head = TurnManager::Instance()->HeadUnit();
    return unit.IsInScreen && !unit.IsDead && head && !head->IsDead && !GameMain::Instance()->CutInPlaying;
}
} // namespace unit_base_hp_gauge

void UnitBase::MoveAfter()
{
    if (!HpGaugeDisp)
    {
        HPGaugeDispOff();
        return;
    }
    // Comes before the switch, so a dead unit gets the dead case in whatever phase it is, while
    // HpRno still holds that phase for the handler to read.
    if (IsDead)
    {
        HPGaugeDead();
        return;
    }
    switch (HpRno)
    {
    case HP_GAUGE_RNO::DEMO: HPGaugeDemo(); break;
    case HP_GAUGE_RNO::PLAYER_STANDBY: HPGaugePlayerStandby(); break;
    case HP_GAUGE_RNO::PLAYER_MOVE: HPGaugePlayerMove(); break;
    case HP_GAUGE_RNO::ENEMY_MOVE: HPGaugeEnemyMove(); break;
    case HP_GAUGE_RNO::DAMAGE: HPGaugeDamage(); break;
    }
}

void UnitBase::HPGaugeDispOff()
{
    unit_base_hp_gauge::ShowFoe(BattleHudCharacterContext, {});
}

void UnitBase::HPGaugeOutOfScreenForPlayer()
{
    unit_base_hp_gauge::ShowPlayer(BattleHudCharacterContext, {});
}

void UnitBase::HPGaugeDemoForPlayer()
{
    HPGaugeOutOfScreenForPlayer();
}

void UnitBase::HPGaugePlayerStandbyForPlayer()
{
    using namespace unit_base_hp_gauge;
    // In multiplayer the number and buffs stay on even for a unit that is off screen and not on
    // turn; otherwise one of those two conditions must hold.
    const bool isShown = GameMain::Instance()->IsMulti || IsMyTurn || IsInScreen;
    ShowPlayer(BattleHudCharacterContext, isShown ? Tagged(true) : PlayerBadge{});
}

void UnitBase::HPGaugePlayerMoveForPlayer()
{
    HPGaugeOutOfScreenForPlayer();
}

void UnitBase::HPGaugeEnemyMoveForPlayer()
{
    using namespace unit_base_hp_gauge;
    ShowPlayer(BattleHudCharacterContext, IsInScreen ? Tagged(false) : PlayerBadge{});
}

void UnitBase::HPGaugeDamageForPlayer()
{
    HPGaugeEnemyMoveForPlayer();
}

void UnitBase::HPGaugeDeadForPlayer()
{
    // The phase switch in MoveAfter is not reached for a dead unit, so the phase is read here.
    // Only the number can remain; support tag and buffs go off.
    const bool isTagged = HpRno == HP_GAUGE_RNO::PLAYER_STANDBY || HpRno == HP_GAUGE_RNO::ENEMY_MOVE;
    unit_base_hp_gauge::ShowPlayer(BattleHudCharacterContext, {.NumberTag = isTagged});
}

void UnitBase::HPGaugeOutOfScreenForEnemy()
{
    HPGaugeDispOff();
}

void UnitBase::HPGaugeDemoForEnemy()
{
    HPGaugeDispOff();
}

void UnitBase::HPGaugePlayerStandbyForEnemy(bool isBoss)
{
    // ShowFoe copes with an empty context, but SetTurnCount below is called straight on it, so it
    // has to be tested first.
    if (!BattleHudCharacterContext || !unit_base_hp_gauge::ShowsInStandby(*this))
    {
        HPGaugeDispOff();
        return;
    }
    // A unit without a turn node counts as waiting WaitTimeMax, which makes isCounting false and
    // hides both turn and buffs; a wait of WaitTimeMax - 1 shows them. A boss loses just the two
    // gauges here.
    const int waitingTime = TurnNode ? TurnNode->WaitingTime : TurnManager::WaitTimeMax;
    const bool isCounting = waitingTime < TurnManager::WaitTimeMax;
    unit_base_hp_gauge::ShowFoe(BattleHudCharacterContext,
                                {.Hp = !isBoss, .Mana = !isBoss, .Turn = isCounting, .Buffs = isCounting});
    BattleHudCharacterContext->SetTurnCount(waitingTime);
}

void UnitBase::HPGaugePlayerMoveForEnemy()
{
    HPGaugeDispOff();
}

void UnitBase::HPGaugeEnemyMoveForEnemy()
{
    unit_base_hp_gauge::ShowFoe(BattleHudCharacterContext, {.Mana = true});
}

void UnitBase::HPGaugeDamageForEnemy(bool isBoss)
{
    const bool showsGauges = IsInScreen && !IsDead && !isBoss;
    unit_base_hp_gauge::ShowFoe(BattleHudCharacterContext, {.Hp = showsGauges, .Mana = showsGauges});
}

void UnitBase::HPGaugeDeadForEnemy(bool isBoss)
{
    // Unlike the damage case this does not ask for IsInScreen, so the gauges of a dead enemy that
    // is no boss stay on even off screen.
    unit_base_hp_gauge::ShowFoe(BattleHudCharacterContext, {.Hp = !isBoss, .Mana = !isBoss});
}

void UnitBase::HPGaugeOutOfScreenForOM()
{
    HPGaugeDispOff();
}

void UnitBase::HPGaugeDemoForOM()
{
    HPGaugeDispOff();
}

void UnitBase::HPGaugePlayerStandbyForOM(bool dispTurn, bool dispHp)
{
    // Both parts share the standby conditions; the parameters can switch a part off but cannot
    // force it on.
    const bool isShown = unit_base_hp_gauge::ShowsInStandby(*this);
    unit_base_hp_gauge::ShowFoe(BattleHudCharacterContext, {.Hp = isShown && dispHp, .Turn = isShown && dispTurn});
}

void UnitBase::HPGaugePlayerMoveForOM()
{
    HPGaugeDispOff();
}

void UnitBase::HPGaugeEnemyMoveForOM()
{
    HPGaugeDispOff();
}

void UnitBase::HPGaugeDamageForOM(bool dispHp)
{
    unit_base_hp_gauge::ShowFoe(BattleHudCharacterContext, {.Hp = IsInScreen && !IsDead && dispHp});
}

void UnitBase::HPGaugeDeadForOM(bool)
{
    HPGaugeDispOff();
}
