/*
 * Plays a character's gains on the result screens by moving a row from a snapshot taken before the
 * battle to one taken after it. SetStatus comes first, then SetCharacter builds both snapshots and
 * shows the earlier one, and StartAnimation sets the row going. The tasks hand over to one
 * another: the gauge fills once per level, the level-up celebration raises the statistics, and the
 * hero point's task adds its share. Whichever task comes last sets the state to END, which
 * IsAnimationEnd reports. SkipAnimation stops them and shows the later snapshot at once.
 */
#include "ui/battle/result/ResultCharacterStatus.h"

#include "core/Defines.h"
#include "engine/animation/Animator.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "net/api/requests/QuestRequests.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/result/ResultSupport.h"
#include "ui/character/cards/CardLookups.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataCharacter.h"

#include <algorithm>

REFLECT(ResultCharacterStatus, engine::Component, FIELDS(NormalValueColor, UpValueColor),
        OPTIONAL_FIELDS(Face, Stars, WeaponType, Name, Title, Hero, Luck, LevelLabel, LevelCurrent, Hp, Attack, Defence,
                        Magic, ExpNeed, ExpNeedLabel, ExpGaugeMask, ExpPanel, LevelUpAnimationText, HeroUpAnimationText,
                        HpUp, AttackUp, DefenceUp, MagicUp, HpHeroUp, AttackHeroUp, DefenceHeroUp, MagicHeroUp,
                        ParticleResultTwinkle, IconHilight, RaidIconAnimator, BonusCharaIcon, Bonus200CharaIcon));

namespace result_character_status
{
// Both captions stand for this long before the figures under them start to change.
constexpr float CaptionTime = 1.9f;
// The pause after each raised figure, so four raised statistics take 0.4 seconds.
constexpr float ValueInterval = 0.1f;
constexpr float SweepDelay = 0.5f;
constexpr float SweepTime = 0.25f;
// The highlight crosses the icon from -260 to 260 and rests at -260 between sweeps.
constexpr float SweepReach = 260.0f;

// An amount of 12 becomes "(+12)".
std::string Increase(int amount)
{
    return "(+" + std::to_string(amount) + ")";
}
} // namespace result_character_status

// The snapshots take these amounts in when SetCharacter builds them, so a later call leaves the
// figures already shown as they are.
void ResultCharacterStatus::SetStatus(const UserDataCharacter& character)
{
    _AddHp = character.hp.Add();
    _AddAttack = character.atk.Add();
    _AddDefence = character.defence.Add();
    _AddMagic = character.magic.Add();
}

void ResultCharacterStatus::SetCharacter(const PacketObjectDataCharacter* before,
                                         const PacketObjectDataCharacter* after)
{
    using result_character_status::Increase;
    // The gauge's full width has to be measured before any call below narrows the mask.
    _Initialize();
    if (!before)
        return ClearCharacter();
    // Without the later record nothing has changed that the row could show.
    if (!after)
        after = before;
    // This has to come before the snapshots: it loads _Character, whose level category gives the
    // experience thresholds. An unknown character leaves the row cleared and _Character null.
    _ShowIdentity(before->character.character_id, before->is_break, before->character.add_luck);
    if (!_Character)
        return;
    _Before = _SnapshotOf(*before);
    _After = _SnapshotOf(*after);
    _HasRecords = true;
    // Going from level 10 to 12 gives 2, the number of full runs the gauge makes before its last,
    // partial one.
    LevelUpCount = _After.Level - _Before.Level;
    _NowLevel = _Before.Level;
    _LoopCount = 0;

    // With a level-up and a hero point, HP going from 100 to 115 reads "(+13)" for the level and
    // "(+2)" for the hero point. With the hero point alone, 100 to 102 reads "(+2)" in the Up
    // text, and the share is 0.
    for (int stat = 0; stat < StatCount; ++stat)
    {
        // Beside a level-up the hero point's share has a text of its own.
        const int heroShare = _IsLevelUp() ? _HeroBonus(stat) : 0;
        parts::SetText(_TextsOf(stat).HeroUp, Increase(heroShare));
        parts::SetText(_TextsOf(stat).Up, Increase(_After.Stats[stat] - _Before.Stats[stat] - heroShare));
        // A value that will rise starts in the plain colour; the others keep the colour of the layout.
        if (_IsHeroUp() || _IsStatLevelUp(stat))
            parts::SetColor(_TextsOf(stat).Value, NormalValueColor);
    }
    parts::SetColor(LevelLabel, NormalValueColor);
    parts::SetColor(LevelCurrent, NormalValueColor);
    if (_IsHeroUp())
        parts::SetColor(Hero, NormalValueColor);
    // The row opens on the earlier figures; the later ones appear only through the animation or a
    // skip.
    _ShowValues(_Before);
    _ShowExperience(_Before);
}

