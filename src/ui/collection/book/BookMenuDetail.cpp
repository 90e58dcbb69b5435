/*
 * Turns a tap on a list row into an open detail page: check the mode, copy master data into the
 * widgets, then request which canvases start and end. The tapped character and monster rows are
 * remembered, so that the picture/model switch and the voice buttons can find their book id again.
 * A character's picture is only requested when the page is filled; the per-frame handler puts it
 * on screen once the icon holder reports it loaded. Opening a model page sets a starting angle,
 * and the sliders then move the camera values relative to it.
 */
#include "core/audio/AudioSystem.h"
#include "engine/math/Random.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/records/RecordLists.h"
#include "ui/character/cards/CardLookups.h"
#include "ui/collection/book/BookMenu.h"
#include "ui/collection/book/CharacterBookStatus.h"
#include "ui/collection/book/EquipmentBookStatus.h"
#include "ui/collection/book/MonsterBookStatus.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/home/dock/HomeDockManager.h"

// The book's detail pages: the character's picture or model, the weapon, the accessory, the monster, and the
// sliders, frames and voices of those pages.
namespace book_menu_detail
{

using CanvasType = BookMenu::CanvasType;

// Rest position of the turn sliders: the offset from here is what turns the model, so a slider at
// 0.5 adds nothing.
constexpr float SliderMiddle = 0.5f;
constexpr float FullTurn = 360.0f;
// Picture scales are stored in percent, so 120 becomes a node scale of 1.2.
constexpr float PercentScale = 100.0f;
constexpr float VoiceFadeOut = 0.1f;

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

void PlayCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
}

// Starting angle of a model page: a camera_angle of 45 gives 22.5, the float divisor keeping the
// fraction. An entry without a book row starts at 0.
float HalfAngleOf(MATERIAL_TYPE type, int bookId)
{
    const auto book = MasterDataSystem::Instance()->GetBookDataByBookId(type, bookId);
    return book ? book->camera_angle / 2.0f : 0.0f;
}

} // namespace book_menu_detail

void BookMenu::_ShowSwitch(bool is2D)
{
    parts::SetColor(Active2DText, is2D ? _ActiveColor : _InActiveColor);
    parts::SetColor(Active3DText, is2D ? _InActiveColor : _ActiveColor);
}

// Entry from the character list. The row is stored because the overload without a parameter, the
// model page and the voice button all read it later.
void BookMenu::OnTopCharacterDetail2D(Ref<CharacterBookStatus> CharacterButton)
{
    if (Mode() != ModeType::CHARACTER || !IsStart)
        return;
    _HomeDock->HideFooterMenu();
    _ShowSwitch(true);
    book_menu_detail::PlayDecide();
    _CurrentCharacterButton = CharacterButton;
    _SetCharacterDetail2D(*CharacterButton);
    // Turning and zooming belong to the model page, so both sliders are hidden here and shown
    // again by OnTopCharacterDetail.
    ScrollbarRotateYCharacter->GetNode()->SetActive(false);
    ScrollbarZCharacter->GetNode()->SetActive(false);
    // 1.0 is the top of the scroll range; a text scrolled down for the previous character would
    // otherwise open part-way.
    if (_CharacterProfileTextScrollRect)
        _CharacterProfileTextScrollRect->SetVerticalNormalizedPosition(1.0f);
    // The shared CHARACTER_DETAIL canvas is started together with the picture's own one, and the
    // overload below refuses to run unless it is open.
    _RequestStartAndEnd({CanvasType::CHARACTER_DETAIL, CanvasType::CHARACTER_DETAIL_2D}, CanvasType::CHARACTER);
}

// Switches back from the model to the picture. It works from the remembered row, so it does
// nothing before a character has been opened from the list.
void BookMenu::OnTopCharacterDetail2D()
{
    if (!_IsOpen(CanvasType::CHARACTER_DETAIL) || !_CurrentCharacterButton)
        return;
    _ShowSwitch(true);
    book_menu_detail::PlayDecide();
    _SetCharacterDetail2D(*_CurrentCharacterButton);
    ScrollbarRotateYCharacter->GetNode()->SetActive(false);
    ScrollbarZCharacter->GetNode()->SetActive(false);
    _RequestStartAndEnd({CanvasType::CHARACTER_DETAIL, CanvasType::CHARACTER_DETAIL_2D}, CanvasType::CHARACTER);
}

