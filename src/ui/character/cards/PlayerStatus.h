#pragma once

#include "ui/character/cards/CardLookups.h"

class ButtonExtension;
class UserDataCharacter;
class UserDataPlayer;
class UserDataSharedPlayer;

/// The card of a player, with one of their characters if wanted. Each layout binds only the parts that it shows.
class PlayerStatus : public engine::Component
{
public:
    using Callback = std::function<void(const std::string& playerId)>;

    Ref<engine::Button> Button, ButtonFace;
    Ref<::ButtonExtension> ButtonExtension;
    Ref<engine::Image> Face;
    Ref<engine::Text> Name, Title, Sapphire, Gold, Rank, RankLabel, GuestCharaLabel, LoginLabel, Login;
    Ref<engine::Text> ExpNeed, ExpNeedLabel;
    Ref<engine::UiRect> ExpGauge;

    Ref<engine::Text> Luck, Hero, LevelCurrent, LevelMax, Hp, Attack, Defense, Magic;
    Ref<engine::UiRect> HPGauge, AttackGauge, DefenseGauge, MagicGauge;
    std::vector<Ref<engine::Node>> LimitIcons; ///< by race, from race 1 on

    // One entry for each skill row.
    std::vector<Ref<engine::Image>> MagicImages;
    std::vector<Ref<engine::Text>> MagicTexts, MagicLevelLabel, MagicLevel;
    engine::Color MagicStrongColor{1, 0.5f, 0};
    engine::Color MagicDefaultColor = engine::Color::White;

    Ref<engine::Image> SelectedFrame, Follow, BonusCharaIcon, Bonus200CharaIcon, PlayerButtonFrame;
    Shared<engine::Sprite> NormalFrame, RankingFrame;

    const std::string& PlayerId() const { return _PlayerId; }

    void SetPlayer(const Shared<UserDataPlayer>& player, const Shared<UserDataCharacter>& character = nullptr);
    /// Another player, with the character that they lend.
    void SetSharedPlayer(const Shared<UserDataSharedPlayer>& shared);
    void ClearPlayer();

    void SetSelected(bool selected);
    void SetFollow(bool follow);
    void SetBonusIcon(const Shared<MasterDataCharacterRow>& character);
    void SetBonusIconRanking(const Shared<MasterDataCharacterRow>& character);
    void SetRankingFrame(bool isRanker);

    void SetButtonCallback(Callback onClick, Callback onClickFace = {}, Callback onPressStart = {},
                           std::function<void()> onPressEnd = {});
    void OnClick() { Report(_OnClick); }
    void OnClickFace() { Report(_OnClickFace); }
    void OnPressStart() { Report(_OnPressStart); }
    void OnPressEnd();
    void OnListClickFaceCallback();

    /// The experience still needed for the next rank, and the progress toward it from 0 to 1.
    static int GetExpNeed(const UserDataPlayer& player);
    static float GetExpNeedRate(const UserDataPlayer& player);

protected:
    void OnCreated() override;

private:
    void ShowExperience(const UserDataPlayer& player);
    void ShowCharacter(const UserDataCharacter& character);
    void _SetMagic(const UserDataCharacter& character);
    void ShowAsPlaceholder(bool isPlaceholder);
    void Report(const Callback& callback) const;

    std::string _PlayerId;
    Callback _OnClick, _OnClickFace, _OnPressStart;
    std::function<void()> _OnPressEnd;
};
