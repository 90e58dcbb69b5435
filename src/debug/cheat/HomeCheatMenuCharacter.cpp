/*
 * Fills one level row from a player's character and its master data, then keeps the label in step
 * with the slider and reports the chosen level with the stored id.
 */
#include "debug/cheat/HomeCheatMenuCharacter.h"

#include "engine/math/Scalar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "userdata/UserDataCharacter.h"

#include <fmt/format.h>

REFLECT(HomeCheatMenuCharacter, engine::Component, FIELDS(Name, LvSlider, LvText), METHODS(OnLvChange, OnLvSet));

void HomeCheatMenuCharacter::Reset(const UserDataCharacter& data, LevelCallback callbackOnLvSet)
{
    // The id and callback are stored before the lookup, so a character without a master row still
    // gets them, while its texts and slider stay as they were.
    _Id = data.id;
    _CallbackOnLvSet = std::move(callbackOnLvSet);
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto row = master->CharacterData().GetData(data.character_id);
    if (!row)
        return;
    Name->SetText(row->name());
    // The cap is set before the value, so the level never meets the previous character's limit.
    LvSlider->MaxValue = static_cast<float>(master->GetCharacterLevelMaxLevelFromCharacterId(data.character_id));
    LvSlider->SetValue(static_cast<float>(data.level));
    LvText->SetText(std::to_string(data.level));
}

void HomeCheatMenuCharacter::OnLvChange(float value)
{
    LvText->SetText(fmt::format("{}", value));
}

void HomeCheatMenuCharacter::OnLvSet()
{
    if (_CallbackOnLvSet)
        _CallbackOnLvSet(_Id, engine::ToInt(LvSlider->Value()));
}