// Total() is shown as it comes, without the Add() amounts that _SnapshotOf puts on top of a
// record. The four statistics must be listed in the order of StatKind, or they land in each
// other's texts.
void ResultCharacterStatus::SetCharacter(const Shared<UserDataCharacter>& character)
{
    _Initialize();
    if (!character)
        return ClearCharacter();
    _ShowIdentity(character->character_id, character->is_break, character->luck);
    _ShowValues(
        {character->level,
         character->hero_point,
         {character->hp.Total(), character->magic.Total(), character->atk.Total(), character->defence.Total()}});
}

// The state goes straight to END for either value, so a later StartAnimation does nothing and
// nobody waits for this row.
void ResultCharacterStatus::SetFriend(bool isFriend)
{
    _Initialize();
    parts::Show(ExpPanel, !isFriend);
    state = StateType::END;
}

// Puts placeholders in every part and forgets the character. The state is left alone: a cleared
// row that has not started yet ends as soon as StartAnimation finds no records.
void ResultCharacterStatus::ClearCharacter()
{
    _Initialize();
    _HideEffects();
    parts::SetSprite(Face, [] { return IconHolderSystem::Instance()->CharacterPlM->GetIcon("pl0000"); });
    parts::SetSprite(WeaponType, [] { return IconHolderSystem::Instance()->WeaponType->GetIcon(0); });
    parts::ShowFirst(Stars, 0);
    parts::SetAll("", Name, Title);
    parts::SetColor(Luck, engine::Color::White);
    parts::SetAll("-", Luck, Hero, LevelCurrent, Hp, Attack, Defence, Magic, ExpNeed);
    parts::Hide(BonusCharaIcon, Bonus200CharaIcon);
    IsBonusCharacter = false;
    _ShowGauge(0.0f);
    // Without a character _HasLevel answers false, so every experience span becomes 0.
    _Character = nullptr;
    _HasRecords = false;
}

// Needs no other setup, so the point tallies can use a row as a bare face.
void ResultCharacterStatus::SetCharaIcon(bool isBreak, const MasterDataCharacterRow& character)
{
    parts::SetSprite(Face, [&] { return cards::FaceOf(character, isBreak); });
}

// The two bonus marks exclude each other, and IsBonusCharacter stays set until ClearCharacter.
void ResultCharacterStatus::SetBonusGreenIcon()
{
    parts::Show(BonusCharaIcon, true);
    parts::Hide(Bonus200CharaIcon);
    IsBonusCharacter = true;
}

void ResultCharacterStatus::SetBonusOrangeIcon()
{
    parts::Hide(BonusCharaIcon);
    parts::Show(Bonus200CharaIcon, true);
    IsBonusCharacter = true;
}

