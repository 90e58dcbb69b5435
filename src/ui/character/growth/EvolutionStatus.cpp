/*
 * Fills and drives the evolution card from the master tables and the player's live record.
 * SetStatus is the entry: it draws the price, the orb slots and the evolved form's picture, lets
 * _SetEvolveText settle which conditions are unmet, and sets the evolve button from the result.
 * The chosen orb lives in _EvolutionMaterialID, which slot selection writes by way of
 * _SlotMaterials and the confirm view reads back. Two tasks finish the work later: one shows the
 * portrait once its icon has loaded, the other withholds input until the selected slot has come to
 * rest.
 */
#include "ui/character/growth/EvolutionStatus.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/cards/ItemStatus.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "userdata/UserDataUser.h"

// The optional fields are those the code checks before use, so a card may lack the picture or the
// hide buttons; a required field such as EvolutionNeedGold or EvolveButton is used unchecked.
REFLECT(EvolutionStatus, engine::Component,
        FIELDS(EvolutionNeedGold, EvolutionOrbStatuses, EvolutionRootCanvas, CantEvolutionConditions,
               SelectMaterialText, NoSelectMaterialText, EvolutionSelectFrame, EvolutionConditions, EvolveButton),
        OPTIONAL_FIELDS(CharacterEvolutionIconLL, EvolutionCharacterStatuses, CharacterEvolution2D, HideFrameButton,
                        UnHideFrameButton),
        METHODS(HideFrame, UnHideFrame));

namespace evolution_status
{
constexpr float PercentScale = 100.0f;

// The values index EvolutionConditions, so the nodes in that list must stand in this order, and
// at() throws if fewer than three are set.
enum Condition
{
    LevelShort,
    GoldShort,
    MaterialShort,
};

Shared<UserDataUser> Live()
{
    return UserDataSystem::Instance()->GetUserData();
}

void Show(const Ref<engine::Node>& node, bool isShown)
{
    if (node)
        node->SetActive(isShown);
}
} // namespace evolution_status

// With isConfirm and a material id that matches one of the required orbs, just that orb is shown;
// otherwise the whole choice is laid out and the selection starts over at the first affordable
// slot. A confirm card therefore needs SetEvolutionMaterialID before this call.
void EvolutionStatus::SetStatus(const Shared<UserDataCharacter>& character, bool isConfirm)
{
    using namespace evolution_status;
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    Show(CharacterEvolution2D, true);
    const auto evolved = master.GetEvolvedCharacter(character->character_id);
    const auto orbs = master.GetCharacterEvolveRequiredMaterials(character->character_id);
    const int gold = master.GetCharacterEvolveRequiredGold(character->character_id);
    if (!EvolutionCharacterStatuses.empty() && evolved)
        EvolutionCharacterStatuses.front()->SetCharacter(evolved, false);
    _SetCharacterEvolutionDetail2D(*character);
    EvolutionNeedGold->SetText(engine::FormatText("{0:#,0}", gold));
    // Owning exactly the price is enough: 5000 gold against a price of 5000 stays white, 4999
    // turns red.
    EvolutionNeedGold->Color = Live()->player->gold < gold ? engine::Color::Red : engine::Color::White;

    // Must be filled before the slots are, because MaterialSelectFrame below turns a slot index
    // into a material id through this list.
    _SlotMaterials.clear();
    for (const auto& orb : orbs)
        _SlotMaterials.push_back(orb->material_id);
    int selected = -1;
    const auto chosen =
        std::ranges::find_if(orbs, [&](const auto& orb) { return orb->material_id == _EvolutionMaterialID; });
    if (isConfirm && chosen != orbs.end())
    {
        const auto& orb = **chosen;
        // The chosen orb moves to the first slot and the rest are hidden; selected stays -1 here,
        // so _DisableWait has nothing to wait for.
        EvolutionOrbStatuses.front()->SetItem(orb.material_id, orb.count, Live()->GetItemCount(orb.material_id), false);
        for (size_t slot = 1; slot < EvolutionOrbStatuses.size(); ++slot)
            EvolutionOrbStatuses[slot]->GetNode()->SetActive(false);
    }
    else
    {
        int interactable = 0;
        for (size_t slot = 0; slot < EvolutionOrbStatuses.size(); ++slot)
        {
            const Ref<ItemStatus>& status = EvolutionOrbStatuses[slot];
            if (slot >= orbs.size())
            {
                status->GetNode()->SetActive(false);
                continue;
            }
            const auto& orb = *orbs[slot];
            const int owned = Live()->GetItemCount(orb.material_id);
            status->SetItem(orb.material_id, orb.count, owned, false);
            status->GetNode()->SetActive(true);
            const bool isAffordable = owned >= orb.count;
            if (const Ref<engine::Button> button = status->GetNode()->GetComponentInChildren<engine::Button>())
                button->Interactable = isAffordable;
            if (!isAffordable)
                continue;
            // The post-increment lets only the first affordable slot in while still counting them
            // all. With 10 needed in each of three slots and 4, 12 and 30 owned, slot 1 is
            // selected and the count ends at 2.
            if (interactable++ == 0)
            {
                selected = static_cast<int>(slot);
                MaterialSelectFrame(selected);
            }
        }
        if (orbs.size() > 1 && interactable > 0)
        {
            Show(SelectMaterialText, interactable >= 2);
            Show(NoSelectMaterialText, false);
        }
        else if (orbs.size() > 1)
        {
            Show(SelectMaterialText, false);
            Show(NoSelectMaterialText, true);
            NoSelectFrame();
        }
        else
        {
            if (interactable == 0)
                NoSelectFrame();
            Show(SelectMaterialText, false);
            Show(NoSelectMaterialText, false);
        }
    }
    // Comes before the button, which reads the _CanEvolve that this call sets.
    _SetEvolveText(*character);
    EvolveButton->Interactable = _CanEvolve;
    // A card that is not on the screen yet has no slot to wait for.
    if (GetNode()->IsActive())
        StartTask(_DisableWait(selected), "_DisableWait");
}

