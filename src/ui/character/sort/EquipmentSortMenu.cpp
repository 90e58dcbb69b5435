/*
 * Holds the key, order and filters picked in the sort window and applies them to equipment lists.
 * Initialize loads the saved key and order, RequestStart copies the live settings before the
 * player edits them, and the button handlers edit them and repaint; cancel puts the copy back,
 * while OK drops it. ExecSort may run with the window closed: it saves the key and order, reads
 * each piece's keys once, drops the filtered pieces, sorts the rest and returns a new list,
 * leaving the given one untouched.
 */
#include "ui/character/sort/EquipmentSortMenu.h"

#include "core/audio/AudioSystem.h"
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataEquipment.h"
#include "userdata/persist/PersistSort.h"

REFLECT_ENUM(EquipmentSortMenu::SortWindow, EQUIPMENT_CHANGE, EQUIPMENT_ACCESSORY);
REFLECT(EquipmentSortMenu, HudManagerBase,
        FIELDS(SortWindowType, SortButtonImages, SortButtonTexts, OrderButtonImages, OrderButtonTexts, RareButtons,
               Active, Passive),
        OPTIONAL_FIELDS(EquipmentTypeImages, EquipmentTypeButtons, EquipmentTypeButtonTexts),
        METHODS(OnEquipment, OnRare, OnSortType, OnSortOrder, OnReset, OnOK, OnCancel));

