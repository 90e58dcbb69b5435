/*
 * Exercises the sound tool from its plain data store up to its loaded scene. The store is tried
 * alone; the fixture then mounts the packed content, instantiates the scene and waits until the
 * tool has switched its main root on. From there tests call the root's handlers or press keys
 * through the engine's input, run frames so that the tool reacts, and read back the button lists,
 * labels, tints and what the audio system is playing. The button lists pair a guid with a button,
 * so place, key and stored identity can be checked against one another.
 */
#include "core/audio/AudioSystem.h"
#include "debug/audio_editor/AudioEditorPlayerButton.h"
#include "debug/audio_editor/AudioEditorRoot.h"
#include "debug/audio_editor/AudioEditorSequence.h"
#include "debug/audio_editor/AudioEditorStorage.h"
#include "debug/audio_editor/AudioEditorStorageButton.h"
#include "engine/assets/PackedContent.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"
#include "support/engine/EngineTest.h"
#include "userdata/persist/SaveFile.h"

namespace audio_editor_test
{
using engine::Key;
using support::RunFrames;

// Storing under a name that exists replaces both of its lists: "b" ends with bank4 and sequence3,
// and bank1 is gone. Sorting is case-sensitive, so "B" comes before "a".
TEST(AudioEditorStorage, KeepsOneSetANameSortedByNameAndRemovesEveryCopy)
{
    AudioEditorStorage storage;
    storage.SetData("b", {"bank1"}, {});
    storage.SetData("B", {}, {"sequence1"});
    storage.SetData("a", {"bank2", "bank3"}, {"sequence2"});
    storage.SetData("b", {"bank4"}, {"sequence3"});
    EXPECT_EQ(storage.GetDataNames(), (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(storage.GetBankGuids("b"), std::vector<std::string>{"bank4"});
    EXPECT_EQ(storage.GetSequenceGuids("b"), std::vector<std::string>{"sequence3"});
    EXPECT_EQ(storage.GetBankGuids("a"), (std::vector<std::string>{"bank2", "bank3"}));
    // An unknown name gives an empty list, not an error.
    EXPECT_TRUE(storage.GetBankGuids("c").empty());

    // SetData would replace the entry, so the second "a" is pushed into the vector directly.
    // RemoveData has to erase each match and not stop at the first, and a name that is not there
    // leaves the rest as it was.
    storage._Datas.push_back({"a", {}, {}});
    storage.RemoveData("a");
    storage.RemoveData("missing");
    EXPECT_EQ(storage.GetDataNames(), (std::vector<std::string>{"B", "b"}));
}

/// The tool as the scenes panel opens it, its banks and sequences loaded.
class AudioEditorTest : public support::GameTest
{
protected:
    // The main root is off right after instantiation and comes on some frames later. Tests read
    // the sequences and press keys at once, so they must not begin before that.
    void SetUp() override
    {
        support::GameTest::SetUp();
        engine::MountPackedContent(engine::PackedContentFolder(), {.Public = false});
        const Ref<engine::Node> scene =
            engine::Instantiate(engine::Assets::Load<engine::Template>("scenes/audioeditor"));
        Root = scene->GetComponentInChildren<AudioEditorRoot>(true);
        ASSERT_TRUE(Root);
        EXPECT_FALSE(Root->MainRoot->IsActiveSelf());
        ASSERT_TRUE(Await([this] { return Root->MainRoot->IsActiveSelf(); }));
    }

    // Press and release each get a frame of their own; without the frame between them both would
    // fall into the same update. A stroke therefore moves the game on by two frames.
    static void Stroke(Key key)
    {
        engine::Input::PressKey(key);
        RunFrames(1);
        engine::Input::ReleaseKey(key);
        RunFrames(1);
    }

    // The handlers take no argument and read the name from the field, so the text has to be set
    // first.
    void Add(const std::string& name, bool isBank)
    {
        Root->SelectedName->SetText(name);
        isBank ? Root->OnMainAddBank() : Root->OnMainAddSequence();
    }

    // Gives each entry as name and key, such as "se_swing_m@2", so that one comparison checks the
    // order and the shortcuts together. The guid is left out.
    std::vector<std::string> Names(const AudioEditorRoot::ButtonList& list) const
    {
        std::vector<std::string> names;
        for (const auto& [guid, button] : list)
            names.push_back(button->ButtonText->GetText() + "@" + button->ShortcutText->GetText());
        return names;
    }

    static bool IsLit(const Ref<AudioEditorPlayerButton>& button)
    {
        return button->ButtonImage->Color == AudioEditorPlayerButton::HighlightTint;
    }

    Ref<AudioEditorRoot> Root;
};

// A shortcut belongs to a place in the list and not to a bank: whatever stands second answers to
// 2.
TEST_F(AudioEditorTest, ButtonsTakeTheKeysOfTheirPlacesAsTheyAreAddedMovedAndRemoved)
{
    // Five calls leave three buttons. The repeated se_swing_m is not added again, and the unknown
    // name comes last so that its message is the one still showing.
    for (const char* bank : {"se_swing_s", "se_swing_m", "se_swing_l", "se_swing_m", "no_such_bank"})
        Add(bank, true);
    EXPECT_EQ(Names(Root->_BankButtons), (std::vector<std::string>{"se_swing_s@1", "se_swing_m@2", "se_swing_l@3"}));
    EXPECT_EQ(Root->MessageText->GetText(), "No sound bank is named \"no_such_bank\".");
    // A bank's name is not accepted as a sequence's.
    Add("se_swing_s", false);
    EXPECT_TRUE(Root->_SequenceButtons.empty());

    // The first cannot go up, the last cannot go down and an unknown guid moves nothing, so order
    // and keys stay as they were.
    Root->_BankButtons.front().second->OnOrderUp();
    Root->_BankButtons.back().second->OnOrderDown();
    Root->_OnBankOrder("not/in/the/list.asset", 1);
    EXPECT_EQ(Names(Root->_BankButtons), (std::vector<std::string>{"se_swing_s@1", "se_swing_m@2", "se_swing_l@3"}));
    Root->_BankButtons.front().second->OnOrderDown();
    EXPECT_EQ(Names(Root->_BankButtons), (std::vector<std::string>{"se_swing_m@1", "se_swing_s@2", "se_swing_l@3"}));
    // The nodes under the list root must be reordered along with the vector, or the rows on screen
    // would disagree with the keys.
    EXPECT_EQ(Root->BankListRoot->Children().at(1), Root->_BankButtons[1].second->GetNode());

    // Removing the first closes the gap: se_swing_l goes from key 3 to key 2. The stroke then
    // proves that the key itself follows, not just its label.
    Root->_BankButtons.front().second->OnRemove();
    RunFrames(2);
    EXPECT_EQ(Names(Root->_BankButtons), (std::vector<std::string>{"se_swing_s@1", "se_swing_l@2"}));
    Stroke(Key::Alpha2);
    EXPECT_TRUE(AudioSystem::Instance()->IsPlaying("se_swing_l"));
    EXPECT_FALSE(AudioSystem::Instance()->IsPlaying("se_swing_s"));

    // A full list takes no more.
    Root->OnMainClearBank();
    EXPECT_TRUE(Root->_BankButtons.empty());
    // There are 21 names for 20 places, so hit_water_03 is turned away. Index 10, the eleventh
    // place, is where the keypad begins, and index 19 ends it with Keypad 0.
    for (const char* bank : {"se_swing_s",  "se_swing_m",   "se_swing_l",   "se_guard",       "se_smash",
                             "se_break",    "se_explosion", "se_land",      "se_down",        "se_bounce",
                             "se_jump",     "se_warp",      "se_shot",      "se_bubble",      "se_arrow",
                             "se_roar",     "se_dash",      "hit_water_01", "hit_magical_01", "attack_hit_critical",
                             "hit_water_03"})
        Add(bank, true);
    ASSERT_EQ(Root->_BankButtons.size(), 20u);
    EXPECT_EQ(Root->_BankButtons[10].second->ShortcutText->GetText(), "Keypad 1");
    EXPECT_EQ(Root->_BankButtons[19].second->ShortcutText->GetText(), "Keypad 0");
}

TEST_F(AudioEditorTest, ASequencePlaysEachBankAtItsTimeAndStaysLitWhileItIsHeard)
{
    ASSERT_FALSE(Root->_Sequences->Sequences.empty());
    // The first sequence whose banks start at least half a second apart.
    Shared<AudioEditorSequence> sequence;
    // Cue frames count sixtieths of a second, so 30 is half a second. The first and last bank must
    // differ because playing is asked by bank name; with one name at both ends, the last would
    // seem to play from the start.
    for (const Shared<AudioEditorSequence>& candidate : Root->_Sequences->Sequences)
        if (candidate->Cues.back().Frame - candidate->Cues.front().Frame >= 30 &&
            candidate->Cues.front().BankName != candidate->Cues.back().BankName)
        {
            sequence = candidate;
            break;
        }
    ASSERT_TRUE(sequence);
    Add(sequence->Name, false);
    ASSERT_EQ(Root->_SequenceButtons.size(), 1u);
    const Ref<AudioEditorPlayerButton> button = Root->_SequenceButtons.front().second;
    EXPECT_EQ(button->ShortcutText->GetText(), "Q");
    ASSERT_EQ(button->_Banks.size(), sequence->Cues.size());
    // Frames are turned into seconds when the button is made: a cue 30 frames in waits 0.5
    // seconds.
    EXPECT_FLOAT_EQ(button->_Banks.back().first, static_cast<float>(sequence->Cues.back().Frame) / 60.0f);

    const Ref<AudioSystem> audio = AudioSystem::Instance();
    const std::string& last = sequence->Cues.back().BankName;
    // The key stays down until the button has gone dark, so holding it has to count as a single
    // press.
    engine::Input::PressKey(Key::Q);
    RunFrames(1);
    EXPECT_TRUE(IsLit(button));
    EXPECT_TRUE(audio->IsPlaying(sequence->Cues.front().BankName));
    EXPECT_FALSE(audio->IsPlaying(last));
    const float pressed = engine::Time::Now();
    ASSERT_TRUE(Await([&] { return audio->IsPlaying(last); }));
    // The last bank may not be heard before its time. The added millisecond allows for rounding in
    // the float clock.
    EXPECT_GE(engine::Time::Now() - pressed + 1e-3f, button->_Banks.back().first);
    EXPECT_TRUE(IsLit(button));
    // The light goes out after the last sound has ended, not when the last cue is started, so by
    // then that bank must be silent.
    ASSERT_TRUE(Await([&] { return !IsLit(button); }));
    EXPECT_FALSE(audio->IsPlaying(last));

    // Space stops what a press started, and the button goes dark with it.
    engine::Input::ReleaseKey(Key::Q);
    Stroke(Key::Q);
    EXPECT_TRUE(IsLit(button));
    Stroke(Key::Space);
    RunFrames(1);
    EXPECT_FALSE(audio->IsPlaying(sequence->Cues.front().BankName));

    // Keys typed into a field are the field's.
    Root->SelectedName->BeginEditing();
    RunFrames(1);
    Stroke(Key::Q);
    EXPECT_FALSE(audio->IsPlaying(sequence->Cues.front().BankName));
    Root->SelectedName->EndEditing();
}

TEST_F(AudioEditorTest, ASetIsStoredByNameListedWithTheCurrentOneLitAndLoadedBackInOrder)
{
    Add("se_swing_l", true);
    Add("se_swing_s", true);
    Add(Root->_Sequences->Sequences.front()->Name, false);
    // These are copies, because clearing the banks empties the live list while their guids are
    // still needed for comparison further down.
    const AudioEditorRoot::ButtonList banks = Root->_BankButtons;
    const AudioEditorRoot::ButtonList sequences = Root->_SequenceButtons;

    Stroke(Key::F1);
    ASSERT_TRUE(Root->StorageRoot->IsActiveSelf());
    Root->StorageDataName->SetText("");
    Root->OnStorageSave();
    // The panel closes on this save even though the store holds no set afterwards.
    EXPECT_FALSE(Root->StorageRoot->IsActiveSelf());
    EXPECT_TRUE(Root->_Storage->GetDataNames().empty());

    // "mix" is saved with both banks, "empty" after the banks were cleared. The one saved last
    // becomes the current set.
    Root->OnMainStorage();
    Root->StorageDataName->SetText("mix");
    Root->OnStorageSave();
    Root->OnMainClearBank();
    Root->OnMainStorage();
    Root->StorageDataName->SetText("empty");
    Root->OnStorageSave();
    Stroke(Key::F1);
    RunFrames(1);
    // Rows stand in name order, so "empty" is first, and it is lit as the current set while "mix"
    // is plain.
    const auto rows = Root->StorageListRoot->GetComponentsInChildren<AudioEditorStorageButton>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->_SaveDataName, "empty");
    EXPECT_EQ(rows[0]->ButtonImage->Color, AudioEditorPlayerButton::HighlightTint);
    EXPECT_EQ(rows[1]->ButtonImage->Color, AudioEditorPlayerButton::PlainTint);

    // The banks were cleared before this, so the two buttons that appear are rebuilt from the
    // stored guids, in the order they were added.
    rows[1]->OnLoad();
    EXPECT_FALSE(Root->StorageRoot->IsActiveSelf());
    EXPECT_EQ(Root->_CurrentDataName, "mix");
    EXPECT_EQ(Names(Root->_BankButtons), (std::vector<std::string>{"se_swing_l@1", "se_swing_s@2"}));
    ASSERT_EQ(Root->_SequenceButtons.size(), 1u);
    EXPECT_EQ(Root->_SequenceButtons[0].first, sequences[0].first);

    // The sets outlive the scene, and the program.
    SaveFileBase::ForgetAll();
    // This storage was never given a set, so the names and guids it reports after loading come
    // from what the earlier saves wrote.
    AudioEditorStorage later;
    ASSERT_TRUE(later.IsDataExist());
    later.Load();
    EXPECT_EQ(later.GetDataNames(), (std::vector<std::string>{"empty", "mix"}));
    EXPECT_EQ(later.GetBankGuids("mix"), (std::vector<std::string>{banks[0].first, banks[1].first}));

    Root->OnMainStorage();
    // Unlike saving and loading, removing a set leaves the panel open, and an unknown name is
    // ignored.
    Root->OnStorageRemove("empty");
    Root->OnStorageRemove("missing");
    EXPECT_TRUE(Root->StorageRoot->IsActiveSelf());
    EXPECT_EQ(Root->_Storage->GetDataNames(), std::vector<std::string>{"mix"});
}
} // namespace audio_editor_test
