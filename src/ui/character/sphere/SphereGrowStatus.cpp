/*
 * Fills the dialog for one cell of the growth board or of the limit-break board. Both setup
 * methods collect sphere ids, sum what those spheres give and cost into a Summary, and hand it to
 * _Fill, which sets the texts, cards and costs and decides whether the release button shows. A
 * locked cell is summed alone, while an unlocked one takes in every unreleased sphere up to it.
 * The obtainment list and the page index outlive the setup, so OnChangeAbirity can turn pages
 * without summing again.
 */
#include "ui/character/sphere/SphereGrowStatus.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/AbilityStatus.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "ui/character/cards/ItemStatus.h"
#include "ui/character/cards/SkillStatus.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataUser.h"

REFLECT(SphereGrowStatus, engine::Component,
        FIELDS(HeaderText, ParameterFrame, UpHP, UpAttack, UpMagic, UpDeffence, ObtaimentFrame, ObtainmentText,
               SkillStatus, AbilityStatus, EquipmentStatus, MaterialFrame, MaterialRoot, ItemStatusBase,
               GoldAndOpenButtonFrame, RequiredGold, OwnGold, AttentionText, UnlockConditionText, EvolutionLockFrame,
               EvolutionLockeStars, HeroPointLockFrame, SphereReleaseButton),
        OPTIONAL_FIELDS(RigthAllowImage, LeftAllowImage, Scrollrect, DuplicatePointFrame, RequiredDuplicatePoint,
                        OwnDuplicatePoint, NotEnoughColor, BraveLockFrame),
        METHODS(OnChangeAbirity));

namespace sphere_grow_status
{
Shared<UserDataUser> Live()
{
    return UserDataSystem::Instance()->GetUserData();
}

const MasterDataCharacterRow& FormOf(const UserDataCharacter& character)
{
    return *MasterDataSystem::Instance()->CharacterData().GetData(character.character_id);
}

// Any position outside the list, negative ones included, counts as closed.
bool IsOpenAt(const std::vector<bool>& open, int position)
{
    return position >= 0 && static_cast<size_t>(position) < open.size() && open[static_cast<size_t>(position)];
}

// Works for the effects of both boards and keeps only skills, abilities and materials, the kinds
// that _SetObtainments has a card for.
template <class Effects>
std::vector<SphereGrowStatus::ObtainmentForm> Obtainments(const Effects& effects)
{
    std::vector<std::pair<int, SphereGrowStatus::ObtainmentForm>> sorted;
    for (const auto& effect : effects)
    {
        using enum SPHERE_EFFECT_TYPE;
        const SPHERE_EFFECT_TYPE type = effect->EffectType();
        if (type == SKILL || type == ABILITY || type == MATERIAL)
            sorted.push_back(
                {effect->master_sphere_id,
                 {effect->effect_type, effect->material_id, effect->master_skill_id, effect->master_ability_id}});
    }
    // The highest sphere id comes first, and effects of one sphere keep their order: ids 12, 15,
    // 12 become 15, 12, 12. The first page therefore shows an effect of the highest id.
    std::ranges::stable_sort(sorted, std::greater{}, &decltype(sorted)::value_type::first);
    std::vector<SphereGrowStatus::ObtainmentForm> forms;
    for (const auto& [sphereId, form] : sorted)
        forms.push_back(form);
    return forms;
}

std::vector<SphereGrowStatus::MaterialForm> Materials(const MasterDataSystem::ItemsById& items)
{
    std::vector<SphereGrowStatus::MaterialForm> forms;
    for (const auto& [id, item] : items)
        forms.push_back({item.material_type, item.material_id, item.count});
    return forms; // The map keeps them by material id, lowest first.
}
} // namespace sphere_grow_status

