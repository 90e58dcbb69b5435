/*
 * Fills a card with a player and, if given, one of their characters. SetSharedPlayer goes through
 * SetPlayer, which clears the card, stores the id and then draws the player's texts, experience
 * and character. _PlayerId links the parts: it marks the placeholder player, finds the worn
 * equipment for the magic list and is what Report hands to a callback. Because SetPlayer starts
 * from ClearPlayer, selection, follow mark, bonus icons and ranking frame have to be set after it.
 */
#include "ui/character/cards/PlayerStatus.h"

#include "app/GameDateTimeSystem.h"
#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/TextFormat.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/framework/widgets/PressWidgets.h"
#include "ui/framework/widgets/UIColor.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataSharedPlayer.h"

REFLECT(PlayerStatus, engine::Component,
        OPTIONAL_FIELDS(Button, ButtonFace, ButtonExtension, Face, Name, Title, Sapphire, Gold, Rank, RankLabel,
                        GuestCharaLabel, LoginLabel, Login, ExpNeed, ExpNeedLabel, ExpGauge, Luck, Hero, LevelCurrent,
                        LevelMax, Hp, Attack, Defense, Magic, HPGauge, AttackGauge, DefenseGauge, MagicGauge,
                        LimitIcons, MagicImages, MagicTexts, MagicLevelLabel, MagicLevel, SelectedFrame, Follow,
                        BonusCharaIcon, Bonus200CharaIcon, PlayerButtonFrame, NormalFrame, RankingFrame),
        FIELDS(MagicStrongColor, MagicDefaultColor), METHODS(OnListClickFaceCallback));

namespace player_status
{
constexpr float _GaugeMaxSize = 190;
constexpr float _StatusMax = 1000;
constexpr float _MinGaugeSize = 22;
constexpr float _ExpGaugeSize = 355;
constexpr int MaxDaysShown = 99;
constexpr const char* PlaceholderId = "dummy";

// The gauge grows with the total up to 1000 and then stays full, while the text goes on: 500 gives
// a width of 95, and 1500 gives 190 beside the number 1500.
void ShowStat(const Ref<engine::Text>& text, const Ref<engine::UiRect>& gauge, const UserDataCharacterStatus& stat)
{
    parts::SetNumber(text, stat.Total());
    parts::SetWidth(gauge, _GaugeMaxSize * std::min(stat.Total() / _StatusMax, 1.0f));
}

// Gives the largest unit that fits: 3 days and 5 hours read as 3 days, and 120 days as 99. A
// moment ahead of the game clock falls through to the minutes, where the lower bound makes it 0.
std::string TimeSince(engine::DateTime moment)
{
    const engine::TimeSpan span = GameDateTimeSystem::Now() - moment;
    if (span.Days() >= 1)
        return engine::Format("{}日前", std::min<int>(span.Days(), MaxDaysShown));
    if (span.Hours() >= 1)
        return engine::Format("{}時間前", span.Hours());
    return engine::Format("{}分前", std::max<int>(span.Minutes(), 0));
}

int TotalExpOf(int rank)
{
    const auto row = MasterDataSystem::Instance()->GetRankByRank(rank);
    return row ? row->total_exp : 0;
}
} // namespace player_status

void PlayerStatus::OnCreated()
{
    if (Button)
        Button->OnClick.Add(this, &PlayerStatus::OnClick);
    if (ButtonFace)
        ButtonFace->OnClick.Add(this, &PlayerStatus::OnClickFace);
    if (ButtonExtension)
    {
        ButtonExtension->OnPressStart.Add(this, &PlayerStatus::OnPressStart);
        ButtonExtension->OnPressEnd.Add(this, &PlayerStatus::OnPressEnd);
    }
}

// Also undoes what a placeholder or a ranker left behind, so that a reused card starts as an
// ordinary one with no id.
void PlayerStatus::ClearPlayer()
{
    parts::SetSprite(Face, [] { return nullptr; });
    parts::SetAll("", Name, Title);
    parts::SetAll("0", Sapphire, Gold);
    parts::SetAll("-", Rank, Luck, Hero, Login, LevelCurrent, LevelMax, Hp, Attack, Defense, Magic, ExpNeed);
    parts::SetWidth(ExpGauge, 0);
    parts::Hide(SelectedFrame, Follow, BonusCharaIcon, Bonus200CharaIcon);
    parts::ShowFirst(LimitIcons, 0);
    SetRankingFrame(false);
    ShowAsPlaceholder(false);
    _PlayerId.clear();
}