// Nothing puts the state back to START, so a row plays at most once.
void ResultCharacterStatus::StartAnimation()
{
    // A second start while the row plays would replay the level-ups over the ones already shown.
    if (state != StateType::START)
        return;
    // A row without its records has nothing to play, and must not hold the step back.
    if (!_HasRecords)
    {
        state = StateType::END;
        return;
    }
    // Set ahead of the branches, because the last of them and the tasks write END afterwards.
    state = StateType::ANIM;
    // A character already at the top level has no gauge to fill, only a hero point to show, if that.
    if (!_Before.IsLevelMax)
        StartTask(GaugeAnimation(), "GaugeAnimation");
    else if (_IsHeroUp())
        StartTask(PlayHeroUpAnimationASync(), "PlayHeroUpAnimationASync");
    else
        state = StateType::END;
}

// A row that has not started ignores the skip and still has to be started to reach END.
void ResultCharacterStatus::SkipAnimation()
{
    if (state != StateType::ANIM)
        return;
    // The tasks stop first, or a running one would write its intermediate figures over the final
    // ones.
    StopAllTasks();
    _ShowFinalState();
    state = StateType::END;
}

// A normalized time of 1 means the current state has played through once. RaidIconAnimator must be
// bound in the layouts whose icons are asked.
bool ResultCharacterStatus::IsRaidIconAnimated() const
{
    return RaidIconAnimator->CurrentState().NormalizedTime >= 1.0f;
}

void ResultCharacterStatus::_Initialize()
{
    if (_IsInitialized)
        return;
    // Taken while the mask still has the width of the layout, which stands for a full gauge.
    if (ExpGaugeMask)
        _ExpGaugeSize = ExpGaugeMask->Width();
    _HideEffects();
    _IsInitialized = true;
}

int ResultCharacterStatus::_AddOf(int stat) const
{
    // Listed in the order of StatKind, which differs from the order of the fields; stat must be
    // below StatCount.
    const int adds[StatCount] = {_AddHp, _AddMagic, _AddAttack, _AddDefence};
    return adds[stat];
}

ResultCharacterStatus::StatTexts ResultCharacterStatus::_TextsOf(int stat) const
{
    // The same order as StatKind again; a new statistic needs an entry here, in _AddOf, in
    // _HeroBonus and in the snapshots.
    const StatTexts texts[StatCount] = {{Hp, HpUp, HpHeroUp},
                                        {Magic, MagicUp, MagicHeroUp},
                                        {Attack, AttackUp, AttackHeroUp},
                                        {Defence, DefenceUp, DefenceHeroUp}};
    return texts[stat];
}

// A record's total of 1200 with 150 from equipment and abilities is kept as 1350.
ResultCharacterStatus::Snapshot ResultCharacterStatus::_SnapshotOf(const PacketObjectDataCharacter& record) const
{
    const auto& body = record.character;
    Snapshot snapshot{body.level,
                      body.add_hero_point,
                      {body.hp.total + _AddOf(HP), body.magic.total + _AddOf(MAGIC), body.atk.total + _AddOf(ATTACK),
                       body.defence.total + _AddOf(DEFENCE)}};
    // At the top level the early return keeps the defaults, nothing needed and a rate of 1, which
    // show as a full gauge and "Max".
    snapshot.IsLevelMax = _ExpSpan(body.level) == 0;
    if (snapshot.IsLevelMax)
        return snapshot;
    snapshot.ExpNeed = _GetExpNeedFromCurrentExp(record);
    snapshot.ExpRate = _GetExpNeedRate(record);
    return snapshot;
}

int ResultCharacterStatus::_ExpAt(int level) const
{
    const auto row =
        _Character ? MasterDataSystem::Instance()->GetCharacterLevelByLevel(_Character->level_category, level, true)
                   : nullptr;
    // A missing row gives 0, which looks the same as a level that begins at 0; _HasLevel tells the
    // two apart.
    return row ? row->total_exp : 0;
}

bool ResultCharacterStatus::_HasLevel(int level) const
{
    return _Character &&
           MasterDataSystem::Instance()->GetCharacterLevelByLevel(_Character->level_category, level, true) != nullptr;
}

