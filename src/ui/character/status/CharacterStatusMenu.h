#pragma once

#include "ui/framework/menu/HudManagerBase.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataEquipment.h"

class AbilityStatus;
class CharacterStatus;
class EquipmentStatus;
class SkillStatus;
class UserDataArenaMatchingPlayer;
class UserDataFixedPartyList;
class UserDataSharedPlayer;

/// The character detail panel that every screen shares: the card, then the skills, abilities, secret note and
/// equipment, with a lock toggle on the equipment of the player's own characters where the opener allows it.
class CharacterStatusMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        STATUS,
    };

    Ref<::CharacterStatus> CharacterStatus;
    Ref<SkillStatus> SkillStatusBase;
    Ref<AbilityStatus> AbilityStatusBase;
    Ref<engine::Node> SkillAndAbilityBlankBase;
    Ref<engine::Node> SecretNoteBlankBase;
    std::vector<Ref<EquipmentStatus>> EquipmentStatusBases;
    Ref<engine::Node> SkillAbilityRoot;
    std::vector<Ref<engine::Node>> SkillAbilityTag;

    CharacterStatusMenu() : HudManagerBase(CanvasType::STATUS) {}

    /// One of the player's own characters, with its live equipment.
    void RequestStart(const Shared<UserDataCharacter>& character, bool can_lock_change);
    /// Another player's helper.
    void RequestStart(const Shared<UserDataSharedPlayer>& shared_player);
    void RequestStart(const Shared<UserDataSharedPlayer>& shared_player, const std::string& characterId);
    void RequestStart(const Shared<UserDataSharedPlayer>& shared_player, int index);
    void RequestStart(const Shared<UserDataArenaMatchingPlayer>& matching_player, const std::string& id);
    void RequestStart(const Shared<UserDataFixedPartyList>& fixedPartyList, const std::string& id);
    void RequestEnd();

    void OnBack();
    /// Toggles the lock of a piece through one bookmark edit.
    static void CallbackOnListEquipmentLock(const std::string& equipmentId);

private:
    void Open(const Shared<UserDataCharacter>& character, UserDataEquipments equipments, bool can_lock_change);
    void _UpdateStatus();
    void _OnListLock(const std::string& equipmentId);
    /// Copies a row's template to a place under the list, and keeps it to be removed at the next opening.
    Ref<engine::Node> AddRow(const Ref<engine::Node>& base, int siblingIndex);
    template <class Row>
    Ref<Row> AddRow(const Ref<Row>& base, int siblingIndex)
    {
        return AddRow(base->GetNode(), siblingIndex)->template GetComponent<Row>();
    }

    Shared<UserDataCharacter> _Character;
    UserDataEquipments _Equipments;
    std::vector<Ref<engine::Node>> _SkillAbilities;
    bool _CanLockChange = false;
};
