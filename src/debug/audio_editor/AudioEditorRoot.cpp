/*
 * Runs the audio editor: a list of bank buttons, a list of sequence buttons, and a storage panel
 * that saves and reloads both under a name. _Initialize loads the sounds and then opens the main
 * view; after that the add, order and load handlers change a list and hand out its shortcut keys
 * again. A removed button only destroys its node, and OnFrame drops its entry afterwards. The
 * storage is given GUIDs and no sounds, so loading looks each one up again and adds it through the
 * same checks as a typed name.
 */
#include "debug/audio_editor/AudioEditorRoot.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "debug/DebugMenu.h"
#include "debug/audio_editor/AudioEditorPlayerButton.h"
#include "debug/audio_editor/AudioEditorSequence.h"
#include "debug/audio_editor/AudioEditorStorage.h"
#include "debug/audio_editor/AudioEditorStorageButton.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

REFLECT(AudioEditorRoot, engine::Component,
        FIELDS(MainRoot, PlayerButtonBase, BankListRoot, SequenceListRoot, StorageRoot, StorageButtonBase,
               StorageDataName, StorageListRoot, SelectedName, MessageText),
        METHODS(OnMainStop, OnMainStorage, OnMainClearBank, OnMainClearSequence, OnMainAddBank, OnMainAddSequence,
                OnMainCheckSequence, OnStorageCancel, OnStorageSave));

namespace audio_editor_root
{
using engine::Key;

/// Where the back key leaves the tool for.
constexpr const char* HomeScene = "home";

/// Drops the entries whose buttons were removed, from the last to the first; true if there were any.
bool DropRemoved(AudioEditorRoot::ButtonList& list)
{
    bool isChanged = false;
    // Runs backwards, so an erase shifts only entries already looked at. The test comes before the
    // decrement, so an empty list is never indexed.
    for (size_t index = list.size(); index-- > 0;)
    {
        if (!list[index].second)
        {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
            isChanged = true;
        }
    }
    return isChanged;
}

std::vector<std::string> GuidsOf(const AudioEditorRoot::ButtonList& list)
{
    // Keeps the order of the list, which is also the order of the shortcut keys.
    std::vector<std::string> guids;
    for (const auto& entry : list)
        guids.push_back(entry.first);
    return guids;
}

/// An asset is known by its path; one made by code by its name.
std::string GuidOf(const engine::Asset& asset)
{
    return asset.AssetPath().empty() ? asset.Name : asset.AssetPath();
}

/// The bank name that a bank's GUID stands for: the last step of its path, without the extension.
std::string BankNameOf(const std::string& guid)
{
    // "sounds/ui/click.asset" gives "click"; a GUID that is a plain name without a dot gives
    // itself.
    return std::filesystem::path(guid).stem().string();
}
} // namespace audio_editor_root

AudioEditorRoot::AudioEditorRoot()
{
    using engine::Key;
    // The place in the table is the place in the list: the first button gets Alpha1, the tenth
    // Alpha0, the eleventh Keypad1.
    _BankShortcutKeys = {Key::Alpha1,  Key::Alpha2,  Key::Alpha3,  Key::Alpha4,  Key::Alpha5,
                         Key::Alpha6,  Key::Alpha7,  Key::Alpha8,  Key::Alpha9,  Key::Alpha0,
                         Key::Keypad1, Key::Keypad2, Key::Keypad3, Key::Keypad4, Key::Keypad5,
                         Key::Keypad6, Key::Keypad7, Key::Keypad8, Key::Keypad9, Key::Keypad0};
    _SequenceShortcutKeys = {Key::Q, Key::W, Key::E, Key::R, Key::T, Key::Y, Key::U, Key::I, Key::O, Key::P,
                             Key::A, Key::S, Key::D, Key::F, Key::G, Key::H, Key::J, Key::K, Key::L, Key::Colon};
}

void AudioEditorRoot::OnCreated()
{
    // The main view stays hidden until _Initialize has the banks and sequences that its add
    // buttons look up.
    MainRoot->SetActive(false);
    StorageRoot->SetActive(false);
    // F1 is the storage panel's here, not the overlay's; the back key leaves.
    if (const Ref<DebugMenu> menu = DebugMenu::Instance())
        menu->SetCantInActive(true);
}

