#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "masterdata/enums/EventTypes.h"

class UserDataRankingPlayer;

/// One player's row in a ranking. Every part is optional.
class RankingListStatus : public engine::Component
{
public:
    /// Where the place stands within its league.
    enum class RANK_STATUS
    {
        NONE,
        PROMOTE,
        RELEGATE,
    };

    Ref<engine::Image> BaseImage;
    Ref<engine::Image> FaceIcon;
    Ref<engine::Text> Rank;
    Ref<engine::Text> Name;
    Ref<engine::Text> Status;
    Ref<engine::Text> Point;
    Shared<engine::Sprite> NormalFrame;
    Shared<engine::Sprite> PromoteFrame;
    Shared<engine::Sprite> RelegateFrame;
    Shared<engine::Sprite> FirstFrame;
    Shared<engine::Sprite> SecondFrame;
    Shared<engine::Sprite> ThirdFrame;
    /// Shown on the player's own row.
    Ref<engine::Node> SelfFrame;

    /// A row of a league's ranking, which tells of promotion and relegation.
    void SetRankingList(const UserDataRankingPlayer& player, RANKING_LEAGUE league);
    void SetRankingList(const UserDataRankingPlayer& player);

private:
    static bool IsOwn(const UserDataRankingPlayer& player);
    void ShowPlayer(const UserDataRankingPlayer& player);
    Shared<engine::Sprite> PodiumFrame(int place) const;
    void SetFrame(const Shared<engine::Sprite>& frame);
};