// Fills the picture page from one of two sets of values, the brave-awakening image or the profile
// image, chosen by the row's flag. Id, offset and scale must come from the same set, as the
// offsets are tuned per image. A book id without a character leaves the page as it was.
void BookMenu::_SetCharacterDetail2D(const CharacterBookStatus& row)
{
    const auto character = MasterDataSystem::Instance()->GetCharacterByBookId(row.BookId);
    if (!character)
        return;
    const bool isBrave = row.IsBraveAwakening;
    // Despite its name this holds an icon id, which is the model id only for ordinary rows.
    // OnFrame asks the icon holder for the same id, so it has to match the one loaded below.
    _CurrentModelID = isBrave ? character->brave_image_id() : character->model_id;
    const int x = isBrave ? character->brave_image_x() : character->profile_x();
    const int y = isBrave ? character->brave_image_y() : character->profile_y();
    const float scale =
        (isBrave ? character->brave_image_scale() : character->profile_scale()) / book_menu_detail::PercentScale;
    IconHolderSystem::Instance()->CharacterPlXL->LoadIcon(_CurrentModelID);
    _SetCharacterDetail(character->book_id, character->id);
    // Placed by its anchor, as a moved node would only be noticed once the layout had placed it.
    CharacterIconLL->GetRect()->AnchoredPosition = {static_cast<float>(x), static_cast<float>(y)};
    CharacterIconLL->GetNode()->SetLocalScale({scale, scale, 1.0f});
}

// Writes the texts and icons that the picture and the model page share. BookId is set before the
// lookup, and callers read it afterwards to find the camera angle.
void BookMenu::_SetCharacterDetail(int book_id, int character_id)
{
    BookId = book_id;
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto character = master->CharacterData().GetData(character_id);
    if (!character)
        return;
    const auto book = master->GetBookDataByBookId(MATERIAL_TYPE::CHARACTER, BookId);
    // The voice actor comes from the book row and the rest from the character row; without a book
    // row the label is just the prefix.
    parts::SetText(CharacterCV, "CV: " + (book ? book->cv_name : std::string()));
    parts::SetText(CharacterDetail, character->detail());
    parts::SetText(CharacterTitle, character->sub_name);
    parts::SetText(CharacterName, character->name());
    parts::SetSprite(CharacterWeaponType,
                     [&] { return IconHolderSystem::Instance()->WeaponType->GetIcon(character->job_type_id()); });
    // Race ids are lowered by one to give an index: race 1 asks for entry 0.
    parts::ShowOnly(CharacterLimit, character->race_id() - 1);
    parts::SetText(CharacterGender, GenderTypeHelper::GetString(character->gender()));
}

// Switches from the picture to the model, so it requires the picture canvas to be open and a
// remembered row.
void BookMenu::OnTopCharacterDetail()
{
    using namespace book_menu_detail;
    if (!_IsOpen(CanvasType::CHARACTER_DETAIL_2D) || !_CurrentCharacterButton)
        return;
    _ResetStatus();
    _ShowSwitch(false);
    PlayDecide();
    const auto character = MasterDataSystem::Instance()->GetCharacterByBookId(_CurrentCharacterButton->BookId);
    if (!character)
        return;
    _SetCharacterDetail(character->book_id, character->id);
    // Comes after _SetCharacterDetail, which sets the BookId used here, and after _ResetStatus, so
    // the slider reset cannot overwrite the new angle. Both fields get the same value because the
    // slider stands in the middle, where its offset is zero.
    _ModelAngle = _CameraRotateY = HalfAngleOf(MATERIAL_TYPE::CHARACTER, BookId);
    ScrollbarRotateYCharacter->GetNode()->SetActive(true);
    ScrollbarZCharacter->GetNode()->SetActive(true);
    // The background is ended too while the model is shown; OnCharacterDetailBack starts it again
    // with the list.
    _RequestStartAndEnd(CanvasType::CHARACTER_DETAIL,
                        {CanvasType::CHARACTER, CanvasType::BG, CanvasType::CHARACTER_DETAIL_2D});
}

void BookMenu::OnTopEquipmentDetail(Ref<EquipmentBookStatus> EquipmentButton)
{
    using namespace book_menu_detail;
    if (Mode() != ModeType::EQUIPMENT || !IsStart)
        return;
    PlayDecide();
    _HomeDock->HideFooterMenu();
    _ResetStatus();
    _UpdateEquipmentDetail(EquipmentButton->BookId);
    _ModelAngle = _CameraRotateY = HalfAngleOf(MATERIAL_TYPE::EQUIPMENT, EquipmentButton->BookId);
    const auto equipment = MasterDataSystem::Instance()->GetEquipmentByBookId(EquipmentButton->BookId);
    const bool isWeapon = equipment && equipment->EquipmentType() == EQUIPMENT_TYPE::WEAPON;
    // Weapons have their own canvas and other equipment uses the accessory one. An id without an
    // equipment row counts as not being a weapon.
    _RequestStartAndEnd(isWeapon ? CanvasType::EQUIPMENT_DETAIL : CanvasType::ACCESSORY_DETAIL,
                        {CanvasType::EQUIPMENT, CanvasType::BG});
}