void AudioEditorRoot::OnDestroyed()
{
    // Takes back what OnCreated set, so the overlay can be closed and opened again outside this
    // tool.
    if (const Ref<DebugMenu> menu = DebugMenu::Instance())
        menu->SetCantInActive(false);
    // Matches the LoadASync in _Initialize.
    AssetBundleSystem::Instance()->Unload(AudioEditorSequenceSet::Path);
}

void AudioEditorRoot::OnFirstFrame()
{
    StartTask(_Initialize());
}

// Starts both loads, then yields until neither system is loading. OnFrame keeps running meanwhile,
// which is why it tests _Storage before it uses it.
engine::Task AudioEditorRoot::_Initialize()
{
    const Ref<AudioSystem> audio = AudioSystem::Instance();
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    audio->LoadAndRegister(AudioSystem::BankSetPath, AudioSystem::SingleListPath);
    bundles->LoadASync(AudioEditorSequenceSet::Path);
    co_await engine::While([audio, bundles] { return audio->IsLoading() || bundles->IsLoading(); });

    _Sequences = bundles->GetAsset<AudioEditorSequenceSet>(AudioEditorSequenceSet::Path);
    // An empty set stands in when none was loaded, so lookups by name find nothing and
    // _RefillLists can use _Sequences without a test.
    if (!_Sequences)
        _Sequences = New<AudioEditorSequenceSet>();
    _Storage = New<AudioEditorStorage>();
    if (_Storage->IsDataExist())
        _Storage->Load();
    audio->StopAll();
    // Clearing also destroys any nodes that already stood under the list roots.
    OnMainClearBank();
    OnMainClearSequence();
    _CurrentDataName.reset();
    MainRoot->SetActive(true);
}

void AudioEditorRoot::OnFrame()
{
    // Space and the back key are left to a text field that is taking input; F1 works even then.
    const bool isTyping = engine::Input::IsTextInputActive();
    if (engine::Input::IsKeyDown(engine::Key::Space) && !isTyping)
        OnMainStop();
    if (engine::Input::IsKeyDown(engine::Key::F1) && _Storage)
        StorageRoot->IsActiveSelf() ? OnStorageCancel() : OnMainStorage();
    // When entries were dropped, the rest move up and take new keys: with buttons on 1, 2 and 3,
    // removing the first puts the second on 1 and the third on 2.
    if (audio_editor_root::DropRemoved(_BankButtons))
        _SetBankShortcutKeys();
    if (audio_editor_root::DropRemoved(_SequenceButtons))
        _SetSequenceShortcutKeys();
    if (engine::Input::IsBackKeyUp() && !isTyping)
        engine::Scenes::Load(audio_editor_root::HomeScene);
}

void AudioEditorRoot::OnMainStop()
{
    AudioSystem::Instance()->StopAll();
}

void AudioEditorRoot::OnMainStorage()
{
    if (!_Storage)
        return;
    // Rebuilt at each opening, so the rows and the name field show the present data.
    _SetupStorage();
    StorageRoot->SetActive(true);
}

void AudioEditorRoot::OnStorageCancel()
{
    StorageRoot->SetActive(false);
}

void AudioEditorRoot::_SetMessage(const std::string& text)
{
    MessageText->SetText(text);
}

// The lists ----------------------------------------------------------------------------------------------------------

void AudioEditorRoot::_ClearList(ButtonList& list, const Ref<engine::Node>& parent)
{
    // StopAll takes no list, so clearing one list also stops sounds that were started from the
    // other.
    AudioSystem::Instance()->StopAll();
    for (const Ref<engine::Node>& child : parent->Children())
        child->Destroy();
    // Emptied together with the nodes, so the next OnFrame finds no dead entries here.
    list.clear();
}

void AudioEditorRoot::OnMainClearBank()
{
    _ClearList(_BankButtons, BankListRoot);
}

void AudioEditorRoot::OnMainClearSequence()
{
    _ClearList(_SequenceButtons, SequenceListRoot);
}

