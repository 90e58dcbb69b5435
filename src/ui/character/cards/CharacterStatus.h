#pragma once

#include "masterdata/enums/QuestCategory.h"
#include "ui/character/cards/CardLookups.h"
#include "userdata/UserDataCharacter.h"

class AbilityStatus;
class EquipmentStatus;
class SkillStatus;

/// The card of a character, from a list's tile to the detail page. Each layout binds only the parts that it shows.
class CharacterStatus : public engine::Component
{
public:
    using Callback = std::function<void(const std::string& characterId)>;
    using IndexCallback = std::function<void(const std::string& characterId, int index)>;
    using MasterRow = Shared<MasterDataCharacterRow>;

    Ref<engine::Button> Button;
    Ref<engine::Image> Face, WeaponType;
    std::vector<Ref<engine::Image>> Stars;
    Ref<engine::Text> Name, EnglishName, Title, JobName, Detail, Gender;
    Ref<engine::Text> Luck, Honor, Duplicate, LevelCurrent, LevelMax;

    // Each statistic: its total, the character's own part, what equipment adds, and bars for the total and the own
    // part.
    Ref<engine::Text> Hp, Attack, Defense, Magic;
    Ref<engine::Text> HpRow, AttackRow, DefenseRow, MagicRow;
    Ref<engine::Text> HpAdd, AttackAdd, DefenseAdd, MagicAdd;
    Ref<engine::UiRect> HpAddGauge, AttackAddGauge, DefenseAddGauge, MagicAddGauge;
    Ref<engine::UiRect> HpGauge, AttackGauge, DefenseGauge, MagicGauge;
    float statusMax = 1000; ///< the value that fills a bar

    Ref<engine::Text> ExpNeed;
    Ref<engine::UiRect> ExpGaugeMask;
    Ref<engine::Node> ExpDesc;

    Ref<engine::Image> Selected, SelectedFrame, Current, Used, Flash, GuestTag, GuestMarker;
    Ref<engine::Image> BonusCharaIcon, Bonus200CharaIcon;
    Ref<engine::Node> MovieButton, RestrictionDisp;
    std::vector<Ref<engine::Node>> LimitIcons; ///< by race, from race 1 on
    Ref<engine::Text> LimitName;
    /// Also list what the growth board has yet to open.
    bool IsNotOpenSphereView = false;

    virtual void ClearCharacter();
    /// An owned character. Only this form gives the card an id.
    virtual void SetCharacter(const Shared<UserDataCharacter>& character);
    /// The same, with its luck shown without a boost.
    void SetCharacter(const Shared<UserDataCharacter>& character, int luckBoostValue);
    /// A character that the player does not own.
    void SetCharacter(const MasterRow& data, bool isBreak);
    /// The little that is known of another player's character.
    void SetSharedCharacter(const Shared<UserDataCharacter>& character, const UserDataEquipments& equipments);

    // Showing a character clears all marks but the guest's, so set them afterwards.
    void SetSelected(bool selected);
    /// Not called yet: a list that marks the card in use would call this.
    void SetCurrent(bool current);
    void SetUsed(bool used);
    void SetGuest(bool guest);
    void SetFlash(bool flash);
    void SetRestricted();
    void SetBonusIcon(const MasterRow& data) { SetBonusIcons(data, RaidType::RAID); }
    void SetBonusIconRanking(const MasterRow& data) { SetBonusIcons(data, RaidType::RANKING); }
    void SetBonusIconDefenceRaid(const MasterRow& data) { SetBonusIcons(data, RaidType::DEFENCE); }
    void SetBonusIcons(const MasterRow& data, RaidType raidType);
    void SetBonusIcons(const MasterRow& data, QUEST_CATEGORY category);
    /// Not called yet: a character card that plays a film would call this.
    void SetMovieURL(const std::string& url);

    const std::string& CharacterId() const { return _CharacterId; }
    /// The master id; -1 without an owned character.
    int CharacterIdNum() const { return _CharacterIdNum; }
    /// Not called yet: a list that finds a card by its place would read this.
    int Index() const { return _Index; }
    void SetIndex(int index) { _Index = index; }

    void SetButtonCallback(Callback callback) { _OnClick = std::move(callback); }
    void SetButtonCallback(IndexCallback callback) { _OnClickWithIndex = std::move(callback); }
    void SetOnDetail(Callback callback) { _OnDetail = std::move(callback); }
    /// Not called yet: a list that opens details by the card's place would call this.
    void SetOnDetail(IndexCallback callback) { _OnDetailWithIndex = std::move(callback); }

    void OnClick() { Report(_OnClick); }
    void OnClickWithIndex() { Report(_OnClickWithIndex); }
    void OnDetail() { Report(_OnDetail); }
    void OnDetailWithIndex() { Report(_OnDetailWithIndex); }
    void OnCharacterDetailStatus();
    void OnOpenMovie();

protected:
    REFLECTED;

    void OnCreated() override { Initialize(); }

    std::vector<Ref<engine::Node>> _StatusWindow;
    std::vector<Ref<SkillStatus>> _SkillStatuses;
    std::vector<Ref<AbilityStatus>> _AbilityStatus;
    std::vector<Ref<EquipmentStatus>> _EquipmentStatuses;

private:
    /// A bar with the width that the layout gave it, which stands for full.
    struct Bar
    {
        Ref<engine::UiRect> Rect;
        float FullWidth = 0;

        Bar(Ref<engine::UiRect> rect = nullptr);
        void Fill(float rate) const;
    };

    struct StatDisplay
    {
        UserDataCharacterStatus UserDataCharacter::* Stat;
        Ref<engine::Text> Total, Own, Bonus;
        Bar TotalBar, OwnBar;
    };

    void Initialize();
    void HideMarks();
    void ShowIdentity(const MasterDataCharacterRow& row, bool isBreak);
    void ShowJob(int jobId);
    void ShowLuck(const UserDataCharacter& character);
    void ShowStats(const UserDataCharacter& character);
    void ShowExperience(const UserDataCharacter& character, const MasterDataCharacterRow& row);
    void _SetSkill(const UserDataCharacter& character, const MasterDataCharacterRow& row);
    void _SetAbility(const UserDataCharacter& character);
    void _SetEquipment(const UserDataEquipments& equipments);
    void Report(const Callback& callback) const;
    void Report(const IndexCallback& callback) const;

    bool _IsInitialized = false;
    std::vector<StatDisplay> _Stats;
    Bar _ExpBar;
    std::string _CharacterId;
    int _CharacterIdNum = -1;
    int _Index = 0;
    std::string _movie_url;
    Callback _OnClick, _OnDetail;
    IndexCallback _OnClickWithIndex, _OnDetailWithIndex;
};
