/*
 * Draws one line of a price: icon, name, amount owned and amount needed. Both setters clear the
 * line, stop there on a null material, and share _ShowMaterial and _ShowNeeded. An exchange line
 * also remembers the amount for a single exchange, so that UpdateRequireMaterialChangeCount can
 * rewrite the needed amount alone when the count changes.
 */
#include "ui/shop/exchange/RequiredMaterialItemStatus.h"

#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "masterdata/tables/GrowthTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/collection/reward/MultiIcon.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataUser.h"

REFLECT(RequiredMaterialItemStatus, engine::Component,
        OPTIONAL_FIELDS(ItemIcon, ItemName, ItemPossenssion, ItemNeedfully), FIELDS(EnoughColor, NotEnoughColor));

namespace required_material_item_status
{
/// The name of a material that a price can hold; none for other kinds.
std::string NameOf(const MasterMaterial& material)
{
    switch (material.MaterialType())
    {
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB:
    case MATERIAL_TYPE::EQUIPMENT:
    case MATERIAL_TYPE::CHARACTER:
    case MATERIAL_TYPE::GOLD: return material.Name();
    default: return "";
    }
}
} // namespace required_material_item_status

// Items and orbs are looked up by id and gold is read from the player; without user data these
// give 0. Other kinds give UncountedOwned, which is negative and so falls below a needed count of
// zero or more and takes NotEnoughColor.
int64_t RequiredMaterialItemStatus::OwnedCount(const MasterMaterial& material)
{
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    switch (material.MaterialType())
    {
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB: return user ? user->GetItemCount(material.material_id) : 0;
    case MATERIAL_TYPE::GOLD: return user ? user->player->gold : 0;
    default: return UncountedOwned;
    }
}

void RequiredMaterialItemStatus::_Clear()
{
    if (ItemIcon)
        ItemIcon->ResetData();
    parts::SetAll("", ItemName, ItemPossenssion, ItemNeedfully);
}

void RequiredMaterialItemStatus::_ShowMaterial(const MasterMaterial& material)
{
    if (ItemIcon)
        ItemIcon->SetData(material.material_type, material.material_id, -1);
    parts::SetText(ItemName, required_material_item_status::NameOf(material));
    // Both the number and its colour go to this one label, so without it the owned amount need not
    // be looked up.
    if (!ItemPossenssion)
        return;
    const int64_t owned = OwnedCount(material);
    parts::SetNumber(ItemPossenssion, owned);
    parts::SetColor(ItemPossenssion, owned < material.count ? NotEnoughColor : EnoughColor);
}

void RequiredMaterialItemStatus::_ShowNeeded(int64_t needed)
{
    // The pattern groups thousands and keeps a lone zero: 12000 becomes "12,000" and 0 becomes
    // "0", each followed by a space.
    parts::SetText(ItemNeedfully, engine::FormatText("{0:#,0} ", needed));
}

void RequiredMaterialItemStatus::SetChangeItemRequireMaterial(
    const Shared<MasterDataChangeItemRequireMaterialsRow>& requireMaterial, int change_count)
{
    _Clear();
    if (!requireMaterial)
        return;
    _ShowMaterial(*requireMaterial);
    if (ItemNeedfully)
    {
        _ChangeCount = change_count;
        _RequireMaterialCount = requireMaterial->count;
        // Widened before the multiplication, since 99 exchanges of 30,000,000 come to
        // 2,970,000,000, which does not fit in a 32-bit int.
        _ShowNeeded(static_cast<int64_t>(change_count) * requireMaterial->count);
    }
}

// Relies on the amount that SetChangeItemRequireMaterial stored, so it belongs to exchange lines
// only. The icon, name, owned amount and colour stay as they were.
void RequiredMaterialItemStatus::UpdateRequireMaterialChangeCount(int count)
{
    _ChangeCount = count;
    _ShowNeeded(static_cast<int64_t>(count) * _RequireMaterialCount);
}

void RequiredMaterialItemStatus::SetSecretNoteRequireMaterial(
    const Shared<MasterDataCharacterSecretNoteMaterialRow>& secret_note_material)
{
    _Clear();
    if (!secret_note_material)
        return;
    _ShowMaterial(*secret_note_material);
    // The amount is shown as it stands, with no multiplier, and is not stored for later updates.
    _ShowNeeded(secret_note_material->count);
}