void AudioEditorRoot::_SetupMain(const std::string& name)
{
    AudioSystem::Instance()->StopAll();
    OnMainClearBank();
    OnMainClearSequence();
    // The two clears leave _CurrentDataName alone, so lists emptied by hand can still be saved
    // under the same name; loading replaces it here.
    _CurrentDataName = name;
}

void AudioEditorRoot::_SetBankShortcutKeys()
{
    // Keys and sibling order both follow the list, so this has to run after each add, drop or
    // swap. Buttons beyond the end of the key table keep what they had.
    for (size_t index = 0; index < _BankButtons.size() && index < _BankShortcutKeys.size(); ++index)
    {
        const Ref<AudioEditorPlayerButton>& button = _BankButtons[index].second;
        button->SetShortcut(_BankShortcutKeys[index]);
        button->GetNode()->SetSiblingIndex(static_cast<int>(index));
    }
}

void AudioEditorRoot::_SetSequenceShortcutKeys()
{
    for (size_t index = 0; index < _SequenceButtons.size() && index < _SequenceShortcutKeys.size(); ++index)
    {
        const Ref<AudioEditorPlayerButton>& button = _SequenceButtons[index].second;
        button->SetShortcut(_SequenceShortcutKeys[index]);
        button->GetNode()->SetSiblingIndex(static_cast<int>(index));
    }
}

void AudioEditorRoot::_OrderList(ButtonList& list, const std::string& guid, int step)
{
    // _AddButton refuses a GUID that is already listed, so the first match is the only one.
    const auto found = std::ranges::find(list, guid, &ButtonList::value_type::first);
    if (found == list.end())
        return;
    // The sum is signed, so a step off either end can be seen: in a list of three, entry 0 with
    // step -1 gives -1 and entry 2 with step 1 gives 3, and both leave the order alone. Entry 2
    // with step -1 trades places with entry 1.
    const auto target = (found - list.begin()) + step;
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(list.size()))
        return;
    std::swap(*found, list[static_cast<size_t>(target)]);
}

void AudioEditorRoot::_OnBankOrder(const std::string& guid, int step)
{
    _OrderList(_BankButtons, guid, step);
    _SetBankShortcutKeys();
}

void AudioEditorRoot::_OnSequenceOrder(const std::string& guid, int step)
{
    _OrderList(_SequenceButtons, guid, step);
    _SetSequenceShortcutKeys();
}

// Adding -------------------------------------------------------------------------------------------------------------

Ref<AudioEditorPlayerButton> AudioEditorRoot::_AddButton(ButtonList& list, const Ref<engine::Node>& parent,
                                                         const std::string& name, const Shared<engine::Asset>& asset)
{
    // Both callers have checked the asset, so it must not be null here. A full list or a duplicate
    // is refused before any node is made, with a message and a null result.
    const std::string guid = audio_editor_root::GuidOf(*asset);
    if (static_cast<int>(list.size()) >= _MaxButtonCount)
    {
        _SetMessage(fmt::format("A list holds at most {} buttons.", _MaxButtonCount));
        return nullptr;
    }
    if (std::ranges::count(list, guid, &ButtonList::value_type::first) > 0)
    {
        _SetMessage(name + " is in the list already.");
        return nullptr;
    }
    const Ref<AudioEditorPlayerButton> button = engine::Instantiate(PlayerButtonBase, parent);
    button->GetNode()->SetActive(true);
    // The address tells which list this is. The callback keeps just this flag and a Ref to the
    // root, which it tests, so a call after the root is destroyed does nothing.
    const bool isBank = &list == &_BankButtons;
    button->SetButton(name, guid, [self = Ref<AudioEditorRoot>(this), isBank](const std::string& key, int step) {
        if (!self)
            return;
        isBank ? self->_OnBankOrder(key, step) : self->_OnSequenceOrder(key, step);
    });
    button->_Path = guid;
    // Selecting writes the button's name into the field that the add and check handlers read; the
    // path handed in is not used.
    button->_OnSelect = [self = Ref<AudioEditorRoot>(this), name](const std::string&) {
        if (self)
            self->SelectedName->SetText(name);
    };
    // Listed before the caller hands out keys, so the new button gets one too.
    list.emplace_back(guid, button);
    return button;
}

