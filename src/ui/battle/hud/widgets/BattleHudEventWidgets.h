#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <string>
#include <vector>

namespace engine
{
class Animator;
}

/// How many of each side of an arena battle still stand.
class BattleHudPvPTrendGauge : public engine::Component
{
public:
    Ref<engine::Text> PlNameText;
    Ref<engine::Text> NpcNameText;
    std::vector<Ref<engine::Animator>> PlayerTrendIcons;
    std::vector<Ref<engine::Animator>> NpcTrendIcons;

    void Call() { GetNode()->SetActive(true); }
    void SetPlayerName(const std::string& player, const std::string& opponent);
    void UpdateIcons();
    void Clear() { GetNode()->SetActive(false); }
};

/// The bonus order of a raid, or the open ones of a ranking quest in turns.
class BattleHudBonusOrder : public engine::Component
{
public:
    Ref<engine::Text> BonusOrderText;
    Ref<engine::TextAnimation> AchievedAnimator;
    Ref<engine::Image> AchievedImage;
    /// Entry k - 1 stands for k ranking orders achieved.
    std::vector<Ref<engine::Image>> AchievedImageList;

    void Call() { GetNode()->SetActive(true); }
    void SetBonusOrder(int type, int value);
    void SetBonusOrderRanking();
    void AchievedBonusOrder();
    void AchievedBonusOrderRanking();
    void Clear() { GetNode()->SetActive(false); }

protected:
    void OnFrame() override;

private:
    void _ShowOrder(size_t index);
    /// Fades the order out while the turn's total stands over its row, and back in once the total has gone.
    void _StepAsideFromTotal();

    std::vector<std::string> bonusOrderTextList;
    float timer = 0.0f;
    size_t viewIndex = 0;
    bool isRankingUpdate = false;
};

/// The fanfare for an achieved bonus order.
class BattleHudBonusOrderAchieve : public engine::Component
{
public:
    Ref<engine::Animator> BonusOrderAchieveDemoAnimation;

    /// Ignored while it plays.
    void CallBonusOrderAchieveDemo() { _Show(true); }

protected:
    void OnFrame() override;

private:
    void _Show(bool isShown);

    bool isAnimation = false;
};

/// The arena's "K.O." and "time up" logos. Overlapping knock-outs keep the first up until the last is cleared.
class BattleHudArenaFlyingLogo : public engine::Component
{
public:
    Ref<engine::Node> Ko;
    Ref<engine::Text> KoComp;
    Ref<engine::Node> TimeUp;

    void CallKO();
    void ClearKO();
    void CallTimeUp() { TimeUp->SetActive(true); }
    void ClearTimeUp() { TimeUp->SetActive(false); }

private:
    int callCount = 0;
};

/// A boss's own value, spread over several bars.
class BattleHudOptionalGauge : public engine::Component
{
    REFLECTED;

public:
    std::vector<Ref<engine::UiRect>> Gauges;

    void SetOptionalGauge(int pointsPerBar, int points);
    void UpdateOptionalGauge(int points);
    void ClearOptionalGauge() { GetNode()->SetActive(false); }

private:
    float _GaugeMaxWidth = 0.0f;
    int GaugeMaxPoint = 1;
};
