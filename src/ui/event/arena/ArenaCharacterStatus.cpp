/*
 * Labels an arena party card as custom or automatic tactics and reports its character's id when
 * the settings are opened.
 */
#include "ui/event/arena/ArenaCharacterStatus.h"

#include "engine/ui/Widgets.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataCharacterTacticsList.h"

REFLECT(ArenaCharacterStatus, CharacterStatus, OPTIONAL_FIELDS(CommandText), FIELDS(OmakaseColor, CustomColor),
        METHODS(OnSetting));

void ArenaCharacterStatus::SetCommand(const Shared<UserDataCharacterTacticsSet>& tactics)
{
    // One choice is enough: command 0 with skill 3 is custom. Zero in both, or no tactics record,
    // is automatic.
    const bool isCustom = tactics && (tactics->selected_command != 0 || tactics->selected_skill != 0);
    parts::SetText(CommandText, isCustom ? "カスタム" : "おまかせ");
    parts::SetColor(CommandText, isCustom ? CustomColor : OmakaseColor);
}

void ArenaCharacterStatus::OnSetting()
{
    if (_OnSetting)
        _OnSetting(CharacterId());
}