Shared<engine::Asset> AudioEditorRoot::_FindBank(const std::string& name)
{
    const Shared<SorvaneLibrary::AudioBankBase> bank = AudioSystem::Instance()->Manager->TryFindBank(name);
    // The miss is reported here, so OnMainAddBank has nothing left to do when it gets null.
    if (!bank)
        _SetMessage("No sound bank is named \"" + name + "\".");
    return bank;
}

bool AudioEditorRoot::_AddBank(const Shared<engine::Asset>& asset)
{
    const Shared<SorvaneLibrary::AudioBankBase> bank = asset.As<SorvaneLibrary::AudioBankBase>();
    if (!bank)
    {
        // A null asset and one of another type both end here; without an asset the text begins
        // with "That".
        _SetMessage((asset ? asset->Name : std::string("That")) + " is no sound bank.");
        return false;
    }
    const Ref<AudioEditorPlayerButton> button = _AddButton(_BankButtons, BankListRoot, bank->Name, asset);
    if (!button)
        return false;
    // A bank is a schedule with a single entry at frame 0.
    button->AddBank(0, bank->Name);
    // Has to come before the message, which reads the new button's key. Only as many buttons as
    // the table has keys receive one, so _MaxButtonCount must not exceed the table's size.
    _SetBankShortcutKeys();
    _SetMessage(fmt::format("{} plays on {}.", bank->Name, engine::KeyName(*button->_ShortcutKey)));
    return true;
}

bool AudioEditorRoot::_CheckSequence(const Shared<engine::Asset>& asset)
{
    const Shared<AudioEditorSequence> sequence = asset.As<AudioEditorSequence>();
    if (!sequence)
    {
        _SetMessage((asset ? asset->Name : std::string("That")) + " is no sequence.");
        return false;
    }
    if (sequence->Cues.empty())
    {
        _SetMessage(sequence->Name + " plays nothing.");
        return false;
    }
    const Ref<SorvaneLibrary::AudioManager> manager = AudioSystem::Instance()->Manager;
    // All cues are looked up before anything is reported, so the message names every missing bank;
    // one that two cues use is named twice.
    std::string missing;
    int last = 0;
    for (const AudioEditorSequence::Cue& cue : sequence->Cues)
    {
        // Takes the highest frame wherever it stands, so the cues need no order.
        last = std::max(last, cue.Frame);
        if (!manager->TryFindBank(cue.BankName))
            missing += (missing.empty() ? "" : ", ") + cue.BankName;
    }
    if (!missing.empty())
    {
        _SetMessage(sequence->Name + " has no bank named " + missing + ".");
        return false;
    }
    // The time is the start of the last bank, not the end of its sound: a last cue at frame 90
    // reads 1.50 s.
    _SetMessage(fmt::format("{}: {} banks within {:.2f} s, all found.", sequence->Name, sequence->Cues.size(),
                            static_cast<float>(last) / AudioEditorPlayerButton::FramesPerSecond));
    return true;
}

bool AudioEditorRoot::_AddSequence(const Shared<engine::Asset>& asset)
{
    // Passing the check also proves the type, so the cast below cannot give null. The message it
    // leaves is replaced by the one at the end or by a refusal from _AddButton.
    if (!_CheckSequence(asset))
        return false;
    const Shared<AudioEditorSequence> sequence = asset.As<AudioEditorSequence>();
    const Ref<AudioEditorPlayerButton> button = _AddButton(_SequenceButtons, SequenceListRoot, sequence->Name, asset);
    if (!button)
        return false;
    for (const AudioEditorSequence::Cue& cue : sequence->Cues)
        button->AddBank(cue.Frame, cue.BankName);
    // As with banks, the message below needs the key that is given here.
    _SetSequenceShortcutKeys();
    _SetMessage(fmt::format("{} plays on {}.", sequence->Name, engine::KeyName(*button->_ShortcutKey)));
    return true;
}

void AudioEditorRoot::OnMainAddBank()
{
    const std::string& name = SelectedName->GetText();
    if (name.empty())
        _SetMessage("Type the name of a bank first.");
    else if (const Shared<engine::Asset> bank = _FindBank(name))
        _AddBank(bank);
}