void SphereGrowStatus::SetupSphereDialog(const std::string& characterId, int position, bool isEvolutionLock,
                                         int evolutionLockRarity, bool isHeroPointLock)
{
    using namespace sphere_grow_status;
    // The index goes back to the first page before _Fill runs, since an index left from a longer
    // list could lie past the end of the new one.
    _ObtainmentsCurrentIndex = 0;
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const auto character = Live()->GetCharacter(characterId);
    const bool isLocked = isEvolutionLock || isHeroPointLock;
    std::vector<int> ids;
    // A locked cell cannot be opened yet, so the dialog previews that cell alone; otherwise the
    // sums cover the whole path that one release would open.
    if (isLocked)
    {
        if (const auto sphere = master.FindSphereByPosition(FormOf(*character).identity_id, position))
            ids.push_back(sphere->id);
    }
    else
        ids = UserDataUser::FindAllUnreleasedSphereIdsToPosition(position, characterId);

    Summary summary;
    summary.Parameters = master.CalculateSphereParameterBySphereIds(ids);
    summary.Obtainments = sphere_grow_status::Obtainments(master.FindAllObtainmentSphereEffectsBySphereIds(ids));
    summary.Materials = Materials(master.FindAllSphereRequiredMaterialsBySphereIds(ids));
    summary.Gold = master.CalculateSphereRequiredGoldBySphereIds(ids);
    // Earned looks at the tapped position only, and it keeps the release button away from a cell
    // that is already open.
    summary.IsEarned = IsOpenAt(character->spheres, position);

    HeaderText->SetText(isLocked ? SPHERE_LOCKED_HEADER_TEXT : SPHERE_UNLOCKED_HEADER_TEXT);
    _Fill(summary, !isLocked, false, 0);
    _SetLocks(isEvolutionLock, evolutionLockRarity, isHeroPointLock);
}

void SphereGrowStatus::SetupLimitBreakSphereDialog(const std::string& characterId, int position, bool isBraveLock)
{
    using namespace sphere_grow_status;
    _ObtainmentsCurrentIndex = 0;
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const auto character = Live()->GetCharacter(characterId);
    std::vector<int> ids;
    if (isBraveLock)
    {
        if (const auto sphere = master.FindLimitBreakSphereByPosition(FormOf(*character).identity_id, position))
            ids.push_back(sphere->id);
    }
    else
        ids = UserDataUser::FindAllUnreleasedLimitBreakSphereIdsToPosition(position, characterId);

    Summary summary;
    summary.Parameters = master.CalculateLimitBreakSphereParameterBySphereIds(ids);
    summary.Obtainments =
        sphere_grow_status::Obtainments(master.FindAllObtainmentLimitBreakSphereEffectsBySphereIds(ids));
    MasterDataSystem::ItemsById materials;
    // One call fills the gold, the materials and the duplicate points, so all three belong to the
    // same set of ids.
    master.FindAllLimitBreakSphereRequiredMaterialsBySphereIds(ids, summary.Gold, materials, summary.DuplicatePoint);
    summary.Materials = Materials(materials);
    summary.IsEarned = IsOpenAt(character->limitbreak_spheres, position);

    HeaderText->SetText(isBraveLock ? SPHERE_LOCKED_HEADER_TEXT : LIMIT_BREAK_SPHERE_UNLOCKED_HEADER_TEXT);
    _Fill(summary, !isBraveLock, true, character->duplicate_point_current);
    // The brave board knows no evolution or hero-point lock; the window may come from the growth board with one shown.
    _SetLocks(false, 0, false);
    parts::Show(BraveLockFrame, isBraveLock);
}

