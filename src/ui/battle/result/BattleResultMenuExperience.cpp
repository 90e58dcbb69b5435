/*
 * Fills the experience screens from the finish reply, comparing the player's and characters'
 * records before and after the battle. The player's animation leads, through its end callback, to
 * the rank-up window if the rank changed. The character rows are kept in _ExpCharacters, which the
 * end query and the skip walk.
 */
#include "ui/battle/result/BattleResultMenu.h"

#include "battle/stage/BattleContext.h"
#include "engine/platform/TextFormat.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "ui/battle/result/BattleHudResultRankUpAnimation.h"
#include "ui/battle/result/ResultCharacterStatus.h"
#include "ui/battle/result/ResultPlayerStatus.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataUser.h"

#include <algorithm>

void BattleResultMenu::_SetupPlayerExp()
{
    const PacketObjectDataPlayerChange& player = _Reply().response_player;
    // Gold shown is the difference of the two records, with thousands separated: 12345 reads
    // 12,345.
    ExpGold->SetText(engine::FormatText("{0:#,0}", player.after.gold - player.before.gold));
    ExpRankExp->SetText(engine::FormatText("{0:#,0}", std::max(0, _Reply().other_info.total_player_exp)));
    ExpPlayer->SetPlayer(player.before, player.after, *UserDataSystem::Instance()->GetUserData()->player);
    // Runs when the player's animation ends; _PlayRankUpAnimation itself decides whether there is
    // a rank-up to show.
    ExpPlayer->OnAnimationEnd = [this] { _PlayRankUpAnimation(); };
}

void BattleResultMenu::_SetupCharacterExp()
{
    const PacketObjectDataCharacterChange& records = _Reply().response_characters;
    parts::SetNumber(ExpCharacter, _Reply().other_info.total_character_exp);
    std::vector<Ref<ResultCharacterStatus>> levelledUp;
    for (const BattleContext::PartyMemberInfo& member : _Context.BattleContext->PartyMember)
    {
        const Ref<ResultCharacterStatus> row = result::Copy(ExpCharacterBase, ExpCharacterRoot);
        _ExpCharacters.push_back(row);
        // The reply's records are looked up for the player's own characters; another player's gets
        // a row marked as a friend's, with no before and after, and takes no part in the voice
        // draw.
        if (member.PlayerId != _OwnPlayerId())
        {
            row->SetCharacter(member.Character);
            row->SetFriend(true);
            continue;
        }
        row->SetStatus(*member.Character);
        row->SetCharacter(_RecordOf(records.before, member.Character->id),
                          _RecordOf(records.after, member.Character->id));
        if (row->LevelUpCount > 0)
            levelledUp.push_back(row);
    }
    // One voice is enough.
    if (!levelledUp.empty())
        levelledUp[engine::Random::Range(0, static_cast<int>(levelledUp.size()))]->IsPlaySoundForLevelUpVoice = true;
}

bool BattleResultMenu::_IsRankUp() const
{
    return _Reply().response_player.before.rank != _Reply().response_player.after.rank;
}

void BattleResultMenu::_PlayRankUpAnimation()
{
    // The switch to RANK_UP below makes a second call return here, so the window is requested
    // once.
    if (_Mode != ModeType::EXP_PLAYER || !_IsRankUp())
        return;
    _Mode = ModeType::RANK_UP;
    const PacketObjectDataPlayerChange& player = _Reply().response_player;
    // Slots gained: 100 before and 105 after give 5. At 0 the slot group is hidden and the
    // animation is told to go without it.
    const int addedSlots = player.after.max_equipment - player.before.max_equipment;
    parts::SetNumber(RankUpRank, player.after.rank);
    parts::SetNumber(RankUpEquipmentBox, addedSlots);
    RankUpEquipmentGroup->SetActive(addedSlots != 0);
    _BattleHudResultRankUpAnimation->PlayAnimation(addedSlots != 0);
    _RequestStart(CanvasType::RANKUP);
}

bool BattleResultMenu::_IsEndCharacterExp() const
{
    // True for an empty list, so a screen without rows does not hold anything up.
    return std::ranges::all_of(_ExpCharacters, [](const auto& row) { return row->IsAnimationEnd(); });
}

void BattleResultMenu::_SkipCharacterExp()
{
    _BattleHudResultRankUpAnimation->CloseAnimationImmediately();
    ExpPlayer->SkipAnimation();
    for (const Ref<ResultCharacterStatus>& row : _ExpCharacters)
        row->SkipAnimation();
}

// Returns a pointer into the given vector, valid while that vector is unchanged, or null when no
// record has the id.
const PacketObjectDataCharacter* BattleResultMenu::_RecordOf(const std::vector<PacketObjectDataCharacter>& records,
                                                             const std::string& id)
{
    const auto found = std::ranges::find(records, id, &PacketObjectDataCharacter::id);
    return found == records.end() ? nullptr : &*found;
}