// If level 10 begins at 4500 and level 11 at 5000, the span of level 10 is 500. A threshold that
// does not rise also gives 0, and so counts as the top level.
int ResultCharacterStatus::_ExpSpan(int level) const
{
    return _HasLevel(level + 1) ? std::max(0, _ExpAt(level + 1) - _ExpAt(level)) : 0;
}

// With level 11 at 5000, a total of 4800 leaves 200 to go.
int ResultCharacterStatus::_GetExpNeedFromCurrentExp(const PacketObjectDataCharacter& record) const
{
    const int level = record.character.level;
    return _HasLevel(level + 1) ? _ExpAt(level + 1) - record.character.total_exp : 0;
}

// With a level from 4500 to 5000, a total of 4800 gives 300 / 500 = 0.6. The clamp keeps the gauge
// in its frame when the total lies outside the record's level.
float ResultCharacterStatus::_GetExpNeedRate(const PacketObjectDataCharacter& record) const
{
    const int level = record.character.level;
    const int span = _ExpSpan(level);
    // Avoids a division by zero at the top level, whose gauge is full.
    if (span == 0)
        return 1.0f;
    return engine::Clamp01(static_cast<float>(record.character.total_exp - _ExpAt(level)) / static_cast<float>(span));
}

// Gives 0 when no hero point was gained, so callers can subtract it without asking first.
int ResultCharacterStatus::_HeroBonus(int stat) const
{
    if (!_IsHeroUp())
        return 0;
    const int bonuses[StatCount] = {_HeroStatusBonusHp, _HeroStatusBonusMagic, _HeroStatusBonusAttack,
                                    _HeroStatusBonusDefence};
    return bonuses[stat];
}

void ResultCharacterStatus::_ShowIdentity(int characterId, bool isBreak, int luck)
{
    _HideEffects();
    _Character = MasterDataSystem::Instance()->CharacterData().GetData(characterId);
    if (!_Character)
        return ClearCharacter();
    SetCharaIcon(isBreak, *_Character);
    parts::ShowFirst(Stars, _Character->rare);
    parts::SetSprite(WeaponType,
                     [this] { return IconHolderSystem::Instance()->WeaponType->GetIcon(_Character->job_type_id()); });
    parts::SetText(Name, _Character->name());
    parts::SetText(Title, _Character->sub_name);
    const cards::OwnLuck shownLuck(luck);
    // Only the number is capped; the colour below comes from the luck itself.
    parts::SetNumber(Luck, std::min(shownLuck.Value, DEFINES::CHARACTER_MAX_LUCK));
    parts::SetColor(Luck, shownLuck.Color);
}

void ResultCharacterStatus::_ShowValues(const Snapshot& values)
{
    parts::SetNumber(LevelCurrent, values.Level);
    parts::SetNumber(Hero, values.HeroPoint);
    for (int stat = 0; stat < StatCount; ++stat)
        parts::SetNumber(_TextsOf(stat).Value, values.Stats[stat]);
}

void ResultCharacterStatus::_ShowExperience(const Snapshot& values)
{
    _ShowGauge(values.ExpRate);
    parts::SetText(ExpNeed, values.IsLevelMax ? "Max" : std::to_string(values.ExpNeed));
    parts::Show(ExpNeedLabel, !values.IsLevelMax);
}

// Scales the stored full width, never the current one, so repeated calls do not compound: 300 at a
// rate of 0.6 is 180 each time.
void ResultCharacterStatus::_ShowGauge(float rate)
{
    if (!ExpGaugeMask)
        return;
    if (!_ExpGaugeSize)
        _ExpGaugeSize = ExpGaugeMask->Width();
    ExpGaugeMask->SetWidth(*_ExpGaugeSize * rate);
}

void ResultCharacterStatus::_HideEffects()
{
    parts::Hide(LevelUpAnimationText, HeroUpAnimationText, ParticleResultTwinkle, IconHilight);
    for (int stat = 0; stat < StatCount; ++stat)
        parts::Hide(_TextsOf(stat).Up, _TextsOf(stat).HeroUp);
}