// Expects _ObtainmentsCurrentIndex to be reset already. With isOpen false the gains are still
// shown, but the costs, the page arrows and the release button are hidden.
void SphereGrowStatus::_Fill(const Summary& summary, bool isOpen, bool isBrave, int ownDuplicatePoint)
{
    _SetParameters(summary.Parameters);
    _Obtainments = summary.Obtainments;
    _SetObtainments(isOpen);
    bool canPay = _SetMaterials(summary.Materials, isOpen);
    // The &= always evaluates its right side, unlike &&. Each cost row is therefore refreshed even
    // when an earlier one has already failed, and no stale figure stays on screen.
    canPay &= _SetCost(GoldAndOpenButtonFrame, RequiredGold, OwnGold, summary.Gold,
                       sphere_grow_status::Live()->player->gold, isOpen);
    if (isBrave)
        canPay &= _SetCost(DuplicatePointFrame, RequiredDuplicatePoint, OwnDuplicatePoint, summary.DuplicatePoint,
                           ownDuplicatePoint, isOpen);
    AttentionText->SetActive(isOpen);
    UnlockConditionText->SetActive(!isOpen);
    // All three conditions are needed: no lock, enough of every cost, and a cell that is not open
    // yet.
    SphereReleaseButton->SetActive(isOpen && canPay && !summary.IsEarned);
}

void SphereGrowStatus::_SetParameters(const std::array<int, 4>& parameters)
{
    // The names follow the order in the array, with magic ahead of defence; swapping two of them
    // would put figures under the wrong label.
    const auto [hp, attack, magic, defence] = parameters;
    // One value above zero is enough to show the frame, and then all four lines appear, so a gain
    // of attack alone still prints "HP : +0".
    const bool isShown = std::ranges::any_of(parameters, [](int value) { return value > 0; });
    ParameterFrame->SetActive(isShown);
    if (!isShown)
        return;
    UpHP->SetText(engine::Format("HP : +{}", hp));
    UpAttack->SetText(engine::Format("攻撃 : +{}", attack));
    UpMagic->SetText(engine::Format("魔力 : +{}", magic));
    UpDeffence->SetText(engine::Format("防御 : +{}", defence));
}

void SphereGrowStatus::_SetObtainments(bool isOpen)
{
    // Paging needs at least two entries and an unlocked cell; a locked one shows just its first
    // entry.
    const bool hasPages = isOpen && _Obtainments.size() > 1;
    parts::Show(RigthAllowImage, hasPages);
    parts::Show(LeftAllowImage, hasPages);
    const auto hideCards = [&] {
        parts::Hide(SkillStatus->GetNode(), AbilityStatus->GetNode(), EquipmentStatus->GetNode());
    };
    if (_Obtainments.empty())
    {
        ObtaimentFrame->SetActive(false);
        ObtainmentText->GetNode()->SetActive(false);
        hideCards();
        return;
    }
    ObtaimentFrame->SetActive(true);
    ObtainmentText->GetNode()->SetActive(true);
    // Every card is hidden before one is shown, because the previous page may have used a card of
    // another kind.
    hideCards();
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const ObtainmentForm& shown = _Obtainments.at(static_cast<size_t>(_ObtainmentsCurrentIndex));
    switch (shown.SphereEffectType())
    {
    case SPHERE_EFFECT_TYPE::SKILL:
        ObtainmentText->SetText("習得できるマジック");
        SkillStatus->GetNode()->SetActive(true);
        SkillStatus->SetSkill(master.ActiveSkillData().GetData(shown.master_skill_id));
        break;
    case SPHERE_EFFECT_TYPE::ABILITY:
        ObtainmentText->SetText("習得できるアビリティ");
        AbilityStatus->GetNode()->SetActive(true);
        AbilityStatus->SetAbility(master.AbilityData().GetData(shown.master_ability_id));
        break;
    // Only materials arrive here, as Obtainments has filtered out the other kinds, and their
    // material_id is looked up as an equipment id.
    default:
        ObtainmentText->SetText("獲得できるアイテム");
        EquipmentStatus->GetNode()->SetActive(true);
        EquipmentStatus->SetEquipment(master.EquipmentData().GetData(shown.material_id));
        break;
    }
}