void AudioEditorRoot::OnMainAddSequence()
{
    // Before _Initialize has set _Sequences, any name ends in the "No sequence" message.
    const std::string& name = SelectedName->GetText();
    if (name.empty())
        _SetMessage("Type the name of a sequence first.");
    else if (const Shared<AudioEditorSequence> sequence = _Sequences ? _Sequences->Find(name) : nullptr)
        _AddSequence(sequence);
    else
        _SetMessage("No sequence is named \"" + name + "\".");
}

void AudioEditorRoot::OnMainCheckSequence()
{
    // The lists stay as they are; the outcome is told by the message alone.
    const std::string& name = SelectedName->GetText();
    if (name.empty())
        _SetMessage("Type the name of a sequence first.");
    else if (const Shared<AudioEditorSequence> sequence = _Sequences ? _Sequences->Find(name) : nullptr)
        _CheckSequence(sequence);
    else
        _SetMessage("No sequence is named \"" + name + "\".");
}

// The storage --------------------------------------------------------------------------------------------------------

void AudioEditorRoot::_SetupStorage()
{
    // The field is empty until something was saved or loaded, and OnStorageSave stores nothing
    // under an empty name.
    StorageDataName->SetText(_CurrentDataName.value_or(""));
    for (const Ref<engine::Node>& child : StorageListRoot->Children())
        child->Destroy();
    const Ref<AudioEditorRoot> self(this);
    for (const std::string& name : _Storage->GetDataNames())
    {
        const Ref<AudioEditorStorageButton> row = engine::Instantiate(StorageButtonBase, StorageListRoot);
        row->GetNode()->SetActive(true);
        row->SetButton(
            name,
            [self](const std::string& loaded) {
                if (self)
                    self->OnStorageLoad(loaded);
            },
            [self](const std::string& removed) {
                if (self)
                    self->OnStorageRemove(removed);
            });
        // An empty optional equals no string, so no row is marked before the first save or load.
        row->SetCurrent(name == _CurrentDataName);
    }
}

void AudioEditorRoot::OnStorageSave()
{
    const std::string name = StorageDataName->GetText();
    if (!name.empty())
    {
        _Storage->SetData(name, audio_editor_root::GuidsOf(_BankButtons), audio_editor_root::GuidsOf(_SequenceButtons));
        _CurrentDataName = name;
        _Storage->Save();
    }
    // Closes in either case, so with an empty name a save ends like a cancel.
    StorageRoot->SetActive(false);
}

void AudioEditorRoot::OnStorageLoad(const std::string& name)
{
    // The old lists must be emptied first: their entries would count towards the limit, and sounds
    // found in both would be refused as duplicates.
    _SetupMain(name);
    _RefillLists(name);
    StorageRoot->SetActive(false);
}

void AudioEditorRoot::_RefillLists(const std::string& name)
{
    int lost = 0;
    const Ref<SorvaneLibrary::AudioManager> manager = AudioSystem::Instance()->Manager;
    for (const std::string& guid : _Storage->GetBankGuids(name))
    {
        // Banks are looked up by name and sequences by the whole saved GUID, so a bank whose
        // folder changed is still found while its file name matches.
        const Shared<SorvaneLibrary::AudioBankBase> bank = manager->TryFindBank(audio_editor_root::BankNameOf(guid));
        lost += bank && _AddBank(bank) ? 0 : 1;
    }
    for (const std::string& guid : _Storage->GetSequenceGuids(name))
    {
        const Shared<AudioEditorSequence> sequence = _Sequences->FindByPath(guid);
        // Not found and refused both count as lost: one unknown bank and one sequence that
        // _CheckSequence turns down make 2.
        lost += sequence && _AddSequence(sequence) ? 0 : 1;
    }
    // Set last, over the messages that the single adds left behind.
    _SetMessage(lost == 0 ? "Loaded " + name + "." : fmt::format("Loaded {}; {} of its sounds are gone.", name, lost));
}

void AudioEditorRoot::OnStorageRemove(const std::string& name)
{
    // The lists on screen and _CurrentDataName stay, so removing the data set in use does not
    // empty the editor, and its name is still offered for saving.
    _Storage->RemoveData(name);
    _Storage->Save();
    // Builds the rows anew from the names that are left; the panel stays open.
    _SetupStorage();
}