void EvolutionStatus::_SetEvolveText(const UserDataCharacter& character)
{
    using namespace evolution_status;
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    // With no required orbs listed, none_of over the empty list is true, so the material counts as
    // short and the character can't evolve.
    const auto orbs = master.GetCharacterEvolveRequiredMaterials(character.character_id);
    const bool levelShort = character.level < master.GetCharacterLevelMaxLevelFromCharacterId(character.character_id);
    const bool goldShort = Live()->player->gold < master.GetCharacterEvolveRequiredGold(character.character_id);
    // One sufficient alternative is enough.
    const bool materialShort = std::ranges::none_of(
        orbs, [](const auto& orb) { return Live()->GetItemCount(orb->material_id) >= orb->count; });
    Show(EvolutionConditions.at(LevelShort), levelShort);
    Show(EvolutionConditions.at(GoldShort), goldShort);
    Show(EvolutionConditions.at(MaterialShort), materialShort);
    _CanEvolve = !levelShort && !goldShort && !materialShort;
    Show(CantEvolutionConditions, !_CanEvolve);
}

// Yields 0 for an index outside the filled slots, such as -1, so callers may pass an index
// unchecked.
int EvolutionStatus::_SlotMaterialId(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < _SlotMaterials.size() ? _SlotMaterials[static_cast<size_t>(index)]
                                                                            : 0;
}

// At most one frame stays lit. An index outside the frames darkens them all, and one without a
// material stores 0 as the choice.
void EvolutionStatus::MaterialSelectFrame(int index)
{
    for (int frame = 0; frame < FrameCount && static_cast<size_t>(frame) < EvolutionSelectFrame.size(); ++frame)
        EvolutionSelectFrame[static_cast<size_t>(frame)]->SetActive(frame == index);
    _EvolutionMaterialID = _SlotMaterialId(index);
}

// Leaves _EvolutionMaterialID as it was; only the highlight goes.
void EvolutionStatus::NoSelectFrame()
{
    for (int frame = 0; frame < FrameCount && static_cast<size_t>(frame) < EvolutionSelectFrame.size(); ++frame)
        EvolutionSelectFrame[static_cast<size_t>(frame)]->SetActive(false);
}

void EvolutionStatus::SetEvolveMaterial(int index)
{
    _EvolutionMaterialID = _SlotMaterialId(index);
}

void EvolutionStatus::_SetEvolutionRootCanvas(bool isEnabled)
{
    EvolutionRootCanvas->Alpha = isEnabled ? 1.0f : 0.0f;
    _SetEvolutionRootInteractable(isEnabled);
}