namespace equipment_sort_menu
{

using Type = EquipmentSortMenu::SortType;
// The number of SortType values, GET_SORT (0) to HP_SORT (6). ExecSort sorts nothing for a type at
// or above it, so a new key needs this raised as well as a case in KeyOrder or ParameterOf.
constexpr int KeyCount = 7;
constexpr int LastFilteredJob = 7;
// The index of the accessory switch in EquipmentFilter, right after the job switches at 0 to 6.
constexpr int AccessorySwitch = 7;
constexpr int LowestFilteredRarity = 2;
constexpr int HighestFilteredRarity = 5;

using Status = EquipmentSortMenu::Status;

/// What a sort compares of one piece, read once before sorting; a parameter sort's values are in its row of the
/// menu's table.
struct Keys
{
    Shared<UserDataEquipment> Piece;
    int64_t Tick = 0;
    int Rare = 0;
    int SkillCount = 0;
    int Job = 0;
    int MasterId = 0;
    int Type = 0;
    // Points into the menu's _CashEquipmentStatus and stays null unless a parameter sort runs; it
    // holds only while that vector neither reallocates nor is cleared.
    const Status* Parameters = nullptr;
};

// Flat bonuses and percentages add up in separate fields, and an effect id without a case here
// leaves the status unchanged.
void AddPassive(Status& status, int effectId, int value)
{
    switch (effectId)
    {
    case 1: status.hp_value += value; break;
    case 2: status.hp_per += value; break;
    case 3: status.atk_value += value; break;
    case 4: status.atk_per += value; break;
    case 5: status.magic_value += value; break;
    case 6: status.magic_per += value; break;
    case 37: status.def_value += value; break;
    case 38: status.def_per += value; break;
    default: break;
    }
}

// Percentages are gathered but not applied: attack 100 with a flat passive of 20 and a percentage
// passive of 10 gives atk_value 120 and atk_per 10. The master row tells which field a passive
// feeds, the piece's own skill tells how much, and a passive without a row adds nothing.
Status StatusWithPassives(const UserDataEquipment& piece)
{
    Status status(piece);
    for (const auto& skill : piece.passive_skills)
    {
        if (const auto row = MasterDataTables::Current().PassiveSkillData().GetData(skill.skill_id))
            AddPassive(status, row->effect_id, skill.effect_value);
    }
    return status;
}

// A piece without a master row keeps job 0 and type 0, so among equal keys it comes ahead of jobs
// 1 and up.
Keys KeysOf(const Shared<UserDataEquipment>& piece)
{
    Keys keys{.Piece = piece, .Tick = piece->CreatedAtTick, .Rare = piece->rare, .SkillCount = piece->skill_count()};
    if (const auto row = MasterDataTables::Current().EquipmentData().GetData(piece->equipment_id))
    {
        keys.Job = row->job_type_id;
        keys.Type = row->equipment_type;
    }
    keys.MasterId = piece->equipment_id;
    return keys;
}

/// The value and percentage that a parameter sort compares, in that order.
std::pair<int, int> ParameterOf(const Status& status, Type type)
{
    switch (type)
    {
    case Type::ATTAK_SORT: return {status.atk_value, status.atk_per};
    case Type::MAGIC_SORT: return {status.magic_value, status.magic_per};
    case Type::DEF_SORT: return {status.def_value, status.def_per};
    case Type::HP_SORT: return {status.hp_value, status.hp_per};
    default: return {0, 0};
    }
}

bool IsParameterSort(Type type)
{
    return type == Type::ATTAK_SORT || type == Type::MAGIC_SORT || type == Type::DEF_SORT || type == Type::HP_SORT;
}

// True means the piece is left out. The two filters are independent, and a piece has to pass both.
bool IsFiltered(const Keys& keys, const SortDataEquipment& data)
{
    const auto& types = data.EquipmentFilter;
    if (std::ranges::any_of(types, std::identity()))
    {
        // Job n uses switch n - 1: with only switch 2 on, weapons of job 3 stay while those of the
        // other jobs up to 7 go. A weapon of a job outside 1 to 7 has no switch and passes; the
        // bounds also keep the index inside the array.
        if (keys.Type == static_cast<int>(EQUIPMENT_TYPE::WEAPON) && keys.Job >= 1 && keys.Job <= LastFilteredJob &&
            !types[keys.Job - 1])
            return true;
        if (keys.Type == static_cast<int>(EQUIPMENT_TYPE::ACCESSARY) && !types[AccessorySwitch])
            return true;
    }
    const auto& rares = data.RareFilter;
    // Rarities 2 to 5 map to switches 0 to 3. Rarity 1, for example, has no switch and passes
    // whatever is on.
    return std::ranges::any_of(rares, std::identity()) && keys.Rare >= LowestFilteredRarity &&
           keys.Rare <= HighestFilteredRarity && !rares[keys.Rare - LowestFilteredRarity];
}

/// Negative when `a` comes first in ascending order; the base order breaks ties the same way in both directions.
template <class Value>
int Compare(Value a, Value b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The default case reads Parameters, so it may be reached only with a parameter sort whose table
// is filled. The percentage decides only between equal values: {120, 10} comes after {120, 5} in
// ascending order.
int KeyOrder(const Keys& a, const Keys& b, Type type)
{
    switch (type)
    {
    case Type::GET_SORT: return Compare(a.Tick, b.Tick);
    case Type::RARE_SORT: return Compare(a.Rare, b.Rare);
    case Type::ABLITY_SORT: return Compare(a.SkillCount, b.SkillCount);
    default: {
        const auto [valueA, perA] = ParameterOf(*a.Parameters, type);
        const auto [valueB, perB] = ParameterOf(*b.Parameters, type);
        const int byValue = Compare(valueA, valueB);
        return byValue != 0 ? byValue : Compare(perA, perB);
    }
    }
}

bool BaseOrder(const Keys& a, const Keys& b)
{
    return a.Job != b.Job ? a.Job < b.Job : a.MasterId < b.MasterId;
}

} // namespace equipment_sort_menu

EquipmentSortMenu::Status::Status(const UserDataEquipment& piece)
    : id(piece.id), atk_value(piece.atk()), def_value(piece.defence()), hp_value(piece.hp()), magic_value(piece.magic())
{
}

void EquipmentSortMenu::Initialize()
{
    _SortData = SortDataEquipment();
    _SortDataBackup.reset();
    const PersistSort::SortDatas& saved = PersistSort::sortdatas.Data();
    if (SortWindowType == SortWindow::EQUIPMENT_CHANGE)
    {
        _SortData.SortType = saved.EquipmentChangeType;
        _SortData.SortOrder = static_cast<SortDataBase::OrderType>(saved.EquipmentChangeOrder);
    }
    else if (SortWindowType == SortWindow::EQUIPMENT_ACCESSORY)
    {
        _SortData.SortType = saved.EquipmentItemType;
        _SortData.SortOrder = static_cast<SortDataBase::OrderType>(saved.EquipmentItemOrder);
    }
    _UpdateButtons();
}

void EquipmentSortMenu::RequestStart(std::function<void()> onOk, std::function<void()> onCancel)
{
    _UpdateButtons();
    // The copy must be taken before the player can touch a button, since it is what OnCancel
    // restores.
    _SortDataBackup = _SortData;
    _OnOk = std::move(onOk);
    _OnCancel = std::move(onCancel);
    _RequestStart(CanvasType::ROOT);
}

EquipmentSortMenu::Equipments EquipmentSortMenu::ExecSort(const Equipments& equipments)
{
    using namespace equipment_sort_menu;
    _SaveSortSettings();

    const auto type = static_cast<Type>(_SortData.SortType);
    std::vector<Keys> kept;
    kept.reserve(equipments.size());
    for (const auto& piece : equipments)
    {
        // Empty entries are skipped, so the result can be shorter than the input even with every
        // filter off.
        if (!piece)
            continue;
        Keys keys = KeysOf(piece);
        if (!IsFiltered(keys, _SortData))
            kept.push_back(std::move(keys));
    }
    if (IsParameterSort(type))
    {
        _CashEquipmentStatus.clear();
        // Reserving the full size up front keeps emplace_back from reallocating, which would leave
        // the Parameters pointers already handed out dangling.
        _CashEquipmentStatus.reserve(kept.size());
        for (Keys& keys : kept)
            keys.Parameters = &_CashEquipmentStatus.emplace_back(StatusWithPassives(*keys.Piece));
    }

    // With a type outside the known keys the kept pieces stay in the order they were given, and
    // KeyOrder never meets a null Parameters.
    if (_SortData.SortType >= 0 && _SortData.SortType < KeyCount)
    {
        const bool isAscending = _SortData.SortOrder == SortDataBase::OrderType::ORDER_UP;
        std::ranges::stable_sort(kept, [&](const Keys& a, const Keys& b) {
            const int order = KeyOrder(a, b, type);
            if (order != 0)
                return isAscending ? order < 0 : order > 0;
            // Ties fall back to job, then master id, lowest first even when the sort is
            // descending; pieces equal in those too keep their input order, as the sort is stable.
            return BaseOrder(a, b);
        });
    }

    // The Parameters pointers are dead from here on; the loop below reads just Piece.
    _CashEquipmentStatus.clear();

    Equipments sorted;
    sorted.reserve(kept.size());
    for (Keys& keys : kept)
        sorted.push_back(std::move(keys.Piece));
    return sorted;
}

std::string EquipmentSortMenu::GetSortTypeString() const
{
    // A negative type turns into a huge index, so the single upper check covers both ends.
    const size_t index = static_cast<size_t>(_SortData.SortType);
    return index < SortButtonTexts.size() && SortButtonTexts[index] ? SortButtonTexts[index]->Value : std::string();
}

std::string EquipmentSortMenu::GetSortOrderString() const
{
    const size_t index = static_cast<size_t>(_SortData.SortOrder);
    return index < OrderButtonTexts.size() && OrderButtonTexts[index] ? OrderButtonTexts[index]->Value : std::string();
}

void EquipmentSortMenu::OnEquipment(int index)
{
    AudioSystem::Instance()->Play("system_decide_01");
    // An index without a switch changes nothing, though the sound and the repaint still happen.
    if (index >= 0 && index < SortDataEquipment::EQUIPMENT_FILTER_COUNT)
        _SortData.EquipmentFilter[static_cast<size_t>(index)] ^= true;
    _UpdateButtons();
}

void EquipmentSortMenu::OnRare(int index)
{
    AudioSystem::Instance()->Play("system_decide_01");
    if (index >= 0 && index < SortDataBase::RARE_FILTER_COUNT)
        _SortData.RareFilter[static_cast<size_t>(index)] ^= true;
    _UpdateButtons();
}

void EquipmentSortMenu::OnSortType(int type)
{
    AudioSystem::Instance()->Play("system_decide_01");
    _SortData.SortType = type;
    _UpdateButtons();
}

void EquipmentSortMenu::OnSortOrder(int order)
{
    AudioSystem::Instance()->Play("system_decide_01");
    _SortData.SortOrder = static_cast<SortDataBase::OrderType>(order);
    _UpdateButtons();
}

void EquipmentSortMenu::OnReset()
{
    AudioSystem::Instance()->Play("system_decide_01");
    // This returns the key and order to their defaults along with the filters. The backup is left
    // alone, so a cancel after a reset still brings the earlier settings back.
    _SortData.Reset();
    _UpdateButtons();
}

void EquipmentSortMenu::OnOK()
{
    AudioSystem::Instance()->Play("system_decide_01");
    _SortDataBackup.reset();
    // The callback runs while the window is still open; OnCancel does it the other way round,
    // closing first and calling back last.
    if (_OnOk)
        _OnOk();
    RequestEnd();
}

void EquipmentSortMenu::OnCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    // Restoring comes before the callback, so an owner that sorts or reads labels there sees the
    // old settings. The buttons are repainted at the next RequestStart.
    if (_SortDataBackup)
        _SortData = *_SortDataBackup;
    _SortDataBackup.reset();
    RequestEnd();
    if (_OnCancel)
        _OnCancel();
}

