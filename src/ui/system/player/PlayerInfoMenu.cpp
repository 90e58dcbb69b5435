/*
 * Fills the player's record page from the user data and runs the change of name. RequestStart
 * writes the texts and portraits before it asks for the canvases, and OnFrame keeps the support
 * character's card in step with the data while the menu is busy. Typed text passes through
 * OnInputChange and OnInputEnd, which switch the buttons and cut the name to its limit. OnOK then
 * starts a task that sends the name, waits for fresh user data and returns to the top page.
 */
#include "ui/system/player/PlayerInfoMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/Strings.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/NamedIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"

// The optional fields are tested before each use in this menu; the others are dereferenced
// directly, so making one of them optional also needs a check wherever it is used.
REFLECT(PlayerInfoMenu, HudManagerBase,
        FIELDS(continuous_login_count, max_damage_count, max_hit_count, quest_challenge_count, quest_clear_count,
               dungeon_clear_count, total_evolve_count, total_exp, total_gold, total_login_count, total_smash_count,
               short_id, PlayerName, _PlayerName, OKButton, GrayoutButton),
        OPTIONAL_FIELDS(player_name, hit_character_player_character, damage_character_player_character,
                        HelperCharacterStatus),
        METHODS(OnTopBack, OnPlayerName, OnPlayerNameBack, OnInputChange, OnInputEnd, OnSelect, OnOK));

namespace player_info_menu
{

constexpr const char* NoCharacterImage = "pl0000";
constexpr Vec2 TypedTextPivot{0.5f, 0.0f};

/// The portrait's image of an owned character: its awakened picture once it has broken its limit.
std::string ImageName(const UserDataUser& user, const std::string& playerCharacterId)
{
    const Shared<UserDataCharacter> character = user.GetCharacter(playerCharacterId);
    if (!character)
        return NoCharacterImage;
    const auto data = MasterDataSystem::Instance()->CharacterData().GetData(character->character_id);
    if (!data)
        return NoCharacterImage;
    return character->is_break ? data->brave_image_id() : data->model_id;
}

void ShowPortrait(const Ref<engine::Image>& portrait, const UserDataUser& user, const std::string& playerCharacterId)
{
    if (portrait)
        portrait->Sprite = IconHolderSystem::Instance()->CharacterPlM->GetIcon(ImageName(user, playerCharacterId));
}

/// The number of UTF-16 units that a character takes.
size_t Utf16Units(char32_t character)
{
    // Code points above 0xFFFF need a surrogate pair: U+3042 takes one unit, U+1F600 takes two.
    return character > 0xFFFF ? 2 : 1;
}

} // namespace player_info_menu

std::string PlayerInfoMenu::CutName(const std::string& text)
{
    // The limit counts UTF-16 units; a character that would straddle it is left out whole.
    std::string result;
    size_t units = 0;
    for (const char32_t character : engine::utf8::Decode(text))
    {
        // Counted before the test: nine kana and an emoji make 9 + 2 = 11, so the emoji is dropped
        // and nine units stay, while ten kana reach exactly 10 and are kept. The loop ends there,
        // so a shorter character after the emoji is not pulled forward.
        units += player_info_menu::Utf16Units(character);
        if (units > MaxNameLength)
            break;
        engine::utf8::Append(result, character);
    }
    return result;
}

void PlayerInfoMenu::RequestStart()
{
    _SetParameter();
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::TOP});
}

void PlayerInfoMenu::_SetParameter()
{
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    const UserDataPlayer& player = *user->player;
    short_id->SetText(std::to_string(player.short_id));
    if (player_name)
        player_name->SetText(player.name);

    // Each row's place here is its place in _Records. A new record needs RecordCount raised
    // together with a new row: a missing row would be an empty text with value 0, which differs
    // from the initial -1 and would be written through.
    const std::array<std::pair<Ref<engine::Text>, int64_t>, RecordCount> records = {{
        {continuous_login_count, player.continuous_login_count},
        {max_damage_count, player.max_damage_count},
        {max_hit_count, player.max_hit_count},
        {quest_challenge_count, player.total_quest_challenge_count},
        {quest_clear_count, player.total_quest_clear_count},
        {dungeon_clear_count, player.total_dungeon_clear_count},
        {total_evolve_count, player.total_evolve_count},
        {total_exp, player.total_exp},
        {total_gold, player.total_gold},
        {total_login_count, player.total_login_count},
        {total_smash_count, player.total_smash_count},
    }};
    for (size_t index = 0; index < records.size(); ++index)
    {
        const auto& [text, value] = records.at(index);
        // With 500 gold the first fill sees -1 and writes; reopening with 500 skips the text, and
        // 650 writes it again.
        if (_Records.at(index) == value)
            continue;
        text->SetText(std::to_string(value));
        _Records.at(index) = value;
    }

    player_info_menu::ShowPortrait(hit_character_player_character, *user, player.hit_character_player_character_id);
    player_info_menu::ShowPortrait(damage_character_player_character, *user,
                                   player.damage_character_player_character_id);
}

