/*
 * Keeps the sort settings of the character lists in _SortData and applies them to lists handed in
 * by other screens. The window's buttons change these live settings at once and repaint through
 * Recolour; RequestStart takes a copy, which OnCancel puts back. ExecSort filters by job and
 * rarity, sorts the rest, and saves the key and order, but not the filters. Initialize has to run
 * before the first use for the saved key and order to count.
 */
#include "ui/character/sort/CharacterSortMenu.h"

#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/persist/PersistSort.h"

REFLECT(CharacterSortMenu, HudManagerBase,
        FIELDS(SortButtonImages, SortButtonTexts, OrderButtonImages, OrderButtonTexts, JobButtons, RareButtons, Active,
               Passive),
        OPTIONAL_FIELDS(JobImages, JobButtonTexts),
        METHODS(OnJob, OnRare, OnSortType, OnSortOrder, OnReset, OnOK, OnCancel));

namespace character_sort_menu
{
using Key = CharacterSortMenu::SortType;

/// The value that a key compares; none for a key outside the enumeration.
std::optional<int64_t> KeyOf(const UserDataCharacter& character, Key key)
{
    // The key is cast from a plain int, so a value such as 9 or -1 can arrive here; it matches no
    // case and ends at the nullopt below.
    switch (key)
    {
    case Key::GET_SORT: return character.CreatedAtTick;
    case Key::RARE_SORT: return character.rare();
    case Key::LEVEL_SORT: return character.level;
    case Key::ATTAK_SORT: return character.atk.Total();
    case Key::DEF_SORT: return character.defence.Total();
    case Key::MAGIC_SORT: return character.magic.Total();
    case Key::HP_SORT: return character.hp.Total();
    case Key::LUCK_SORT: return character.luck;
    case Key::HERO_POINT: return character.hero_point;
    }
    return std::nullopt;
}

/// Removes, from the back, what falls into a class whose switch is off; classes outside the list always stay.
template <size_t Count, class ClassOf>
void Filter(CharacterSortMenu::Characters& characters, const std::array<bool, Count>& switches, int firstClass,
            ClassOf classOf)
{
    // With all switches off the filter does not apply. Otherwise a freshly reset window would hide
    // every character of the listed classes.
    if (std::ranges::none_of(switches, std::identity()))
        return;
    // Walking from the back keeps the iterator valid: erase returns the position after the removed
    // element, and the next step moves to the one before it.
    for (auto it = characters.end(); it != characters.begin();)
    {
        --it;
        // Turns a class into a switch number: with a first class of 2, rarity 5 uses switch 3,
        // while rarity 1 gives -1 and stays.
        const int index = classOf(**it) - firstClass;
        if (index >= 0 && index < static_cast<int>(Count) && !switches[static_cast<size_t>(index)])
            it = characters.erase(it);
    }
}

// Skips missing images, so a window may have fewer buttons than there are switches.
void Tint(const std::vector<Ref<engine::Image>>& images, size_t index, bool isOn, engine::Color on, engine::Color off)
{
    if (index < images.size() && images[index])
        images[index]->Color = isOn ? on : off;
}
} // namespace character_sort_menu

// Also drops an old backup, so that a later cancel cannot bring back settings from before this
// call.
void CharacterSortMenu::Initialize()
{
    _SortData = SortDataCharacter();
    _SortDataBackup.reset();
    const PersistSort::SortDatas& saved = PersistSort::sortdatas.Data();
    _SortData.SortType = saved.CharaType;
    _SortData.SortOrder = static_cast<SortDataBase::OrderType>(saved.CharaOrder);
    Recolour();
}

void CharacterSortMenu::RequestStart(std::function<void()> onOk, std::function<void()> onCancel)
{
    Recolour();
    // The copy is taken at each opening, so a cancel undoes the changes made since then and no
    // earlier ones.
    _SortDataBackup = _SortData;
    _OnOk = std::move(onOk);
    _OnCancel = std::move(onCancel);
    _RequestStart(CanvasType::ROOT);
}

void CharacterSortMenu::RequestEnd()
{
    _RequestEndAllCanvases();
}

// Works on a copy of the list, whose entries still point to the same characters. Although const,
// it writes the key and order to the saved data, and does so even when the list is empty.
CharacterSortMenu::Characters CharacterSortMenu::ExecSort(const Characters& characters) const
{
    using namespace character_sort_menu;
    Characters sorted = characters;
    PersistSort::SortDatas& saved = PersistSort::sortdatas.Data();
    saved.CharaType = _SortData.SortType;
    saved.CharaOrder = static_cast<int>(_SortData.SortOrder);
    PersistSort::sortdatas.Flush();

    // Job ids count from 1 and rarities from 2, so the first switch stands for job 1 or rarity 2.
    Filter(sorted, _SortData.JobFilter, 1, [](const UserDataCharacter& character) { return character.job_type_id(); });
    Filter(sorted, _SortData.RareFilter, 2, [](const UserDataCharacter& character) { return character.rare(); });
    // An unknown key leaves the list filtered but in its given order. This test also protects
    // Precedes, which reads the key's value without checking that there is one.
    if (_SortData.SortType < 0 || _SortData.SortType >= SortTypeCount)
        return sorted;
    const auto key = static_cast<SortType>(_SortData.SortType);
    const bool isAscending = _SortData.SortOrder == SortDataBase::OrderType::ORDER_UP;
    // Stable, so that copies of one character keep the order in which the player has them.
    std::ranges::stable_sort(sorted, [&](const Shared<UserDataCharacter>& a, const Shared<UserDataCharacter>& b) {
        return Precedes(*a, *b, key, isAscending);
    });
    return sorted;
}

