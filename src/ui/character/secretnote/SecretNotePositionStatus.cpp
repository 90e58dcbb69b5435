/*
 * Fills one entry of the secret-note list and passes its button presses on to callbacks. Each fill
 * first resets the entry to a neutral state and then changes only what differs, so an entry can be
 * reused without traces of its former page. The press handlers hold no logic of their own: they
 * play a sound and hand over the ids stored by the last fill.
 */
#include "ui/character/secretnote/SecretNotePositionStatus.h"

#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/GrowthTables.h"

// Every widget is optional, so a layout may leave some out; this is why each use below tests for
// null or goes through Show and SetText.
REFLECT(SecretNotePositionStatus, engine::Component,
        OPTIONAL_FIELDS(Face, Name, LevelLabel, Level, OpenText, OpenButton, ChangeEquipmentButton,
                        GrayChangeEquipmentButton, EquippedImage),
        METHODS(OnOpen, OnChangeEquip, OnInfo));

namespace secret_note_position_status
{
constexpr engine::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};

void Show(const Ref<engine::Node>& node, bool isShown)
{
    if (node)
        node->SetActive(isShown);
}

void SetText(const Ref<engine::Text>& text, const std::string& value)
{
    if (text)
        text->SetText(value);
}
} // namespace secret_note_position_status

// Sets the defaults that the fill relies on: white face, blank texts, no level label, open button
// shown. Dropping the callbacks makes presses do nothing but sound.
void SecretNotePositionStatus::Clear()
{
    using namespace secret_note_position_status;
    if (Face)
    {
        Face->Sprite = nullptr;
        Face->Color = engine::Color::White;
    }
    SetText(Name, "");
    SetText(Level, "");
    SetText(OpenText, "");
    Show(LevelLabel, false);
    Show(OpenButton, true);
    Show(ChangeEquipmentButton, true);
    Show(GrayChangeEquipmentButton, false);
    Show(EquippedImage, false);
    _LotId = 0;
    _OpenLotId = 0;
    _IsUnOpen = false;
    _DetailLotIdList.clear();
    _OnOpen = nullptr;
    _OnChangeEquip = nullptr;
    _OnInfo = nullptr;
}

void SecretNotePositionStatus::SetSecretNotePositionStatus(int lot_id, int open_lot_id, Shared<engine::Sprite> icon,
                                                           const std::string& name, bool is_unopen, bool is_max_level,
                                                           bool is_equipped, std::vector<int> detail_lot_id_list,
                                                           OpenCallback on_open, ChangeEquipCallback on_change_equip,
                                                           InfoCallback on_info)
{
    using namespace secret_note_position_status;
    Clear();
    _LotId = lot_id;
    _OpenLotId = open_lot_id;
    _IsUnOpen = is_unopen;
    _DetailLotIdList = std::move(detail_lot_id_list);
    _OnOpen = std::move(on_open);
    _OnChangeEquip = std::move(on_change_equip);
    _OnInfo = std::move(on_info);

    if (Face)
    {
        Face->Sprite = std::move(icon);
        if (is_unopen)
            Face->Color = Grey;
    }
    SetText(Name, name);
    // The label appears only together with a level text, and an unlearnt page shows neither.
    if (!is_unopen && Level)
    {
        Show(LevelLabel, true);
        if (const auto lot = MasterDataSystem::Instance()->CharacterSecretNoteLotData().GetData(lot_id))
            Level->SetText(std::to_string(lot->level));
    }
    // At the highest level there is nothing left to raise, so the button goes and its text stays
    // blank from Clear.
    if (is_max_level)
        Show(OpenButton, false);
    else
        SetText(OpenText, is_unopen ? "習得" : "強化");
    // Exactly one of the two buttons shows. A learnt page not in use gets the live one; an
    // unlearnt page, or the one already in use, gets the grey one.
    const bool canUse = !is_unopen && !is_equipped;
    Show(ChangeEquipmentButton, canUse);
    Show(GrayChangeEquipmentButton, !canUse);
    if (is_equipped)
        Show(EquippedImage, true);
}

// Passes the lot to be opened, which is stored apart from the lot shown; OnChangeEquip passes the
// shown one.
void SecretNotePositionStatus::OnOpen()
{
    AudioSystem::Instance()->Play("system_decide_01");
    if (_OnOpen)
        _OnOpen(_OpenLotId, _IsUnOpen);
}

void SecretNotePositionStatus::OnChangeEquip()
{
    AudioSystem::Instance()->Play("system_decide_01");
    if (_OnChangeEquip)
        _OnChangeEquip(_LotId);
}

void SecretNotePositionStatus::OnInfo()
{
    AudioSystem::Instance()->Play("system_decide_01");
    if (_OnInfo)
        _OnInfo(_DetailLotIdList);
}
