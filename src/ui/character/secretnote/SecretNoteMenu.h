#pragma once

#include "masterdata/MasterRows.h"
#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class AbilityStatus;
class SecretNoteOpenStatus;
class SecretNotePositionStatus;
class SkillStatus;
struct MasterDataCharacterSecretNoteLotRow;
namespace engine
{
class ScrollView;
}

/// One character's secret notes: its pages, each learnt and raised for materials, and the one page in use, which the
/// player may change or take off. Every change goes to the server, and the list is built from what it answers.
class SecretNoteMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        LIST,
        DIALOG_BG,
        OPEN,
        INFO,
        OPEN_CHECK,
    };

    Ref<SecretNotePositionStatus> SecretNotePositionBase;
    Ref<SkillStatus> ActiveSkillBase;
    Ref<AbilityStatus> AbilityBase;
    Ref<engine::Node> ListSecretNotePositionRoot;
    Ref<engine::ScrollView> ListSecretNotePositionScrollRect;
    Ref<SkillStatus> ListSkillStatus;
    Ref<AbilityStatus> ListAbilityStatus;
    Ref<engine::Node> ListNoSecretNotePositionText;
    Ref<SecretNoteOpenStatus> OpenSecretNoteOpenFrame;
    Ref<engine::Node> RemoveEquipmentButton, RemoveEquipmentDisableButton;
    Ref<engine::Node> InfoContentRoot;
    Ref<engine::ScrollView> InfoScrollRect;
    Ref<engine::Node> CheckSkillListContentRoot;
    Ref<engine::ScrollView> CheckSkillListScrollRect;

    static constexpr int TutorialSecretNote = 26;

    SecretNoteMenu() : HudManagerBase(CanvasType::OPEN_CHECK) {}

    void RequestStart(int character_id, std::function<void()> on_close);
    void RequestEnd();

    void OnClose();
    void OnRemoveEquipment();
    void OnInfoClose();
    void OnCheckOpen();
    void OnCheckClose();

    const std::vector<Ref<SecretNotePositionStatus>>& Nodes() const { return _Nodes; }

private:
    REFLECTED;

    using Lots = MasterRows<MasterDataCharacterSecretNoteLotRow>;

    void _Initialize(int character_id, std::function<void()> on_close);
    engine::Task _SetUpSecretNoteSequence();
    void _UpdateSecretNotePositionList();
    void _ClearSecretNotePositionList();
    void _InitializeEquippedSecretNote(const Lots& lot_list);
    void _CreateSecretNotePositionNodes(const std::map<int, Lots>& lot_dictionary, const std::vector<int>& order);
    void _ListOnOpen(int lot_id, bool is_unopen);
    void _ListOnChangeEquipment(int lot_id);
    void _ListOnInfo(const std::vector<int>& detail_lot_id_list);
    void _OnCheckOpenCallBack(int lot_id, bool is_unopen);
    void _PrepareOpen(int lot_id, bool is_unopen);
    void _CheckSkillList(const std::vector<int>& skill_ids);
    void _UpdateInfoList(const std::vector<int>& detail_lot_id_list);
    engine::Task _OnChangeEquipmentSequence(int position);
    engine::Task _OnRemoveEquipmentSequence();
    engine::Task _OnCloseSequence();
    /// Tells the player that the notes could not be read, and closes as the back button does.
    void _LeaveOverUnreadList();
    void _OpenOnOpen(int lot_id);
    void _OpenOnClose();

    int _CharacterId = 0;
    bool _NeedUpdateUserData = false;
    std::function<void()> _OnClose;
    std::function<void()> _OnCheckOpen;
    std::vector<Ref<SecretNotePositionStatus>> _Nodes;
};
