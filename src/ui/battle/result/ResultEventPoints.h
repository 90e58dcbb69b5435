#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <string>
#include <vector>

class ResultCharacterStatus;
class UserDataWorld;
struct MasterDataCharacterRow;
enum class RaidType;

namespace api
{
struct DefenceRaidBossFinishReply;
struct DefenceRaidBossLoseReply;
struct DefenceRaidQuestFinishReply;
struct FeverStartReply;
struct RaidFinishReply;
struct RankingFinishReply;
struct RankingStartReply;
} // namespace api

/// The points of an event battle, added up section by section, with the party's bonus characters last. It starts by
/// itself when it is first shown.
class ResultPointTally : public engine::Component
{
public:
    /// One for each party slot.
    std::vector<Ref<ResultCharacterStatus>> CharacterIcon;
    std::vector<Ref<engine::TextAnimation>> TypefaceAnimation;
    /// The running total.
    Ref<engine::Text> GetPoint;
    Ref<engine::Text> AlivePlayerBonusPoint;
    Ref<engine::Text> CharaBonusPoint;
    Ref<engine::Text> CharaValue;

    /// After the points have been set, for each party slot.
    void SetBonusCharacter(bool isBreak, const Shared<MasterDataCharacterRow>& character, int iconIndex);
    void SkipAnimation();
    /// The result menu takes no tap on this widget's step before this holds.
    bool IsSetParameter() const { return _IsSetParameter; }
    bool IsAnimationEnd() const { return _IsAnimationEnd; }

protected:
    struct Section
    {
        /// A section without a text is left out of the count-up.
        Ref<engine::Text> Text;
        int Points = 0;
        /// A bonus order's rate, shown before its points unless it is empty.
        Ref<engine::Text> RateText = nullptr;
        std::string Rate = {};
        /// The count-up rolls every frame even when the section is worth nothing; otherwise a section worth nothing
        /// counts up silently.
        bool IsRolledAlways = false;
    };

    void _SetPoints(RaidType event, int eventId, std::vector<Section> sections, int characterPoints);
    void OnFirstFrame() override;

private:
    int _BonusRateOf(int identityId) const;
    engine::Task _CountUp(int points, bool isRolledAlways);
    engine::Task MoveStatePoint();

    RaidType raid_type{};
    int _EventId = 0;
    std::vector<Section> _Sections;
    int _Chara = 0;
    /// In percent, summed over the party.
    int _CharaRate = 0;
    int _Total = 0;
    bool _IsSetParameter = false;
    bool _IsAnimationEnd = false;
};

/// The points of a raid or a ranking quest.
class ResultRaidStatus : public ResultPointTally
{
public:
    Ref<engine::Text> KillPoint;
    /// Raids only.
    Ref<engine::Text> OneShotKillBonusPoint;
    Ref<engine::Text> UsedManaBonusPoint;
    /// One row for each bonus order.
    std::vector<Ref<engine::Text>> OrderBonusLabel;
    std::vector<Ref<engine::Text>> OrderBonusPoint;
    std::vector<Ref<engine::Text>> OrderValue;
    /// The event's greatest score has been reached.
    Ref<engine::Text> OverPointLabel;
    Ref<engine::Node> UnlimitedImage;

    void SetRaidParameter(const api::RaidFinishReply& finish, const api::FeverStartReply& start,
                          const UserDataWorld& world);
    void SetRankingParameter(const api::RankingFinishReply& finish, const api::RankingStartReply& start,
                             const UserDataWorld& world);

private:
    Section _OrderRow(size_t row, int points, int magnification) const;
};

/// The points of a defence raid's quest or boss.
class ResultDefenceRaidStatus : public ResultPointTally
{
public:
    Ref<engine::Text> DamagePoint;
    Ref<engine::Text> ClearPoint;
    Ref<engine::Text> RescuePoint;

    void SetDefenceRaidBossParamter(const api::DefenceRaidBossFinishReply& reply, int worldId);
    void SetLoseDefenceRaidBossParamter(const api::DefenceRaidBossLoseReply& reply, int worldId);
    void SetDefenceRaidQuestParamter(const api::DefenceRaidQuestFinishReply& reply, int worldId);
};