void EvolutionStatus::_SetEvolutionRootInteractable(bool isInteractable)
{
    EvolutionRootCanvas->Interactable = isInteractable;
    EvolutionRootCanvas->BlocksRaycasts = isInteractable;
}

// The frame takes no tap until the chosen slot has settled from its appearance.
engine::Task EvolutionStatus::_DisableWait(int index)
{
    // -1 means that no slot was selected, in the confirm view or when nothing is affordable, so
    // input stays as it is.
    if (index < 0)
        co_return;
    const Ref<engine::Animator> slot =
        EvolutionOrbStatuses.at(static_cast<size_t>(index))->GetComponent<engine::Animator>();
    if (!slot)
        co_return;
    _SetEvolutionRootInteractable(false);
    // A slot that rests already would never leave its state, so only one that is still appearing is waited for.
    if (!slot->CurrentState().IsName(SlotRestState))
    {
        // The starting state is kept by name and waited out first, then the rest state is awaited,
        // so states in between are passed through. Both conditions also end when the slot is gone,
        // or the card would stay locked.
        const std::string appearing = slot->CurrentState().Name;
        co_await engine::While([slot, appearing] { return slot && slot->CurrentState().Name == appearing; });
        co_await engine::Until([slot] { return !slot || slot->CurrentState().IsName(SlotRestState); });
    }
    // HideFrame may have run during the wait; going by the alpha keeps input off while the card is
    // hidden.
    _SetEvolutionRootInteractable(EvolutionRootCanvas->Alpha > 0.0f);
}

void EvolutionStatus::_SetCharacterEvolutionDetail2D(const UserDataCharacter& character)
{
    if (!CharacterEvolutionIconLL)
        return;
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const auto form = master.CharacterData().GetData(character.character_id);
    const auto evolved = master.CharacterData().GetData(form->evolve_character_id);
    if (!evolved)
        return;
    _EvolutionModelID = evolved->model_id;
    CharacterEvolutionIconLL->GetNode()->SetActive(false);
    IconHolderSystem::Instance()->CharacterPlXL->LoadIcon(_EvolutionModelID);
    StartTask(_UpdateCharacterEvolutionDetail2D(_EvolutionModelID), "_UpdateCharacterEvolutionDetail2D");
    const Ref<engine::Node> picture = CharacterEvolutionIconLL->GetNode();
    // Placed by its anchor, as a moved node would only be noticed once the layout had placed it.
    CharacterEvolutionIconLL->GetRect()->AnchoredPosition = {static_cast<float>(form->profile_x()),
                                                             static_cast<float>(form->profile_y())};
    // The table holds a percentage: a profile_scale of 80 gives a local scale of 0.8.
    const float scale = static_cast<float>(form->profile_scale()) / evolution_status::PercentScale;
    picture->SetLocalScale({scale, scale, 1.0f});
}

engine::Task EvolutionStatus::_UpdateCharacterEvolutionDetail2D(std::string modelId)
{
    const Ref<IconHolderCharacterPlXL> portraits = IconHolderSystem::Instance()->CharacterPlXL;
    co_await engine::Until([portraits, modelId] { return portraits->IsIconLoaded(modelId); });
    CharacterEvolutionIconLL->Sprite = portraits->GetIcon(modelId);
    CharacterEvolutionIconLL->GetNode()->SetActive(true);
    CharacterEvolutionIconLL->SetNativeSize();
}

// Hides the card through its canvas group and not by deactivating it, then swaps the two buttons
// so that UnHideFrame can be reached.
void EvolutionStatus::HideFrame()
{
    _SetEvolutionRootCanvas(false);
    evolution_status::Show(HideFrameButton, false);
    evolution_status::Show(UnHideFrameButton, true);
}

void EvolutionStatus::UnHideFrame()
{
    _SetEvolutionRootCanvas(true);
    evolution_status::Show(HideFrameButton, true);
    evolution_status::Show(UnHideFrameButton, false);
}

void EvolutionStatus::ClearDownloadEvolutionData()
{
    IconHolderSystem::Instance()->CharacterPlXL->UnloadIcon();
    if (CharacterEvolutionIconLL)
        CharacterEvolutionIconLL->GetNode()->SetActive(false);
}