void EquipmentSortMenu::_SaveSortSettings() const
{
    PersistSort::SortDatas& saved = PersistSort::sortdatas.Data();
    const int order = static_cast<int>(_SortData.SortOrder);
    if (SortWindowType == SortWindow::EQUIPMENT_CHANGE)
    {
        saved.EquipmentChangeType = _SortData.SortType;
        saved.EquipmentChangeOrder = order;
    }
    else if (SortWindowType == SortWindow::EQUIPMENT_ACCESSORY)
    {
        saved.EquipmentItemType = _SortData.SortType;
        saved.EquipmentItemOrder = order;
    }
    else
        return;
    PersistSort::sortdatas.Flush();
}

void EquipmentSortMenu::_UpdateButtons()
{
    const auto tint = [this](const std::vector<Ref<engine::Image>>& images, auto isOn) {
        for (size_t index = 0; index < images.size(); ++index)
            parts::SetColor(images[index], isOn(index) ? Active : Passive);
    };
    tint(SortButtonImages, [&](size_t index) { return static_cast<int>(index) == _SortData.SortType; });
    tint(OrderButtonImages,
         [&](size_t index) { return static_cast<int>(index) == static_cast<int>(_SortData.SortOrder); });
    // The type buttons are an optional part, and they are tinted only if the window also has their
    // texts.
    if (!EquipmentTypeButtonTexts.empty())
        tint(EquipmentTypeButtons, [&](size_t index) {
            // The bounds check leaves a button beyond the last switch in the passive colour
            // instead of reading past the array.
            return index < _SortData.EquipmentFilter.size() && _SortData.EquipmentFilter[index];
        });
    tint(RareButtons, [&](size_t index) { return index < _SortData.RareFilter.size() && _SortData.RareFilter[index]; });
}