// Returns whether the player owns enough of every material, which is true for an empty list. The
// cards are filled even while the frame stays hidden.
bool SphereGrowStatus::_SetMaterials(const std::vector<MaterialForm>& materials, bool isOpen)
{
    const Shared<UserDataUser> live = sphere_grow_status::Live();
    bool hasAll = true;
    for (size_t index = 0; index < materials.size(); ++index)
    {
        // Cards are created only when the list outgrows those already made, and are reused from
        // one dialog to the next. The push comes before the reference below is taken, since
        // growing the vector would invalidate it.
        if (index >= _ItemStatusLists.size())
            _ItemStatusLists.push_back(engine::Instantiate(ItemStatusBase, MaterialRoot));
        const Ref<ItemStatus>& card = _ItemStatusLists[index];
        const MaterialForm& material = materials[index];
        const int owned = live->GetItemCount(material.material_id);
        card->GetNode()->SetActive(true);
        card->SetItem(material.material_id, material.count, owned);
        parts::SetColor(card->OwnNumber, owned < material.count ? NotEnoughColor : engine::Color::White);
        hasAll &= owned >= material.count;
    }
    // Cards left from a longer list are hidden, not destroyed: with five made and three needed,
    // cards 3 and 4 go dark.
    for (size_t index = materials.size(); index < _ItemStatusLists.size(); ++index)
        _ItemStatusLists[index]->GetNode()->SetActive(false);
    MaterialFrame->SetActive(isOpen && !materials.empty());
    if (Scrollrect)
        Scrollrect->SetHorizontalNormalizedPosition(0.0f);
    return hasAll;
}

bool SphereGrowStatus::_SetCost(const Ref<engine::Node>& frame, const Ref<engine::Text>& required,
                                const Ref<engine::Text>& own, int requiredValue, int ownValue, bool isOpen)
{
    // Owning exactly the price is enough, and a price of 0 is met with nothing owned. Such a price
    // hides its frame but still returns true, so it does not hold back the release button.
    const bool isEnough = ownValue >= requiredValue;
    parts::Show(frame, isOpen && requiredValue > 0);
    parts::SetFigure(required, requiredValue);
    parts::SetColor(required, isEnough ? engine::Color::White : NotEnoughColor);
    parts::SetFigure(own, ownValue);
    return isEnough;
}

void SphereGrowStatus::_SetLocks(bool isEvolutionLock, int evolutionLockRarity, bool isHeroPointLock)
{
    EvolutionLockFrame->SetActive(isEvolutionLock);
    if (isEvolutionLock)
    {
        // The number of lit stars equals the rarity: for 4, stars 0 to 3 are on and the rest off.
        // Without the lock the stars keep their old state, out of sight in the hidden frame.
        for (size_t star = 0; star < EvolutionLockeStars.size(); ++star)
            EvolutionLockeStars[star]->SetActive(static_cast<int>(star) < evolutionLockRarity);
    }
    HeroPointLockFrame->SetActive(isHeroPointLock);
}

void SphereGrowStatus::OnChangeAbirity(int step)
{
    if (_Obtainments.empty())
        return;
    const int count = static_cast<int>(_Obtainments.size());
    int next = _ObtainmentsCurrentIndex + step;
    // Stepping past either end lands on the opposite one: with three entries, 2 + 1 gives 0 and 0
    // - 1 gives 2. This is no modulo, so a larger step that overshoots also lands on the first or
    // last entry.
    if (next >= count)
        next = 0;
    else if (next < 0)
        next = count - 1;
    _ObtainmentsCurrentIndex = next;
    // True is passed because the arrows appear only for an unlocked cell, and they must stay
    // visible while paging.
    _SetObtainments(true);
}

// One sphere that is unknown or cannot be opened by coin makes the answer false. An empty list
// gives true, so a caller for whom that matters has to check for it.
bool SphereGrowStatus::CheckCanSapphireOpen(const std::vector<int>& sphereIds)
{
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    return std::ranges::all_of(sphereIds, [&](int id) {
        const auto sphere = master.CharacterSphereData().GetData(id);
        return sphere && sphere->CanCoinOpen();
    });
}
