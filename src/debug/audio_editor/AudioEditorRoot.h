#pragma once

#include "core/Core.h"
#include "engine/input/Input.h"

#include <optional>
#include <utility>

namespace engine
{
class InputField;
class Text;
} // namespace engine

class AudioEditorPlayerButton;
class AudioEditorSequenceSet;
class AudioEditorStorage;
class AudioEditorStorageButton;

/// The audio editor, a tool scene for listening to the game's sound banks at a desktop keyboard: a bank list and a
/// sequence list of buttons, each playing a timed list of banks on a click or on its shortcut key, the space bar
/// stopping every sound, and a storage panel of named sets of the two lists (F1).
class AudioEditorRoot : public engine::Component
{
public:
    using ButtonList = std::vector<std::pair<std::string, Ref<AudioEditorPlayerButton>>>;

    /// One list holds at most one button for each of its shortcut keys.
    static constexpr int _MaxButtonCount = 20;

    Ref<engine::Node> MainRoot;
    Ref<AudioEditorPlayerButton> PlayerButtonBase;
    Ref<engine::Node> BankListRoot;
    Ref<engine::Node> SequenceListRoot;
    Ref<engine::Node> StorageRoot;
    Ref<AudioEditorStorageButton> StorageButtonBase;
    Ref<engine::InputField> StorageDataName;
    Ref<engine::Node> StorageListRoot;
    /// The name of the bank or sequence that the add and check buttons take.
    Ref<engine::InputField> SelectedName;
    /// What the last add or check found.
    Ref<engine::Text> MessageText;

    /// Pairs of the sound asset's GUID and its button, in screen order.
    ButtonList _BankButtons;
    ButtonList _SequenceButtons;
    Shared<AudioEditorStorage> _Storage;
    std::optional<std::string> _CurrentDataName;
    std::vector<engine::Key> _BankShortcutKeys;
    std::vector<engine::Key> _SequenceShortcutKeys;
    /// The sequences that can be added.
    Shared<AudioEditorSequenceSet> _Sequences;

    AudioEditorRoot();

    void OnMainStop();
    void OnMainStorage();
    void OnMainClearBank();
    void OnMainClearSequence();
    void OnMainAddBank();
    void OnMainAddSequence();
    void OnMainCheckSequence();
    void OnStorageCancel();
    void OnStorageSave();
    void OnStorageLoad(const std::string& name);
    void OnStorageRemove(const std::string& name);

    void _OnBankOrder(const std::string& guid, int step);
    void _OnSequenceOrder(const std::string& guid, int step);
    void _SetBankShortcutKeys();
    void _SetSequenceShortcutKeys();
    void _SetupMain(const std::string& name);
    void _SetupStorage();
    /// Each adds a button for a bank or sequence asset, and says why when it cannot.
    bool _AddBank(const Shared<engine::Asset>& asset);
    bool _AddSequence(const Shared<engine::Asset>& asset);
    /// Whether every bank that the sequence plays exists; the message says which do not.
    bool _CheckSequence(const Shared<engine::Asset>& asset);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Task _Initialize();
    void _SetMessage(const std::string& text);
    /// Null, with a message, for a name that is no bank.
    Shared<engine::Asset> _FindBank(const std::string& name);
    Ref<AudioEditorPlayerButton> _AddButton(ButtonList& list, const Ref<engine::Node>& parent, const std::string& name,
                                            const Shared<engine::Asset>& asset);
    void _OrderList(ButtonList& list, const std::string& guid, int step);
    void _ClearList(ButtonList& list, const Ref<engine::Node>& parent);
    void _RefillLists(const std::string& name);
};