void PlayerStatus::SetPlayer(const Shared<UserDataPlayer>& player, const Shared<UserDataCharacter>& character)
{
    ClearPlayer();
    if (!player)
        return;
    // Has to be stored before ShowCharacter, as _SetMagic uses it to look up the player's
    // equipment.
    _PlayerId = player->id;
    parts::SetText(Name, player->name);
    parts::SetText(Title, player->title);
    parts::SetText(Sapphire, engine::FormatText("{0:#,0}", player->TotalCoin()));
    parts::SetText(Gold, engine::FormatText("{0:#,0}", player->gold));
    parts::SetText(Rank, engine::FormatText("{0:#,0}", player->rank));
    if (ExpNeed || ExpGauge)
        ShowExperience(*player);
    if (character)
        ShowCharacter(*character);
}

// A null share leaves the card as it is, whereas SetPlayer clears it for a null player. The follow
// mark and the placeholder state come after SetPlayer, which resets both; a placeholder is not
// shown as followed.
void PlayerStatus::SetSharedPlayer(const Shared<UserDataSharedPlayer>& shared)
{
    if (!shared)
        return;
    SetPlayer(shared->Player, shared->HelperCharacter);
    const bool isPlaceholder = _PlayerId == player_status::PlaceholderId;
    SetFollow(shared->IsFollow && !isPlaceholder);
    parts::SetText(Login, player_status::TimeSince(shared->PlayerLoginAt));
    ShowAsPlaceholder(isPlaceholder);
}

void PlayerStatus::ShowAsPlaceholder(bool isPlaceholder)
{
    for (const Ref<engine::Text>& text : {LoginLabel, RankLabel, Login, Rank})
        parts::Show(text, !isPlaceholder);
    parts::Show(GuestCharaLabel, isPlaceholder);
}

void PlayerStatus::ShowExperience(const UserDataPlayer& player)
{
    using namespace player_status;
    parts::SetText(ExpNeed, player.IsRankMax() ? "Max" : std::to_string(GetExpNeed(player)));
    parts::Show(ExpNeedLabel, !player.IsRankMax());
    // Even an empty gauge is 22 wide: a rate of 0.4 gives 0.4 * 355 + 22 = 164, and a full one
    // gives 377.
    parts::SetWidth(ExpGauge, GetExpNeedRate(player) * _ExpGaugeSize + _MinGaugeSize);
}

void PlayerStatus::ShowCharacter(const UserDataCharacter& character)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto row = master->CharacterData().GetData(character.character_id);
    // Without a row the values stay as ClearPlayer left them.
    if (!row)
        return;
    parts::SetSprite(Face, [&] { return cards::FaceOf(*row, character.is_break); });
    parts::SetNumber(LevelCurrent, character.level);
    parts::SetNumber(LevelMax, master->GetCharacterLevelMaxLevel(row->level_category));
    parts::SetNumber(Luck, std::min(character.luck, DEFINES::CHARACTER_MAX_LUCK));
    parts::SetNumber(Hero, character.hero_point);
    player_status::ShowStat(Hp, HPGauge, character.hp);
    player_status::ShowStat(Attack, AttackGauge, character.atk);
    player_status::ShowStat(Defense, DefenseGauge, character.defence);
    player_status::ShowStat(Magic, MagicGauge, character.magic);
    parts::ShowOnly(LimitIcons, row->race_id() - 1);
    if (!MagicTexts.empty())
        _SetMagic(character);
}

