#pragma once

#include "ui/character/sort/SortData.h"
#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class UserDataCharacter;

/// The one sort window of the character lists: it keeps the key, the order and the job and rarity filters, and turns
/// any list of owned characters into the list that a screen shows.
class CharacterSortMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
    };

    enum class SortType
    {
        GET_SORT,
        RARE_SORT,
        LEVEL_SORT,
        ATTAK_SORT,
        DEF_SORT,
        MAGIC_SORT,
        HP_SORT,
        LUCK_SORT,
        HERO_POINT,
    };
    static constexpr int SortTypeCount = 9;

    /// The stars drawn on a rarity button.
    struct StarList
    {
        std::vector<Ref<engine::Image>> Stars;
    };

    using Characters = std::vector<Shared<UserDataCharacter>>;

    std::vector<Ref<engine::Image>> SortButtonImages;
    std::vector<Ref<engine::Text>> SortButtonTexts;
    std::vector<Ref<engine::Image>> OrderButtonImages;
    std::vector<Ref<engine::Text>> OrderButtonTexts;
    std::vector<Ref<engine::Image>> JobImages;
    std::vector<Ref<engine::Image>> JobButtons;
    std::vector<Ref<engine::Text>> JobButtonTexts;
    std::vector<Ref<engine::Image>> RareButtons;
    engine::Color Active = engine::Color::White;
    engine::Color Passive = engine::Color::Gray;

    CharacterSortMenu() : HudManagerBase(CanvasType::ROOT) {}

    /// Starts from the saved key and order, with every filter off.
    void Initialize();
    void RequestStart(std::function<void()> onOk, std::function<void()> onCancel);
    void RequestEnd();

    /// The given characters filtered and sorted by the live settings; also saves the key and order.
    Characters ExecSort(const Characters& characters) const;
    std::string GetSortTypeString() const;
    std::string GetSortOrderString() const;
    /// The character's value of the current key, as a sort card shows it.
    std::string GetCurrentSortValue(const UserDataCharacter& character) const;
    const SortDataCharacter& Settings() const { return _SortData; }

    void OnJob(int index);
    void OnRare(int index);
    void OnSortType(int type);
    void OnSortOrder(int order);
    void OnReset();
    void OnOK();
    void OnCancel();

private:
    static void PlayDecide();
    void Recolour();
    static bool Precedes(const UserDataCharacter& a, const UserDataCharacter& b, SortType key, bool isAscending);

    SortDataCharacter _SortData;
    std::optional<SortDataCharacter> _SortDataBackup;
    std::function<void()> _OnOk, _OnCancel;
};