void PlayerInfoMenu::OnFrame()
{
    if (!HelperCharacterStatus || !IsBusy())
        return;
    if (const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData())
        HelperCharacterStatus->SetCharacter(user->GetHelperCharacter());
}

void PlayerInfoMenu::OnTopBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    RequestEnd();
}

void PlayerInfoMenu::OnPlayerName()
{
    AudioSystem::Instance()->Play("system_decide_01");
    _PlayerName->SetText(UserDataSystem::Instance()->GetUserData()->player->name);
    PlayerName->SetText("");
    // The entry starts empty, so the buttons are set here for an empty name and OK stays hidden
    // until something is typed.
    _ShowButtons("");
    _RequestStart({CanvasType::PLAYER_NAME, CanvasType::TOP});
}

void PlayerInfoMenu::OnPlayerNameBack()
{
    // Leaving this way sends nothing; the typed text is dropped when OnPlayerName next clears the
    // input.
    AudioSystem::Instance()->Play("system_decide_01");
    _RequestStartAndEnd(CanvasType::TOP, CanvasType::PLAYER_NAME);
}

void PlayerInfoMenu::_ShowButtons(const std::string& text)
{
    OKButton->SetActive(!text.empty());
    GrayoutButton->SetActive(text.empty());
}

void PlayerInfoMenu::OnInputChange(const std::string& text)
{
    // The text is not cut while typing, so it may run past the limit here; only emptiness matters
    // to the buttons.
    _ShowButtons(text);
    OnSelect();
}

void PlayerInfoMenu::OnInputEnd(const std::string& text)
{
    const std::string name = CutName(text);
    // Written back only when the cut changed something; twelve Latin letters come back as the
    // first ten.
    if (name != text)
        PlayerName->SetText(name);
    _ShowButtons(name);
    OnSelect();
}

void PlayerInfoMenu::OnSelect()
{
    if (const Ref<engine::Node> typed = PlayerName->GetNode()->FindChild("Text"))
        typed->GetComponent<engine::UiRect>()->Pivot = player_info_menu::TypedTextPivot;
}

void PlayerInfoMenu::OnOK()
{
    if (PlayerName->GetText().empty())
        return;
    AudioSystem::Instance()->Play("system_decide_01");
    StartTask(_OnPlayerNameChangeWait());
}

engine::Task PlayerInfoMenu::_OnPlayerNameChangeWait()
{
    // Copied before the first wait, so the comparison and the request use the same name even if
    // the input changes meanwhile. An unchanged name skips the network and goes straight back to
    // the top page.
    const std::string typed = PlayerName->GetText();
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    if (typed != users->GetUserData()->player->name)
    {
        const Ref<ConnectionWaiting> waiting = CommonHudManager::Instance()->ConnectionWaiting();
        waiting->RequestStart();
        const Ref<NewAuthSystem> auth = NewAuthSystem::Instance();
        auth->RequestRename(typed);
        co_await engine::While([auth] { return auth->IsRenameBusy(); });
        // The refresh must follow the finished rename; started earlier, it could bring back the
        // old name.
        users->RequestUpdatePlayerRealTimeInfo();
        co_await engine::While([users] { return users->IsUpdating(); });
        if (player_name)
            player_name->SetText(users->GetUserData()->player->name);
        waiting->RequestEnd();
    }
    _RequestStartAndEnd(CanvasType::TOP, CanvasType::PLAYER_NAME);
}