void ResultCharacterStatus::_ShowFinalState()
{
    _HideEffects();
    _ShowValues(_After);
    _ShowExperience(_After);
    // Filled exactly to the next level but not yet promoted: the new level's gauge starts empty.
    if (!_Before.IsLevelMax && !_After.IsLevelMax && _After.ExpNeed == 0)
        _ShowGauge(0.0f);
    if (_IsLevelUp())
        parts::SetColor(LevelCurrent, UpValueColor);
    if (_IsHeroUp())
        parts::SetColor(Hero, UpValueColor);
    // The Up text shows for every statistic that rose; the hero point's text joins it only when a
    // level was gained too, since otherwise Up holds the whole rise.
    for (int stat = 0; stat < StatCount; ++stat)
    {
        const bool isUp = _IsHeroUp() || _IsStatLevelUp(stat);
        if (isUp)
            parts::SetColor(_TextsOf(stat).Value, UpValueColor);
        parts::Show(_TextsOf(stat).Up, isUp);
        parts::Show(_TextsOf(stat).HeroUp, _IsLevelUp() && _IsHeroUp());
    }
}

// Both parameters are taken by value, since the coroutine can outlive the temporary string its
// caller passes.
engine::Task ResultCharacterStatus::_SetStatusUpAnimation(Ref<engine::Text> targetText, std::string paramater)
{
    parts::SetText(targetText, paramater);
    parts::SetColor(targetText, UpValueColor);
    if (const Ref<engine::TextAnimation> pop = targetText ? targetText->GetComponent<engine::TextAnimation>() : nullptr)
        hud::Replay(pop);
    // Waits only for the interval, not for the letters to finish, so the next figure may start
    // while this one still moves.
    co_await engine::Seconds(result_character_status::ValueInterval);
}

engine::Task ResultCharacterStatus::SetExpgauge(float before_gauge, float after_gauge, bool is_last_animation)
{
    co_await result::RunGauge(
        before_gauge, after_gauge, LevelUpCount, is_last_animation,
        [this](float value) { UpdateExpGaugeAnimation(value); }, _GaugeSpeed);
    // Counts the run before the caller goes on, because LevelUpStatus works out the level from
    // that count.
    OnCompleteGaugeAnimation();
}

// At 0.6 of a span of 500 the text reads 200. The span belongs to _NowLevel, so that must move on
// before the next run starts.
void ResultCharacterStatus::UpdateExpGaugeAnimation(float value)
{
    _ShowGauge(value);
    parts::SetNumber(ExpNeed, engine::ToInt((1.0f - value) * static_cast<float>(_GetExpNeedFromCurrentLevel())));
}

void ResultCharacterStatus::OnCompleteGaugeAnimation()
{
    ++_LoopCount;
}

// Call it after a full run: starting from level 10, the first run gives 11 and the second 12.
void ResultCharacterStatus::LevelUpStatus()
{
    hud::Play("system_decide_02");
    parts::SetColor(LevelLabel, UpValueColor);
    StartTask(_SetStatusUpAnimation(LevelCurrent, std::to_string(_After.Level)), "LevelText");
    // The level climbs one run at a time, over the effect's own text.
    _NowLevel = _Before.Level + _LoopCount;
    parts::SetNumber(LevelCurrent, _NowLevel);
}

