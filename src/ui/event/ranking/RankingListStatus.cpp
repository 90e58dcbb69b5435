/*
 * Fills one row of a ranking list with a player's face, place, name and points, and picks the
 * frame behind it. Both SetRankingList overloads let ShowPlayer lay down the normal frame first
 * and then replace it, so the last SetFrame call with a real sprite wins. The league overload adds
 * promotion and relegation.
 */
#include "ui/event/ranking/RankingListStatus.h"

#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataRankingRanking.h"

REFLECT(RankingListStatus, engine::Component,
        OPTIONAL_FIELDS(BaseImage, FaceIcon, Rank, Name, Status, Point, NormalFrame, PromoteFrame, RelegateFrame,
                        FirstFrame, SecondFrame, ThirdFrame, SelfFrame));

void RankingListStatus::SetRankingList(const UserDataRankingPlayer& player, RANKING_LEAGUE league)
{
    RANK_STATUS status = RANK_STATUS::NONE;
    // The comparison relies on higher leagues having larger enum values. TOP30 is left out, so its
    // rows get neither status.
    if (league != RANKING_LEAGUE::TOP30 && player.NextLeague != league)
        status = player.NextLeague > league ? RANK_STATUS::PROMOTE : RANK_STATUS::RELEGATE;

    ShowPlayer(player);
    parts::SetText(Status, "");
    if (status != RANK_STATUS::NONE)
    {
        const bool isPromoted = status == RANK_STATUS::PROMOTE;
        SetFrame(isPromoted ? PromoteFrame : RelegateFrame);
        // The frame marks any player about to move, but the message speaks to the reader and so
        // appears on their own row alone.
        if (IsOwn(player))
            parts::SetText(Status, isPromoted ? "順位キープでリーグ昇格！" : "リーグ降格エリア…順位を上げろ！");
    }
    // Comes after the status frame, so in league S a player in place 2 shows the second-place
    // frame even when due to move. Place 4 yields no podium frame and keeps the earlier one.
    if (league == RANKING_LEAGUE::TOP30 || league == RANKING_LEAGUE::S)
        SetFrame(PodiumFrame(player.ranking));
}

void RankingListStatus::SetRankingList(const UserDataRankingPlayer& player)
{
    ShowPlayer(player);
    SetFrame(PodiumFrame(player.ranking));
}

bool RankingListStatus::IsOwn(const UserDataRankingPlayer& player)
{
    return player.player_id == UserDataSystem::Instance()->GetUserData()->player->id;
}

void RankingListStatus::ShowPlayer(const UserDataRankingPlayer& player)
{
    // An answer may leave a ranked player's character out: the row then shows no face.
    const auto character =
        player.characterId != 0 ? MasterDataSystem::Instance()->CharacterData().GetData(player.characterId) : nullptr;
    parts::SetSprite(FaceIcon, [&] {
        return character ? IconHolderSystem::Instance()->CharacterPlM->GetIcon(character->model_id) : nullptr;
    });
    parts::SetText(Rank, std::to_string(player.ranking));
    parts::SetText(Name, player.player_name);
    parts::SetText(Point, std::to_string(player.point));
    parts::Show(SelfFrame, IsOwn(player));
    // Puts a reused row back to its plain look before the callers choose a special frame.
    SetFrame(NormalFrame);
}

Shared<engine::Sprite> RankingListStatus::PodiumFrame(int place) const
{
    return place == 1 ? FirstFrame : place == 2 ? SecondFrame : place == 3 ? ThirdFrame : nullptr;
}

void RankingListStatus::SetFrame(const Shared<engine::Sprite>& frame)
{
    // A null frame means no change, which lets callers pass PodiumFrame's result for places below
    // third unchecked.
    if (BaseImage && frame)
        BaseImage->Sprite = frame;
}