// Needs a key inside the enumeration. For values 50 and 70, ascending order puts 50 first and
// descending 70. Two copies of one character with equal values precede each other in neither
// direction, as the sort requires.
bool CharacterSortMenu::Precedes(const UserDataCharacter& a, const UserDataCharacter& b, SortType key, bool isAscending)
{
    const int64_t keyA = *character_sort_menu::KeyOf(a, key);
    const int64_t keyB = *character_sort_menu::KeyOf(b, key);
    if (keyA != keyB)
        return isAscending ? keyA < keyB : keyA > keyB;
    // Equal keys fall back on the same order in both directions.
    if (a.job_type_id() != b.job_type_id())
        return a.job_type_id() < b.job_type_id();
    return a.character_id < b.character_id;
}

std::string CharacterSortMenu::GetSortTypeString() const
{
    // A negative type becomes a huge size_t, so the one comparison catches it too. The label is
    // the button's own text, which keeps the two alike.
    const auto index = static_cast<size_t>(_SortData.SortType);
    return index < SortButtonTexts.size() ? SortButtonTexts[index]->GetText() : std::string();
}

std::string CharacterSortMenu::GetSortOrderString() const
{
    const auto index = static_cast<size_t>(_SortData.SortOrder);
    return index < OrderButtonTexts.size() ? OrderButtonTexts[index]->GetText() : std::string();
}

std::string CharacterSortMenu::GetCurrentSortValue(const UserDataCharacter& character) const
{
    const auto key = static_cast<SortType>(_SortData.SortType);
    const std::optional<int64_t> value = character_sort_menu::KeyOf(character, key);
    if (!value)
    {
        Log::Error("想定していないSortTypeです");
        return {};
    }
    switch (key)
    {
    // The creation tick is of no use to a reader, so this key shows no value.
    case SortType::GET_SORT: return {};
    // The cap applies to the display alone; sorting compares the uncapped luck.
    case SortType::LUCK_SORT: return std::to_string(std::min<int64_t>(*value, DEFINES::CHARACTER_MAX_LUCK));
    default: return std::to_string(*value);
    }
}

// Repaints all buttons from _SortData, so each change to the settings must be followed by a call.
// One key and one order are lit at most, while the filter switches light up independently.
void CharacterSortMenu::Recolour()
{
    using character_sort_menu::Tint;
    for (size_t i = 0; i < SortButtonImages.size(); ++i)
        Tint(SortButtonImages, i, static_cast<int>(i) == _SortData.SortType, Active, Passive);
    for (size_t i = 0; i < OrderButtonImages.size(); ++i)
        Tint(OrderButtonImages, i, static_cast<int>(i) == static_cast<int>(_SortData.SortOrder), Active, Passive);
    for (size_t i = 0; i < _SortData.JobFilter.size(); ++i)
        Tint(JobButtons, i, _SortData.JobFilter[i], Active, Passive);
    for (size_t i = 0; i < _SortData.RareFilter.size(); ++i)
        Tint(RareButtons, i, _SortData.RareFilter[i], Active, Passive);
}

void CharacterSortMenu::PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

void CharacterSortMenu::OnJob(int index)
{
    PlayDecide();
    // An index out of range changes nothing, though the sound has already played.
    if (index >= 0 && index < SortDataCharacter::JOB_FILTER_COUNT)
        _SortData.JobFilter[static_cast<size_t>(index)] = !_SortData.JobFilter[static_cast<size_t>(index)];
    Recolour();
}

void CharacterSortMenu::OnRare(int index)
{
    PlayDecide();
    if (index >= 0 && index < SortDataBase::RARE_FILTER_COUNT)
        _SortData.RareFilter[static_cast<size_t>(index)] = !_SortData.RareFilter[static_cast<size_t>(index)];
    Recolour();
}

// Stores the number unchecked; ExecSort and GetSortTypeString deal with one outside the
// enumeration.
void CharacterSortMenu::OnSortType(int type)
{
    PlayDecide();
    _SortData.SortType = type;
    Recolour();
}

void CharacterSortMenu::OnSortOrder(int order)
{
    PlayDecide();
    // ExecSort treats any value other than ORDER_UP as descending.
    _SortData.SortOrder = static_cast<SortDataBase::OrderType>(order);
    Recolour();
}

// Resets the live settings but not the backup, so a cancel still brings back what was set when the
// window opened.
void CharacterSortMenu::OnReset()
{
    PlayDecide();
    _SortData.Reset();
    Recolour();
}

// The live settings already hold the choices, so there is nothing to copy; they are saved at the
// next ExecSort.
void CharacterSortMenu::OnOK()
{
    PlayDecide();
    RequestEnd();
    if (_OnOk)
        _OnOk();
}

void CharacterSortMenu::OnCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    // The settings are restored before _OnCancel runs, so the caller already sees the old ones.
    // The exchange empties the backup, which makes a second cancel leave the settings alone.
    if (_SortDataBackup)
        _SortData = *std::exchange(_SortDataBackup, std::nullopt);
    Recolour();
    RequestEnd();
    if (_OnCancel)
        _OnCancel();
}
