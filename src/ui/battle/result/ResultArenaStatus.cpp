/*
 * Shows how an arena battle ended and, in a separate widget, the ranking scores it led to. Setup
 * fills slots 0 to 3 with the player's party and the next four with the opponents, and the HP
 * stored there later decides who is marked as beaten. _Reveal walks the slots on timers, while
 * SkipAnimation reaches the same final picture at once. Both go through _MarkBeaten and
 * _ShowVerdict, so a change to the final look belongs in those two.
 */
#include "ui/battle/result/ResultArenaStatus.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleDataCharacter.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/stage/BattleContext.h"
#include "engine/animation/Animator.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/ArenaRequests.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/result/ResultSupport.h"
#include "ui/event/arena/ArenaRankingListItem.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"

#include <algorithm>
#include <numeric>

REFLECT(ResultPvPCharacterStatus, engine::Component, FIELDS(Face, FaceBg, WeaponType, Manas, HpGaugeMask, _Animator));
REFLECT(ResultArenaStatus, engine::Component, FIELDS(Icons, BadIcons, ResultTexts, PlPartyName, NpcPartyName));
REFLECT(ResultArenaPointUpdateStatus, engine::Component, FIELDS(ListItemBase, ListBase, TotalPoint));

namespace result_arena_status
{
constexpr size_t SlotsPerSide = 4;
constexpr size_t ScoreRows = 5;
constexpr float GreyingTime = 0.166f;
constexpr float OpeningPause = 0.5f;
constexpr float SlotInterval = 0.2f;
constexpr float VerdictPause = 1.0f;
// Indexed by Verdict(), in the same order as ResultTexts, so a further outcome needs an entry in
// both.
constexpr const char* VerdictSounds[] = {"system_pvp_result_01", "system_pvp_result_02", "system_pvp_result_03"};

// A list may be shorter than the rows or slots it fills: index 2 of {120, 80} gives 0. For HP that
// means a fighter without an entry counts as beaten.
int EntryOrZero(const std::vector<int>& list, size_t index)
{
    return index < list.size() ? list[index] : 0;
}

/// 0 for a win, 1 for a draw and 2 for a loss.
int Verdict()
{
    // The judge's results count from 1, so 3 becomes 2 and picks the third text and sound. The
    // lower bound keeps a 0 from turning into index -1.
    return std::max(static_cast<int>(GameMain::Instance()->pvpJudgeResult) - 1, 0);
}
} // namespace result_arena_status

void ResultPvPCharacterStatus::SetupCharacter(const BattleHudCharacterContext& character)
{
    _Initialize();
    Face->Sprite = IconHolderSystem::Instance()->CharacterPlL->GetIcon(character.ModelId);
    WeaponType->Sprite = IconHolderSystem::Instance()->WeaponType->GetIcon(character.JobId);
    hud::ShowPips(Manas, character.Mana());
    HpGaugeMask->SetLocalScale({_GetHpRate(character), 1.0f, 1.0f});
    _SetBgUsableColor();
    SetSaturateInMaterial(1.0f);
    // IsDie reads this, and anything below 1 counts as beaten. It has to be stored after the first
    // _Initialize, which resets it to -1.
    _NowHp = character.Hp();
}

void ResultPvPCharacterStatus::SetSaturateInMaterial(float value)
{
    _Initialize();
    _SaturateInMaterial = engine::Clamp01(value);
    Face->Saturation = FaceBg->Saturation = _SaturateInMaterial;
}

void ResultPvPCharacterStatus::_Initialize()
{
    if (_IsInitialized)
        return;
    _NowHp = -1;
    _IsInitialized = true;
}

float ResultPvPCharacterStatus::_GetHpRate(const BattleHudCharacterContext& character)
{
    // The casts keep the fraction: 30 of 120 HP gives 0.25, where integer division would give 0.
    return character.HpMax() > 0 ? static_cast<float>(character.Hp()) / static_cast<float>(character.HpMax()) : 1.0f;
}

void ResultPvPCharacterStatus::_SetBgUsableColor()
{
    Face->Color = engine::Color::White;
    _BgUsableColor = BgColorSetting::SinglePlay;
    FaceBg->Color = _BgUsableColor;
}

engine::Task ResultPvPCharacterStatus::_ChangeColorToIsDieAnimationAsync(bool isDie)
{
    // The pips change at once; only the saturation fades.
    for (const Ref<engine::Image>& pip : Manas)
        pip->SetEnabled(!isDie);
    // Starting from the present value lets a restarted fade go on without a jump, for example from
    // 0.4 to 0.
    const float start = _SaturateInMaterial;
    const float goal = isDie ? 0.0f : 1.0f;
    co_await hud::Over(result_arena_status::GreyingTime,
                       [this, start, goal](float rate) { SetSaturateInMaterial(engine::Lerp(start, goal, rate)); });
}

void ResultPvPCharacterStatus::ToDieReaction()
{
    if (IsDie())
        _Animator->SetTrigger("Damage");
}

void ResultPvPCharacterStatus::SetDieColor()
{
    if (_NowHp > 0)
        return;
    // Two fades at once would both write the saturation, so the running one is stopped by name
    // first.
    StopTask("_ChangeColorToIsDieAnimationAsync");
    StartTask(_ChangeColorToIsDieAnimationAsync(true), "_ChangeColorToIsDieAnimationAsync");
}