// Lists the character's active skills, as far as there are texts for them. A player who is not
// found counts as wearing nothing. Each slot filled needs its entry in MagicImages, and each level
// its entry in MagicLevelLabel, because at() throws past the end; MagicLevel itself may be shorter
// than MagicTexts.
void PlayerStatus::_SetMagic(const UserDataCharacter& character)
{
    const std::vector<UserDataActiveSkill> skills = character.SortedActiveSkills();
    const Shared<UserDataSharedPlayer> owner = UserDataSystem::Instance()->GetSharedPlayer(_PlayerId);
    const UserDataEquipments worn = owner ? owner->GetCharacterEquipments(character.id) : UserDataEquipments();
    parts::ShowFirst(MagicTexts, static_cast<int>(skills.size()));
    parts::ShowFirst(MagicImages, static_cast<int>(skills.size()));

    for (size_t i = 0; i < skills.size() && i < MagicTexts.size(); ++i)
    {
        const int id = skills[i].skill_id;
        const auto skill = id != 0 ? MasterDataSystem::Instance()->ActiveSkillData().GetData(id) : nullptr;
        if (!skill)
            continue;
        MagicImages.at(i)->Sprite = IconHolderSystem::Instance()->Skill->GetIcon(skill->icon_id);
        MagicTexts[i]->SetText(skill->name);
        MagicTexts[i]->Color = UserDataUser::SetEquipmentPassiveSkill(worn, *skill) >= 1 ? UIColor::Red : UIColor::Gold;
        if (i >= MagicLevel.size())
            continue;
        // A strong boost adds one to the level shown: level 3 reads 4, with label and number in
        // MagicStrongColor.
        const bool isStrong = UserDataUser::SetEquipmentPassiveStrongSkill(worn, *skill);
        parts::SetNumber(MagicLevel[i], skill->level + (isStrong ? 1 : 0));
        MagicLevel[i]->Color = MagicLevelLabel.at(i)->Color = isStrong ? MagicStrongColor : MagicDefaultColor;
    }
}

// Experience adds up over all ranks, so the need is the next rank's total minus what the player
// has: 1500 - 1200 = 300. The highest rank has no next one and needs 0.
int PlayerStatus::GetExpNeed(const UserDataPlayer& player)
{
    return player.IsRankMax() ? 0 : player_status::TotalExpOf(player.rank + 1) - player.exp;
}

// This is the share already gained between two ranks, not the one still needed: with totals of
// 1000 and 1500, an experience of 1200 gives 0.4. Ranks below 1 count as empty and the highest as
// full.
float PlayerStatus::GetExpNeedRate(const UserDataPlayer& player)
{
    using player_status::TotalExpOf;
    if (player.rank < 1)
        return 0;
    return player.IsRankMax() ? 1
                              : engine::InverseLerp(TotalExpOf(player.rank), TotalExpOf(player.rank + 1), player.exp);
}

void PlayerStatus::SetSelected(bool selected)
{
    parts::Show(SelectedFrame, selected);
}

void PlayerStatus::SetFollow(bool follow)
{
    parts::Show(Follow, follow);
}

void PlayerStatus::SetBonusIcon(const Shared<MasterDataCharacterRow>& character)
{
    cards::ShowEventBonus(character, RaidType::RAID, BonusCharaIcon, Bonus200CharaIcon);
}

void PlayerStatus::SetBonusIconRanking(const Shared<MasterDataCharacterRow>& character)
{
    cards::ShowEventBonus(character, RaidType::RANKING, BonusCharaIcon, Bonus200CharaIcon);
}

// A layout that has no sprite for the wanted frame keeps the one it shows.
void PlayerStatus::SetRankingFrame(bool isRanker)
{
    const Shared<engine::Sprite>& frame = isRanker ? RankingFrame : NormalFrame;
    if (PlayerButtonFrame && frame)
        PlayerButtonFrame->Sprite = frame;
}

// Replaces all four callbacks together; Report and OnPressEnd skip an empty one.
void PlayerStatus::SetButtonCallback(Callback onClick, Callback onClickFace, Callback onPressStart,
                                     std::function<void()> onPressEnd)
{
    _OnClick = std::move(onClick);
    _OnClickFace = std::move(onClickFace);
    _OnPressStart = std::move(onPressStart);
    _OnPressEnd = std::move(onPressEnd);
}

// The id is copied: a callback may well refill this very card.
void PlayerStatus::Report(const Callback& callback) const
{
    if (callback)
        callback(std::string(_PlayerId));
}

void PlayerStatus::OnPressEnd()
{
    if (_OnPressEnd)
        _OnPressEnd();
}

// Needs no callback: it opens the status menu itself, for the shared player found by the card's
// id.
void PlayerStatus::OnListClickFaceCallback()
{
    AudioSystem::Instance()->Play("system_decide_01");
    CommonHudManager::Instance()->CharacterStatusMenu()->RequestStart(
        UserDataSystem::Instance()->GetSharedPlayer(_PlayerId));
}