// Fills the weapon page or the accessory page, whichever matches the equipment type, and leaves
// the other page's widgets untouched.
void BookMenu::_UpdateEquipmentDetail(int book_id)
{
    BookId = book_id;
    const auto equipment = MasterDataSystem::Instance()->GetEquipmentByBookId(book_id);
    if (!equipment)
        return;
    if (equipment->EquipmentType() == EQUIPMENT_TYPE::WEAPON)
    {
        parts::SetText(EquipmentDetail, equipment->detail);
        parts::SetText(EquipmentName, equipment->name);
        parts::SetSprite(EquipmentWeaponType,
                         [&] { return IconHolderSystem::Instance()->WeaponType->GetIcon(equipment->job_type_id); });
        return;
    }
    parts::SetText(AccessoryDetail, equipment->detail);
    parts::SetText(AccessoryName, equipment->name);
    // The book lists are indexed by the numeric value of MATERIAL_TYPE, and at() throws if that
    // slot does not exist. The picture is set only for an id in the equipment list.
    if (records::Contains(_BookLists.at(static_cast<size_t>(MATERIAL_TYPE::EQUIPMENT)), book_id))
        Accessory->Set(book_id);
}

void BookMenu::OnTopMonsterDetail(Ref<MonsterBookStatus> MonsterButton)
{
    using namespace book_menu_detail;
    if (Mode() != ModeType::MONSTAER || !IsStart)
        return;
    PlayDecide();
    _HomeDock->HideFooterMenu();
    _ResetStatus();
    _UpdateMonsterDetail(MonsterButton->BookId);
    // Kept for OnMonsterVoiceActivate, which has no row passed to it.
    _CurrentMonsterButton = MonsterButton;
    // Relies on _UpdateMonsterDetail having stored the new BookId, which it does even when no
    // enemy is found.
    _ModelAngle = _CameraRotateY = HalfAngleOf(MATERIAL_TYPE::MONSTER, BookId);
    _RequestStartAndEnd(CanvasType::MONSTAER_DETAIL, {CanvasType::MONSTAER, CanvasType::BG});
}

void BookMenu::_UpdateMonsterDetail(int book_id)
{
    BookId = book_id;
    const auto enemy = MasterDataSystem::Instance()->GetEnemyInfoByBookId(book_id);
    if (!enemy)
        return;
    parts::SetText(MonsterDetail, enemy->description);
    parts::SetText(MonsterName, enemy->name);
    // Race ids are shifted to an index but element ids are used as they are: race 3 asks for entry
    // 2, element 3 for entry 3.
    parts::ShowOnly(MonsterRace, enemy->race_id - 1);
    parts::ShowOnly(MonsterElement, enemy->element_id);
}

// Leaves either the picture or the model page: both canvases are ended, so the handler needn't
// know which is open. Clearing _IsHide brings the frames back for the next page.
void BookMenu::OnCharacterDetailBack()
{
    book_menu_detail::PlayCancel();
    _IsHide = false;
    _HomeDock->UnhideFooterMenu();
    _ClearDownloadData();
    _RequestStartAndEnd({CanvasType::CHARACTER, CanvasType::BG},
                        {CanvasType::TOP, CanvasType::CHARACTER_DETAIL, CanvasType::CHARACTER_DETAIL_2D});
}

void BookMenu::OnEquipmentDetailBack()
{
    book_menu_detail::PlayCancel();
    _IsHide = false;
    _HomeDock->UnhideFooterMenu();
    // Ends the weapon and the accessory canvas alike, since either may be the open one.
    _RequestStartAndEnd({CanvasType::EQUIPMENT, CanvasType::BG},
                        {CanvasType::TOP, CanvasType::EQUIPMENT_DETAIL, CanvasType::ACCESSORY_DETAIL});
}

void BookMenu::OnMonsterDetailBack()
{
    book_menu_detail::PlayCancel();
    _IsHide = false;
    _HomeDock->UnhideFooterMenu();
    _RequestStartAndEnd({CanvasType::MONSTAER, CanvasType::BG}, {CanvasType::MONSTAER_DETAIL, CanvasType::TOP});
}

