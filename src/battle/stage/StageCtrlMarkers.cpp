/*
 * Shows the player what can be targeted, through a repeating colour blink on units and marker
 * circle effects attached to characters. Starting a blink raises a flag and zeroes a timer; the
 * move methods add frame time and start the blink again after a second, so the units to light up
 * are chosen afresh for each pulse. Stopping lowers the flag and fades the colour out. The circles
 * are held in EnemyMarkerCircle, which the create methods fill and the delete methods stop and
 * empty.
 */
#include "battle/character/PlayerBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/ColorManager.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/MoveLineGroups.h"
#include "battle/stage/StageCtrl.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"

namespace stage_ctrl_markers
{
constexpr float BlinkSeconds = 1;
constexpr float BlinkFadeFrames = 30;
constexpr float BlinkStopFrames = 5;
// Added to the model as they are, so kept faint enough for it to stay recognisable.
const engine::Color PlayerBlink{0.35f, 0.35f, 0.35f, 1};
const engine::Color EnemyBlink{0.15f, 0.15f, 0.5f, 1};

/// By the model's effect size.
constexpr std::array EnemyMarkers{"efp_markercircle_00", "efp_markercircle_01", "efp_markercircle_02"};
constexpr std::array BossMarkers{"efp_markercircleboss_00", "efp_markercircleboss_01", "efp_markercircleboss_02"};

constexpr int FirstActiveSkill = 299;

// Writes the STANDBY colour, the same type that StopBlinking resets; the two must keep naming one
// type or a blink could not be ended.
void Blink(Ref<UnitBase> unit, const engine::Color& color)
{
    if (unit->ColorManager)
        unit->ColorManager->SetColor(ColorManager::TYPE::STANDBY, color, 0, BlinkFadeFrames, BlinkFadeFrames);
}

void StopBlinking(UnitManager::MOVE_LINE line)
{
    // Resets everyone on the line, not just those lit by the last pulse, because who qualifies can
    // change between pulses.
    for (const Ref<UnitBase>& unit : MoveLineGroups::UnitsOn(line))
    {
        if (unit->ColorManager)
            unit->ColorManager->ResetColor(ColorManager::TYPE::STANDBY, BlinkStopFrames);
    }
}

/// The element that a skill has whoever casts it.
ElementID::ELEMENT OwnElementOf(int skillId)
{
    const auto row = FirstRow(MasterDataSystem::Instance()->ActiveSkill(),
                              [&](const auto& skill) { return skill.model_id == skillId; });
    // NONE when the id is below 299, has no row, or its row has a use_wep_element other than 0:
    // the element then cannot be told from the skill alone.
    const bool hasOwn = skillId >= FirstActiveSkill && row && row->use_wep_element == 0;
    return hasOwn ? static_cast<ElementID::ELEMENT>(row->element_id) : ElementID::ELEMENT::NONE;
}
} // namespace stage_ctrl_markers

void StageCtrl::StartBlinkPlayer()
{
    IsPlayerBlinking = true;
    PlayeBlinkTimer = 0;
    for (const Ref<UnitBase>& player : MoveLineGroups::UnitsOn(MoveLineGroups::PLAYER))
    {
        if (player->IsMyTurn)
            stage_ctrl_markers::Blink(player, stage_ctrl_markers::PlayerBlink);
    }
}

void StageCtrl::StartBlinkEnemy()
{
    // Flag and timer are set before the player is looked up, so with no active player this pulse
    // lights nobody and the next one tries again.
    IsEnemyBlinking = true;
    EnemyBlinkTimer = 0;
    const Ref<PlayerBase> player = GameMain::Instance()->ActivePlayer();
    if (!player)
        return;
    for (const Ref<UnitBase>& enemy : MoveLineGroups::UnitsOn(MoveLineGroups::ENEMY))
    {
        if (!enemy->IsDead &&
            IsDominantElement(player->SelectedSkillId, player->SelectedSkillLevel, player, enemy.As<EnemyBase>()))
            stage_ctrl_markers::Blink(enemy, stage_ctrl_markers::EnemyBlink);
    }
}

void StageCtrl::BlinkPlayerMove()
{
    // The flag is not tested here, so calling this after StopBlinkPlayer would in time start the
    // blink again; the caller has to check IsPlayerBlinking.
    PlayeBlinkTimer += engine::Time::Delta();
    if (PlayeBlinkTimer >= stage_ctrl_markers::BlinkSeconds)
        StartBlinkPlayer();
}