void ResultArenaStatus::Setup()
{
    // Everything starts hidden and AddIcon shows the slots that get a fighter; _MarkBeaten later
    // knows an empty slot by its inactive node.
    parts::ShowFirst(Icons, 0);
    parts::ShowFirst(BadIcons, 0);
    parts::ShowFirst(ResultTexts, 0);
    PlPartyName->SetText(UserDataSystem::Instance()->GetUserData()->player->name + "のパーティ");
    NpcPartyName->SetText(BattleContext::Instance()->NpcPlayerName + "のパーティ");
    _AddPlayers();
    _AddOpponents();
    _IsSetParameter = true;
}

void ResultArenaStatus::SkipAnimation()
{
    // Has to come first: a _Reveal left running would go on to play its reactions and the verdict
    // sound after the skip.
    StopAllTasks();
    // Slots that _Reveal has already marked pass through again; their fade just restarts from the
    // saturation it has reached.
    for (size_t slot = 0; slot < Icons.size(); ++slot)
        _MarkBeaten(slot);
    _ShowVerdict();
}

void ResultArenaStatus::AddIcon(size_t slot, const BattleHudCharacterContext& character)
{
    Icons.at(slot)->SetupCharacter(character);
    hud::Show(Icons[slot], true);
}

void ResultArenaStatus::_AddPlayers()
{
    using namespace result_arena_status;
    const Ref<GameMain> game = GameMain::Instance();
    // The cap keeps a larger party from spilling into the opponents' slots.
    for (size_t i = 0; i < std::min(game->Players.size(), SlotsPerSide); ++i)
    {
        const Ref<PlayerBase> player = game->Players[i];
        BattleHudCharacterContext character;
        character.ModelId = player->IconModelId;
        character.JobId = static_cast<int>(player->UnitParam->Job);
        character.SetHpMax(static_cast<int>(player->DamageCtrl->HPMax()));
        character.SetHp(EntryOrZero(game->PlayerPartyResultHp, i));
        character.SetMana(player->Mana);
        AddIcon(i, character);
    }
}

void ResultArenaStatus::_AddOpponents()
{
    using namespace result_arena_status;
    const Ref<BattleContext> battle = BattleContext::Instance();
    for (size_t i = 0; i < std::min(battle->NpcPartyMember.size(), SlotsPerSide); ++i)
    {
        const auto row =
            MasterDataSystem::Instance()->CharacterData().GetData(battle->NpcPartyMember[i].Character->character_id);
        // The slot follows the member's index, so a member without a row leaves a gap: if member 1
        // is missing, slot 5 stays hidden and member 2 still takes slot 6 with its own HP.
        if (!row)
            continue;
        const auto fighter = battle->GetNpcBattleDataCharacter(static_cast<int>(i));
        BattleHudCharacterContext character;
        character.ModelId = fighter && fighter->isBrave ? row->brave_image_id() : row->model_id;
        character.JobId = row->job_type_id();
        character.SetHpMax(EntryOrZero(GameMain::Instance()->NpcPlayerPartyMaxHp, i));
        character.SetHp(EntryOrZero(GameMain::Instance()->NpcPlayerPartyResultHp, i));
        AddIcon(SlotsPerSide + i, character);
    }
}

bool ResultArenaStatus::_MarkBeaten(size_t slot)
{
    if (!Icons[slot]->GetNode()->IsActiveSelf() || !Icons[slot]->IsDie())
        return false;
    hud::Show(BadIcons.at(slot), true);
    Icons[slot]->SetDieColor();
    return true;
}

void ResultArenaStatus::_ShowVerdict()
{
    parts::ShowOnly(ResultTexts, result_arena_status::Verdict());
    _IsAnimationEnd = true;
}

engine::Task ResultArenaStatus::_Reveal()
{
    using namespace result_arena_status;
    co_await engine::Seconds(OpeningPause);
    for (size_t slot = 0; slot < Icons.size(); ++slot)
    {
        // The pause comes before the check, so empty and standing slots take their time too. With
        // eight slots the verdict appears after 0.5 + 8 x 0.2 + 1.0 = 3.1 seconds.
        co_await engine::Seconds(SlotInterval);
        if (!_MarkBeaten(slot))
            continue;
        Icons[slot]->ToDieReaction();
        hud::Play(slot < SlotsPerSide ? "system_pvp_beat_02" : "system_pvp_beat_01");
    }
    co_await engine::Seconds(VerdictPause);
    _ShowVerdict();
    // Played here and not in _ShowVerdict, so a skipped reveal ends without this sound.
    hud::Play(VerdictSounds[Verdict()]);
}

void ResultArenaPointUpdateStatus::Setup(const BattleHudResultContext& context)
{
    using namespace result_arena_status;
    const auto& [after, before] = context.BattleContext->PacketArenaFinish->ReceiveData->vsplayer_ranking_point;
    // The 64-bit start value makes the whole sum 64-bit. It covers the full list, not just the
    // rows shown below.
    parts::SetNumber(TotalPoint, std::accumulate(after.begin(), after.end(), int64_t{0}));
    // The first place where the lists differ is the new score: {900, 700} becoming {900, 800, 700}
    // gives 1. If one list merely continues the other, this is the length of the shorter one.
    const auto changed = static_cast<size_t>(std::ranges::mismatch(after, before).in1 - after.begin());
    for (size_t i = 0; i < ScoreRows; ++i)
    {
        const Ref<ArenaRankingDetailListItem> row = result::Copy(ListItemBase, ListBase);
        row->GetNode()->Name = std::to_string(i);
        // Rows past the end of the list show 0. With three unchanged scores the index above is 3,
        // and the size check keeps that filler row from being marked as new.
        row->SetRanking(static_cast<int>(i), EntryOrZero(after, i), i == changed && i < after.size());
    }
}