// Hides the image before its icon is unloaded, so it isn't drawn while its source goes away.
// OnFrame shows it again after the next load.
void BookMenu::_ClearDownloadData()
{
    CharacterIconLL->GetNode()->SetActive(false);
    IconHolderSystem::Instance()->CharacterPlXL->UnloadIcon();
}

// Returns the sliders of all three pages to their start, whichever page is opening: turn to the
// middle, zoom to 0. Callers set the angles after this call.
void BookMenu::_ResetStatus()
{
    using namespace book_menu_detail;
    for (const Ref<engine::Slider>& turn :
         {ScrollbarRotateYCharacter, ScrollbarRotateYEquipment, ScrollbarRotateYEnemy})
        turn->SetValue(SliderMiddle);
    for (const Ref<engine::Slider>& zoom : {ScrollbarZCharacter, ScrollbarZEquipment, ScrollbarZEnemy})
        zoom->SetValue(0.0f);
    _CameraY = 0.0f;
    _ResetFlag = true;
}

// Maps the slider to a turn around the starting angle, half a turn each way for values from 0 to
// 1. With a starting angle of 45, a slider at 0.75 gives 45 + 0.25 * 360 = 135.
void BookMenu::OnValueChangedRotateY(float scroll_bar)
{
    _CameraRotateY = _ModelAngle + (scroll_bar - book_menu_detail::SliderMiddle) * book_menu_detail::FullTurn;
}

// The sign is flipped: a slider at 1 gives -1, and the reset position gives 0.
void BookMenu::OnValueChangedZ(float scroll_bar)
{
    _CameraZ = -scroll_bar;
}

void BookMenu::OnCharacterVoiceActivate()
{
    if (_CurrentCharacterButton)
        _PlayVoice(static_cast<int>(MATERIAL_TYPE::CHARACTER), _CurrentCharacterButton->BookId, false);
}

void BookMenu::OnMonsterVoiceActivate()
{
    if (_CurrentMonsterButton)
        _PlayVoice(static_cast<int>(MATERIAL_TYPE::MONSTER), _CurrentMonsterButton->BookId, true);
}

// Plays one of the entry's voices at random, so repeated taps can give the same one twice.
void BookMenu::_PlayVoice(int bookType, int bookId, bool stopsEnemyVoices)
{
    const auto voices =
        MasterDataSystem::Instance()->GetBookVoiceDataByBookId(static_cast<MATERIAL_TYPE>(bookType), bookId);
    // Returns before anything is stopped, so an entry without voices leaves the current sound
    // playing.
    if (voices.empty())
        return;
    const Ref<AudioSystem> audio = AudioSystem::Instance();
    audio->StopCategory(AudioCategoryType::PlVoice, book_menu_detail::VoiceFadeOut);
    // Player voices are stopped in both cases, enemy voices only for monsters, so that a repeated
    // tap does not layer monster voices.
    if (stopsEnemyVoices)
        audio->StopCategory(AudioCategoryType::EmVoice, book_menu_detail::VoiceFadeOut);
    audio->Play(voices.at(engine::Random::Range(0, static_cast<int>(voices.size())))->voice);
}

void BookMenu::OnFrame()
{
    if (IsBusy() && Mode() == ModeType::CHARACTER_DETAIL_2D)
    {
        const Ref<IconHolderCharacterPlXL> icons = IconHolderSystem::Instance()->CharacterPlXL;
        // The id is empty until a picture has been chosen, and loading takes time, so the check is
        // repeated per frame.
        if (!_CurrentModelID.empty() && icons->IsIconLoaded(_CurrentModelID))
        {
            CharacterIconLL->Sprite = icons->GetIcon(_CurrentModelID);
            CharacterIconLL->GetNode()->SetActive(true);
            // Must follow the sprite assignment, because the native size is taken from the sprite.
            CharacterIconLL->SetNativeSize();
        }
    }
    // The visibility of all three pages follows _IsHide on each frame, so handlers only set the
    // flag. The hide and unhide buttons are opposites, leaving one of each pair active.
    for (const Ref<engine::Node>& frame : {CharacterFrame, EquipmentFrame, EnemyFrame})
        frame->SetActive(!_IsHide);
    for (const Ref<engine::Node>& hide : {CharacterHideButton, EquipmentHideButton, EnemyHideButton})
        hide->SetActive(!_IsHide);
    for (const Ref<engine::Node>& show : {CharacterUnHideButton, EquipmentUnHideButton, EnemyUnHideButton})
        show->SetActive(_IsHide);
}