void StageCtrl::BlinkEnemyMove()
{
    EnemyBlinkTimer += engine::Time::Delta();
    if (EnemyBlinkTimer >= stage_ctrl_markers::BlinkSeconds)
        StartBlinkEnemy();
}

void StageCtrl::StopBlinkPlayer()
{
    IsPlayerBlinking = false;
    stage_ctrl_markers::StopBlinking(MoveLineGroups::PLAYER);
}

void StageCtrl::StopBlinkEnemy()
{
    IsEnemyBlinking = false;
    stage_ctrl_markers::StopBlinking(MoveLineGroups::ENEMY);
}

// With a player, the element the skill beats is worked out by that player; without one, only the
// skill's own element counts. An enemy without an element is never dominated.
bool StageCtrl::IsDominantElement(int skillId, int skillLevel, Ref<PlayerBase> player, Ref<EnemyBase> enemy)
{
    if (skillId == 0 || !enemy || !enemy->UnitParam || enemy->UnitParam->Element == ElementID::ELEMENT::NONE)
        return false;
    const ElementID::ELEMENT defending = enemy->UnitParam->Element;
    if (player)
        return static_cast<int>(defending) == player->GetAdvantageousElement(skillId, skillLevel);
    return stage_ctrl_markers::OwnElementOf(skillId) == ElementID::GetWeakElement(defending);
}

void StageCtrl::CreateEnemyMarker()
{
    if (BattleContext::IsCategory(QUEST_CATEGORY::PVP))
    {
        // The opponent's characters keep their markers for the whole battle.
        if (!EnemyMarkerCircle.empty())
            return;
        for (const Ref<PlayerBase>& opponent : GameMain::Instance()->Npcs)
        {
            if (!opponent->IsDead)
                AddMarker(opponent, false);
        }
        return;
    }

    // Rebuilt from nothing, so a repeated call doubles no circle and leaves out enemies that have
    // died since.
    DeleteEnemyMarker();
    for (const Ref<UnitBase>& unit : MoveLineGroups::UnitsOn(MoveLineGroups::ENEMY))
    {
        const Ref<EnemyBase> enemy = unit.As<EnemyBase>();
        if (enemy && !enemy->IsDead && !enemy->MarkerVfxOff)
            CreateEnemyMarker(enemy);
    }
}

// Adds a circle without looking for an existing one, so a second call for the same enemy gives it
// two.
void StageCtrl::CreateEnemyMarker(Ref<EnemyBase> enemy)
{
    AddMarker(enemy, enemy->IsBoss);
}

void StageCtrl::AddMarker(Ref<CharacterBase> character, bool isBoss)
{
    using namespace stage_ctrl_markers;
    const CharacterModelSetup& model = *character->CharacterModelSetup();
    // The size is an index from 0 to 2, and at() throws beyond that; a boss of size 1 gets
    // efp_markercircleboss_01. Both arrays need the same length for this choice to compile.
    const char* name = (isBoss ? BossMarkers : EnemyMarkers).at(static_cast<size_t>(model.VfxSize));
    const VfxHandle marker = VfxSystem::Instance()->Play(name, character->GetNode());
    marker->IgnoreParentScale = true;
    // DeleteEnemyMarker finds an enemy's circles by this target, so it has to be the character's
    // own node.
    marker->SetConstraintTarget(character->GetNode());
    marker->ScaleOffset = Vec3::One * model.MarkerScale;
    EnemyMarkerCircle.push_back(marker);
}

void StageCtrl::DeleteEnemyMarker()
{
    for (const VfxHandle& marker : EnemyMarkerCircle)
        marker->StopForce();
    // In PVP a list that is not empty makes CreateEnemyMarker return at once, so new circles
    // depend on this clear.
    EnemyMarkerCircle.clear();
}

void StageCtrl::DeleteEnemyMarker(Ref<EnemyBase> enemy)
{
    // The predicate runs once per marker, so each match is stopped once, just before its handle is
    // dropped. All circles of the enemy go, not only the first.
    std::erase_if(EnemyMarkerCircle, [&](const VfxHandle& marker) {
        const bool isEnemys = marker && marker->GetConstraintTarget() == enemy->GetNode();
        if (isEnemys)
            marker->StopForce();
        return isEnemys;
    });
}
