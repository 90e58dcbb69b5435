/*
 * Turns a character id and an orb id into the look of one result slot. SetGachaResult wipes the
 * slot through Initialize, then either leaves it empty through ClearCharacter or fills in the
 * portrait, star effects, coloured name and two lower texts. Those texts carry job and race for a
 * first draw, luck and orb for a duplicate. The colours come from SetGachaMenu, which has to run
 * first, and a later tap looks up the stored CharacterID.
 */
#include "ui/gacha/GachaResultStatus.h"

#include "core/Defines.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/RaceID.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/icons/NamedIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataUser.h"

REFLECT(GachaResultStatus, engine::Component,
        FIELDS(Star5EffectList, Star4EffectList, Star3EffectList, Star5TitleColor, Star5NameColor, Star4TitleColor,
               Star4NameColor, DefaultTitleColor, DefaultNameColor),
        OPTIONAL_FIELDS(Face, Title, Name, OrbFace, New, Job_LuckName, Race_OrbName, BravePlus),
        METHODS(OnClickStatus));

namespace gacha_result_status
{
constexpr const char* EmptyFace = "pl0000";
constexpr int PlainItemType = 1;
constexpr int FinestRarity = 5;

// Without a color the text keeps the one it has, so a field that Initialize made clear stays clear
// when ClearCharacter writes an empty string into it.
void Write(const Ref<engine::Text>& text, const std::string& words, std::optional<engine::Color> color = {})
{
    if (!text)
        return;
    text->SetText(words);
    if (color)
        text->Color = *color;
}

void Show(const Ref<engine::Node>& node, bool isShown)
{
    if (node)
        node->SetActive(isShown);
}

void Picture(const Ref<engine::Image>& image, Shared<engine::Sprite> sprite)
{
    if (image)
        image->Sprite = std::move(sprite);
}

// A new character brings no orb: its corner stays empty rather than showing a blank square.
void ShowOrb(const Ref<engine::Image>& image, bool isShown)
{
    if (image)
        image->GetNode()->SetActive(isShown);
}
} // namespace gacha_result_status

using namespace gacha_result_status;

// SetGachaResult reads these colours while it writes, so a call made after it does not recolour a
// slot already filled.
void GachaResultStatus::SetGachaMenu(engine::Color star5Title, engine::Color star5Name, engine::Color star4Title,
                                     engine::Color star4Name, engine::Color defaultTitle, engine::Color defaultName)
{
    Star5TitleColor = star5Title;
    Star5NameColor = star5Name;
    Star4TitleColor = star4Title;
    Star4NameColor = star4Name;
    DefaultTitleColor = defaultTitle;
    DefaultNameColor = defaultName;
}

void GachaResultStatus::Initialize()
{
    Write(Name, "", engine::Color::Clear);
    Write(Title, "", engine::Color::Clear);
    Write(Job_LuckName, "");
    Write(Race_OrbName, "");
    // A slot can be filled more than once: if it went from five stars to three, effects left on
    // from the first draw would show beside the new ones.
    for (const auto* list : {&Star5EffectList, &Star4EffectList, &Star3EffectList})
        for (const Ref<engine::Node>& effect : *list)
            effect->SetActive(false);
    Show(BravePlus, false);
}

void GachaResultStatus::ClearCharacter()
{
    const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
    Picture(Face, icons->CharacterPlM->GetIcon(EmptyFace));
    Picture(OrbFace, icons->Item->GetIcon(PlainItemType, 0));
    ShowOrb(OrbFace, false);
    Write(Name, "");
    Write(Title, "");
}

void GachaResultStatus::SetGachaResult(int characterId, int orbId)
{
    Initialize();
    // Stored before the id is checked, so a tap on a slot emptied with 0 looks up 0 and not the
    // character shown before.
    CharacterID = characterId;
    if (characterId == 0)
        return ClearCharacter();
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
    const auto character = master->CharacterData().GetData(characterId);
    if (!character)
        return ClearCharacter();
    Picture(Face, icons->CharacterPlM->GetIcon(character->model_id));
    Show(New, orbId == 0);

    // Stays null for a rarity outside 3 to 5, which lights no effect. Rarity 3 lights its list but
    // keeps the default colours.
    const std::vector<Ref<engine::Node>>* effects = nullptr;
    engine::Color title = DefaultTitleColor;
    engine::Color name = DefaultNameColor;
    switch (character->rare)
    {
    case 5: effects = &Star5EffectList, title = Star5TitleColor, name = Star5NameColor; break;
    case 4: effects = &Star4EffectList, title = Star4TitleColor, name = Star4NameColor; break;
    case 3: effects = &Star3EffectList; break;
    default: break;
    }
    // The conditional yields a vector by value, and the range-for keeps that temporary alive until
    // the loop ends.
    for (const Ref<engine::Node>& effect : effects ? *effects : std::vector<Ref<engine::Node>>())
        effect->SetActive(true);
    Write(Name, character->name(), name);
    Write(Title, character->sub_name, title);

    if (orbId == 0)
    {
        Picture(OrbFace, icons->Item->GetIcon(PlainItemType, 0));
        ShowOrb(OrbFace, false);
        Write(Job_LuckName, character->job_name);
        Write(Race_OrbName, RaceID::GetPlRaceString(character->race_id()));
        return;
    }
    // The player's data already counts this draw, so the duplicate that reaches the top shows the top.
    const auto orb = master->ItemData().GetData(orbId);
    if (orb)
        Picture(OrbFace, icons->Item->GetIcon(orb->item_type, orb->id));
    ShowOrb(OrbFace, orb != nullptr);
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    const Shared<UserDataCharacter> owned = user->GetUserCharacter(CharacterID);
    // Luck only chooses the wording: one below CHARACTER_MAX_LUCK still writes ラック+1, while the
    // maximum or more writes the constant itself, so no higher number can appear. A character not
    // found counts as 0.
    const int luck = owned ? user->GetNoLuckBoostValue(owned->luck) : 0;
    Write(Job_LuckName, luck < DEFINES::CHARACTER_MAX_LUCK ? std::string("ラック+1")
                                                           : engine::Format("ラック{0}", DEFINES::CHARACTER_MAX_LUCK));
    // A five-star duplicate with an orb named A reads Ax3, a four-star one just A.
    Write(Race_OrbName, (orb ? orb->name : std::string()) + (character->rare == FinestRarity ? "x3" : ""));
    Show(BravePlus, true);
}

// The character is looked up at the tap, not kept from the draw, so the status opens on the
// player's data as it is then.
void GachaResultStatus::OnClickStatus()
{
    // A cleared slot stands for no character of the player's.
    const Shared<UserDataCharacter> owned = UserDataSystem::Instance()->GetUserData()->GetUserCharacter(CharacterID);
    if (owned)
        CommonHudManager::Instance()->CharacterStatusMenu()->RequestStart(owned, false);
}
