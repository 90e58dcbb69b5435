/*
 * Registers the fields of the holders whose pictures are found by number, and picks the list for
 * item icons. The lookups share _Find, which logs a number outside the list and falls back to the
 * first entry.
 */
#include "ui/framework/icons/IndexedIconHolders.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "masterdata/enums/ItemTypes.h"

REFLECT(IconListHolder, engine::Component, FIELDS(Icons));
REFLECT(IconHolderAbility, IconListHolder);
REFLECT(IconHolderSkill, IconListHolder);
REFLECT(IconHolderWeaponType, IconListHolder);
REFLECT(IconHolderSphere, IconListHolder);
REFLECT(IconHolderBannerConquest, IconListHolder);
REFLECT(IconHolderEventBannerS, IconListHolder);
REFLECT(IconHolderPromoteBanner, IconListHolder);
REFLECT(IconHolderDungeonBannerS, IconListHolder, FIELDS(Closed_Icons));
REFLECT(IconHolderRaidQuest, IconListHolder, FIELDS(Bg));
REFLECT(IconHolderItem, engine::Component, FIELDS(Icons, SecretNoteIcons, MagicChipIcons));
REFLECT(DungeonMapIconSetting, engine::Component, FIELDS(BgImage, Effect));
REFLECT(IconHolderDungeonIcon, engine::Component, FIELDS(Icons, Icons_001));
REFLECT(IconHolderQuestTop, engine::Component, FIELDS(_EventIcon, _WorldIcon, _DungeonIcon, _ArenaIcon));
REFLECT(IconHolderArenaBannerS, engine::Component,
        FIELDS(_IconNormal, _FinishedIconNormal, _BgNormal, _IconSpecial, _FinishedIconSpecial, _BgSpecial));
REFLECT(EventBannerPairHolder, engine::Component, FIELDS(_Icon, _FinishedIcon));
REFLECT(IconHolderDefenceRaidBannerS, EventBannerPairHolder);
REFLECT(IconHolderRaidEventBannerS, EventBannerPairHolder);

// The same id means a different picture in each list: id 3 is entry 3 of MagicChipIcons for a
// secret note material, of SecretNoteIcons for a secret note, and of Icons for other types. Types
// without a case of their own, unknown numbers included, use Icons.
Shared<engine::Sprite> IconHolderItem::GetIcon(int itemType, int id) const
{
    switch (static_cast<ITEM_TYPE>(itemType))
    {
    case ITEM_TYPE::SECRET_NOTE_MATERIAL: return _Find(MagicChipIcons, id, "MagicChipIcons");
    case ITEM_TYPE::SECRET_NOTE: return _Find(SecretNoteIcons, id, "SecretNoteIcons");
    default: return _Find(Icons, id);
    }
}