// From level 10 to 12 the gauge runs from its old fill to 1, then from 0 to 1, then from 0 to its
// new fill. LevelUpStatus follows each full run; the last one is left out if level 12 is the top.
engine::Task ResultCharacterStatus::GaugeAnimation()
{
    if (LevelUpCount <= 0)
    {
        co_await SetExpgauge(_Before.ExpRate, _After.ExpRate, false);
        // Replaces the figure worked out from the gauge's rate with the record's own.
        _ShowExperience(_After);
        if (_IsHeroUp() && HeroUpAnimationText)
            StartTask(PlayHeroUpAnimationASync(), "PlayHeroUpAnimationASync");
        else
            state = StateType::END;
        co_return;
    }

    co_await SetExpgauge(_Before.ExpRate, 1.0f, false);
    LevelUpStatus();
    // The top level ends the runs at once; the celebration ends the row.
    if (_IsLevelMaxNow())
    {
        StartTask(PlayLevelUpAnimationAsync(), "PlayLevelUpAnimationAsync");
        _ShowExperience(_After);
        co_return;
    }
    // Starts at 1 because the run above has already brought the first level.
    for (int run = 1; run < LevelUpCount; ++run)
    {
        co_await SetExpgauge(0.0f, 1.0f, false);
        LevelUpStatus();
    }

    // The celebration runs alongside the last fill.
    StartTask(PlayLevelUpAnimationAsync(), "PlayLevelUpAnimationAsync");
    if (!_IsLevelMaxNow())
        co_await SetExpgauge(0.0f, _After.ExpRate, true);
    _ShowExperience(_After);
}

// Shows the caption, raises the statistics one after another, sweeps the highlight over the icon
// and then passes on to the hero point.
engine::Task ResultCharacterStatus::PlayLevelUpAnimationAsync()
{
    using namespace result_character_status;
    parts::Show(LevelUpAnimationText, true);
    if (IsPlaySoundForLevelUpVoice && _Character && !_Character->voice_lvup_id.empty())
        hud::Play(_Character->voice_lvup_id);
    co_await engine::Seconds(CaptionTime);

    parts::Show(ParticleResultTwinkle, true);
    for (int stat = 0; stat < StatCount; ++stat)
    {
        // A statistic that rose by the hero point alone waits for the hero point's own task.
        if (!_IsStatLevelUp(stat))
            continue;
        parts::Show(_TextsOf(stat).Up, true);
        // The hero point's share is shown afterwards, with the hero point.
        co_await _SetStatusUpAnimation(_TextsOf(stat).Value, std::to_string(_After.Stats[stat] - _HeroBonus(stat)));
    }
    co_await engine::Seconds(SweepDelay);
    if (IconHilight)
    {
        // The highlight is hidden once the rate reaches 1, then returns to its starting place.
        co_await hud::Over(SweepTime, [this](float rate) {
            IconHilight->AnchoredPosition.x = engine::Lerp(-SweepReach, SweepReach, rate);
            parts::Show(IconHilight, rate < 1.0f);
        });
        IconHilight->AnchoredPosition.x = -SweepReach;
    }

    if (_IsHeroUp() && HeroUpAnimationText)
        StartTask(PlayHeroUpAnimationASync(), "PlayHeroUpAnimationASync");
    else
        state = StateType::END;
}

engine::Task ResultCharacterStatus::PlayHeroUpAnimationASync()
{
    using namespace result_character_status;
    parts::Show(HeroUpAnimationText, true);
    co_await engine::Seconds(CaptionTime);
    // A row without the hero point's figure has no place to show its gains either.
    if (!Hero)
    {
        // Every way out must reach END, or IsAnimationEnd would stay false.
        state = StateType::END;
        co_return;
    }
    co_await _SetStatusUpAnimation(Hero, std::to_string(_After.HeroPoint));
    co_await _PlayHeroUpStatusUpAnimationAsync();
    state = StateType::END;
}

engine::Task ResultCharacterStatus::_PlayHeroUpStatusUpAnimationAsync()
{
    // No statistic is passed over, since a hero point raises each by at least 1.
    for (int stat = 0; stat < StatCount; ++stat)
    {
        // Beside a level-up only the hero point's share is new; without one the whole rise is.
        parts::Show(_IsLevelUp() ? _TextsOf(stat).HeroUp : _TextsOf(stat).Up, true);
        // Now the full value: HP that the level-up left at 113 goes on to 115.
        co_await _SetStatusUpAnimation(_TextsOf(stat).Value, std::to_string(_After.Stats[stat]));
    }
}
