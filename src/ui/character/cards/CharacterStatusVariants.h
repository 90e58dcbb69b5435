#pragma once

#include "masterdata/MasterRows.h"
#include "ui/character/cards/CharacterStatus.h"

struct MasterDataAbilityRow;

/// The detail page's card: abilities in colour, those still closed in grey, and rows for the secret note.
class CharacterDetailStatus : public CharacterStatus
{
public:
    using CharacterStatus::SetCharacter;
    void ClearCharacter() override;
    void SetCharacter(const Shared<UserDataCharacter>& character) override;

private:
    REFLECTED;

    void ShowAbilities(const UserDataCharacter& character);
    void _SetSecretNoteSkill(const UserDataCharacter& character);
    /// The abilities that the character's closed spheres would grant, in the board's order.
    static MasterRows<MasterDataAbilityRow> _GetDisableAbility(const UserDataCharacter& character);
    void Present(AbilityStatus& row, bool isUsable) const;

    Ref<SkillStatus> _SecretNoteSkill;
    Ref<AbilityStatus> _SecretNoteAbility;
    engine::Color _ActiveColor = engine::Color::FromBytes(253, 101, 255);
    engine::Color _InActiveColor = engine::Color::Gray;
};

/// The growth screens' card, which counts each raised statistic up after a sphere has opened.
class CharacterStatusOpenSphere : public CharacterStatus
{
public:
    Ref<engine::Text> UpHp, UpAttack, UpDefense, UpMagic;
    engine::Color NormalParamColor = engine::Color::White;
    engine::Color UpParamColor = engine::Color::Yellow;

    using CharacterStatus::SetCharacter;
    void SetCharacter(const Shared<UserDataCharacter>& character) override;
    /// Shows the old totals, then each change in turn.
    engine::Task SetCharacter(Shared<UserDataCharacter> prevCharacter, Shared<UserDataCharacter> nowCharacter);
    void ClearUpPoint();

    static std::string GetUpParamText(int param) { return engine::Format("({:+})", param); }
    static engine::Task UpParamAnimationAsync(Ref<engine::Text> mainText, Ref<engine::Text> upText);
};

/// The character list's tile, which also shows the value that the list is sorted by.
class CharacterStatusSort : public CharacterStatus
{
public:
    Ref<engine::Text> PanelInfoSortTypeName, PanelInfoSortTypeValue;

    using CharacterStatus::SetCharacter;
    void SetCharacter(const Shared<UserDataCharacter>& character) override;
    void ShowSortValue(const UserDataCharacter& character, const std::string& key, int value);
};

/// A face with its type and rarity.
class CharacterIcon : public engine::Component
{
public:
    Ref<engine::Image> Icon, Type;
    std::vector<Ref<engine::Image>> Stars;

    /// Not called yet: a card that changes its icon would call this.
    void SetIcon(Shared<engine::Sprite> icon, Shared<engine::Sprite> type, int rarity);
};
