#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <array>
#include <string>

class CharacterStatus;

/// Who the player is and what the player has done so far, the support character, and the change of the name.
class PlayerInfoMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        TOP,
        PLAYER_NAME,
    };

    /// Longer names are cut when the player ends typing.
    static constexpr size_t MaxNameLength = 10;

    Ref<engine::Text> continuous_login_count;
    Ref<engine::Text> max_damage_count;
    Ref<engine::Text> max_hit_count;
    Ref<engine::Text> quest_challenge_count;
    Ref<engine::Text> quest_clear_count;
    Ref<engine::Text> dungeon_clear_count;
    Ref<engine::Text> total_evolve_count;
    Ref<engine::Text> total_exp;
    Ref<engine::Text> total_gold;
    Ref<engine::Text> total_login_count;
    Ref<engine::Text> total_smash_count;
    Ref<engine::Text> player_name;
    Ref<engine::Text> short_id;
    Ref<engine::Image> hit_character_player_character;
    Ref<engine::Image> damage_character_player_character;
    Ref<engine::InputField> PlayerName;
    Ref<engine::Text> _PlayerName;
    Ref<CharacterStatus> HelperCharacterStatus;
    Ref<engine::Node> OKButton;
    Ref<engine::Node> GrayoutButton;

    PlayerInfoMenu() : HudManagerBase(CanvasType::PLAYER_NAME) {}

    void RequestStart();
    void RequestEnd() { _RequestEndAllCanvases(); }

    void OnTopBack();
    void OnPlayerName();
    void OnPlayerNameBack();
    void OnInputChange(const std::string& text);
    void OnInputEnd(const std::string& text);
    void OnSelect();
    void OnOK();

    /// The first characters of a name that fit the limit; a character is never split.
    static std::string CutName(const std::string& text);

protected:
    void OnFrame() override;

private:
    static constexpr size_t RecordCount = 11;

    void _SetParameter();
    void _ShowButtons(const std::string& text);
    engine::Task _OnPlayerNameChangeWait();

    /// The values last written to the record texts, in the order of their fields; -1 before the first fill.
    std::array<int64_t, RecordCount> _Records = [] {
        std::array<int64_t, RecordCount> records{};
        records.fill(-1);
        return records;
    }();
};
