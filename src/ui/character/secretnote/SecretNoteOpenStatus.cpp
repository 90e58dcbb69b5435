/*
 * Runs the learn-or-raise window for one page of a secret note, from filling it in to the server
 * round trip and the show that follows. The setup call must come first: it stores the ids and both
 * callbacks, which the open and close handlers use later. Pressing open starts a task that sends
 * the request, fetches the page list again and judges success from that list alone. Only then is
 * the cost taken off the local stock and the effects played, after which the owner is told through
 * the open callback and then the close callback. An input mask is held throughout, and every way
 * out of the task takes it down again.
 */
#include "ui/character/secretnote/SecretNoteOpenStatus.h"

#include "app/overlay/AllButtonMasking.h"
#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/AbilityStatus.h"
#include "ui/character/cards/SkillStatus.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/shop/exchange/RequiredMaterialItemStatus.h"
#include "userdata/UserDataUser.h"

REFLECT(SecretNoteOpenStatus::OpenTextImage, void, FIELDS(SkillNew, SkillPowerUp, AbilityNew, AbilityPowerUp));
REFLECT(SecretNoteOpenStatus::OpenParticleEffect, void, FIELDS(Skill, Ability));
// MaterialScrollrect is the one field listed as optional, which is why the setup tests it while
// the buttons and texts are used unchecked.
REFLECT(SecretNoteOpenStatus, engine::Component,
        FIELDS(SecretNoteMaterialBase, MaterialRoot, SkillStatus, AbilityStatus, OpenButton, GrayOpenButton, HeaderText,
               OpenSkillAbilityText, OpenButtonText, GrayOpenButtonText, OpenSecretNoteAnimator, OpenTextImageGroup,
               OpenParticleEffectGroup, OpenTargetTextImage, OpenTargetTextHilightImage, SkillFaceOpenParticleEffect,
               AbilityFaceOpenParticleEffect),
        OPTIONAL_FIELDS(MaterialScrollrect), METHODS(OnOpen, OnClose));

namespace secret_note_open_status
{
constexpr engine::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float FaceEffectSeconds = 1.0f;
constexpr float OpenEffectSeconds = 2.0f;

// The row is dereferenced without a test, so the id has to name an existing lot.
const MasterDataCharacterSecretNoteLotRow& Lot(int lotId)
{
    return *MasterDataSystem::Instance()->CharacterSecretNoteLotData().GetData(lotId);
}

// Asked for again at each use instead of being held across a wait, so code that resumes after a
// request reads what the system hands out then.
Shared<UserDataUser> Live()
{
    return UserDataSystem::Instance()->GetUserData();
}
} // namespace secret_note_open_status

bool SecretNoteOpenStatus::CanOpen(int lot_id)
{
    // The first row that is short decides.
    for (const auto& material : MasterDataSystem::Instance()->GetCharacterSecretNoteMaterialList(lot_id))
    {
        // Holding exactly the cost is enough: with 5 needed, 5 owned passes and 4 fails. A page
        // without material rows can always be opened.
        if (RequiredMaterialItemStatus::OwnedCount(*material) < material->count)
            return false;
    }
    return true;
}

// Refills the whole window, so one instance can serve page after page. A row that has a magic is
// shown as a magic without its ability being looked at, and the later show makes the same choice
// in the same order.
void SecretNoteOpenStatus::SetSecretNoteOpenStatus(int character_id, int lot_id, bool is_unopen,
                                                   std::function<void(int)> on_open, std::function<void()> on_close)
{
    using namespace secret_note_open_status;
    _CharacterId = character_id;
    _LotId = lot_id;
    _IsUnopen = is_unopen;
    // Forgets how the previous request ended; otherwise an old failure would still be reported for
    // the new page.
    _IsListUnread = false;
    _OnOpen = std::move(on_open);
    _OnClose = std::move(on_close);

    const auto& lot = Lot(lot_id);
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    if (lot.HasMagic())
    {
        SkillStatus->GetNode()->SetActive(true);
        SkillStatus->SetSkill(master.ActiveSkillData().GetData(lot.active_skill_id));
        // The face stays grey until the server has taken the learn or raise; _OnOpenSequence turns
        // it white between its two effects.
        SkillStatus->SetFaceColor(Grey);
        AbilityStatus->GetNode()->SetActive(false);
    }
    else if (lot.HasAbility())
    {
        SkillStatus->GetNode()->SetActive(false);
        AbilityStatus->GetNode()->SetActive(true);
        AbilityStatus->SetAbility(master.AbilityData().GetData(lot.ability_id));
        AbilityStatus->SetFaceColor(Grey);
    }
    _UpdateMaterialList();
    _UpdateOpenButton(CanOpen(lot_id));
    HeaderText->SetText(is_unopen ? "能力習得" : "能力強化");
    OpenSkillAbilityText->SetText(is_unopen ? "習得できるマジックやアビリティ" : "強化後のマジックやアビリティ");
    OpenButtonText->SetText(is_unopen ? "習得する" : "強化する");
    GrayOpenButtonText->SetText(is_unopen ? "習得する" : "強化する");
    if (MaterialScrollrect)
        MaterialScrollrect->SetHorizontalNormalizedPosition(0.0f);
}

void SecretNoteOpenStatus::_UpdateMaterialList()
{
    // Walks a copy of the child list, because destroying a child may change the list being
    // iterated.
    for (const Ref<engine::Node>& child : std::vector(MaterialRoot->Children()))
        child->Destroy();
    for (const auto& material : MasterDataSystem::Instance()->GetCharacterSecretNoteMaterialList(_LotId))
    {
        const Ref<RequiredMaterialItemStatus> row = engine::Instantiate(SecretNoteMaterialBase, MaterialRoot);
        // Switched on explicitly, so the row shows even if the base it is copied from is kept
        // inactive.
        row->GetNode()->SetActive(true);
        row->SetSecretNoteRequireMaterial(material);
    }
}

void SecretNoteOpenStatus::_UpdateOpenButton(bool can_open)
{
    OpenButton->SetActive(can_open);
    GrayOpenButton->SetActive(!can_open);
}

void SecretNoteOpenStatus::OnOpen()
{
    AudioSystem::Instance()->Play("system_decide_01");
    StartTask(_OnOpenSequence(), "_OnOpenSequence");
}

void SecretNoteOpenStatus::OnClose()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    if (_OnClose)
        _OnClose();
}

// Sends the request, waits, fetches the list, waits again, and then either leaves early or pays
// and plays the show. The steps depend on this order, since the check needs the new list and the
// payment needs the check.
engine::Task SecretNoteOpenStatus::_OnOpenSequence()
{
    using namespace secret_note_open_status;
    const Ref<AllButtonMasking> mask = CommonHudManager::Instance()->AllButtonMasking();
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // Raised before the first wait, so the button cannot be pressed a second time while a request
    // or the show is running.
    mask->RequestStart();
    spinner->RequestStart();
    const Shared<UserDataCharacter> character = Live()->GetCharacter(_CharacterId);
    // Copied by value, so the position and level compared after the waits are the very ones that
    // were sent.
    const MasterDataCharacterSecretNoteLotRow lot = Lot(_LotId);
    users->RequestCharacterSecretNoteOpen(character->id, lot.position, lot.level);
    co_await engine::While([users] { return users->IsUpdating(); });
    // Requested only after the first request has ended, so the list reflects its outcome. The
    // success flag is read after the second wait, when the answer is in.
    const auto listed = users->RequestUpdateCharacterSecretNoteList(character->id);
    co_await engine::While([users] { return users->IsUpdating(); });
    spinner->RequestEnd();
    // Without the list the pages held are those from before the learn: the menu tells the player and goes back.
    if (!listed->IsSuccess)
    {
        mask->RequestEnd();
        // Set before the callback runs, so that an owner asking IsListUnread from inside it gets
        // the right answer. The callback is called directly instead of through OnClose, which
        // would add the cancel sound.
        _IsListUnread = true;
        if (_OnClose)
            _OnClose();
        co_return;
    }

    // Only what the server took is paid for here and shown off.
    const UserDataSecretNote* page = Live()->GetSecretNote(character->id, lot.position);
    // The page must stand at exactly the level asked for. After a request for level 3, a page
    // still at 2 or no page at all counts as refused, and nothing is deducted.
    if (!page || page->level != lot.level)
    {
        mask->RequestEnd();
        CommonHudManager::Instance()->Dialog()->RequestStart(
            _IsUnopen ? "習得できませんでした。" : "強化できませんでした。", "OK", "", false, nullptr, nullptr,
            _IsUnopen ? "能力習得" : "能力強化");
        co_return;
    }
    for (const auto& material : MasterDataSystem::Instance()->GetCharacterSecretNoteMaterialList(_LotId))
    {
        const MATERIAL_TYPE type = material->MaterialType();
        // Lowers the local copy of the stock by adding the negated count, so a cost of 5 adds -5.
        // Gold has its own counter, and kinds other than these three are left alone.
        if (type == MATERIAL_TYPE::ITEM || type == MATERIAL_TYPE::ORB)
            Live()->AddItemCount(material->material_type, material->material_id, -material->count);
        else if (type == MATERIAL_TYPE::GOLD)
            Live()->AddGold(-material->count);
    }
    // Rebuilt after the deduction, so the rows show what is left.
    _UpdateMaterialList();
    // Greyed whatever the stock, since this page has just been taken, even if the player could pay
    // the cost twice.
    _UpdateOpenButton(false);
    co_await _OpenSecretNoteFaceAnimationSequence(lot.HasMagic(), lot.HasAbility());
    if (lot.HasMagic())
        SkillStatus->SetFaceColor(engine::Color::White);
    else if (lot.HasAbility())
        AbilityStatus->SetFaceColor(engine::Color::White);
    // With the 1 second of the face effect before it, this keeps the mask up for at least 3
    // seconds of show.
    co_await _OpenSecretNoteOpenAnimationSequence(lot.HasMagic(), lot.HasAbility(), _IsUnopen);
    mask->RequestEnd();
    // The owner hears of the new page before the window closes, as OnClose runs the close callback
    // last.
    if (_OnOpen)
        _OnOpen(_LotId);
    OnClose();
}

engine::Task SecretNoteOpenStatus::_OpenSecretNoteFaceAnimationSequence(bool has_magic, bool has_ability)
{
    AudioSystem::Instance()->Play("system_board_open");
    const Ref<engine::Node> effect =
        has_magic ? SkillFaceOpenParticleEffect : (has_ability ? AbilityFaceOpenParticleEffect : nullptr);
    // A page with neither a magic nor an ability has no face effect, so only the sound plays and
    // there is no wait.
    if (!effect)
        co_return;
    effect->SetActive(true);
    co_await engine::Seconds(secret_note_open_status::FaceEffectSeconds);
    effect->SetActive(false);
}

engine::Task SecretNoteOpenStatus::_OpenSecretNoteOpenAnimationSequence(bool has_magic, bool has_ability,
                                                                        bool is_unopen)
{
    AudioSystem::Instance()->Play("system_boardsub_open");
    const auto form = MasterDataSystem::Instance()->CharacterData().GetData(_CharacterId);
    // A missing character row costs only the voice; the show goes on.
    if (form)
        AudioSystem::Instance()->Play(form->voice_growth_id);
    if (has_magic)
    {
        OpenParticleEffectGroup.Skill->SetActive(true);
        _SetTextImage(is_unopen ? OpenTextImageGroup.SkillNew : OpenTextImageGroup.SkillPowerUp);
    }
    else if (has_ability)
    {
        OpenParticleEffectGroup.Ability->SetActive(true);
        _SetTextImage(is_unopen ? OpenTextImageGroup.AbilityNew : OpenTextImageGroup.AbilityPowerUp);
    }
    // Fired after the caption has been set, so the animation does not start with the picture of an
    // earlier show.
    OpenSecretNoteAnimator->SetTrigger("StartSkillAnimation");
    co_await engine::Seconds(secret_note_open_status::OpenEffectSeconds);
    // Both effects are switched off, whichever was lit, so none is left running for the next show.
    OpenParticleEffectGroup.Skill->SetActive(false);
    OpenParticleEffectGroup.Ability->SetActive(false);
}

// The caption and its highlight take the same picture, so the two always match in shape.
void SecretNoteOpenStatus::_SetTextImage(const Shared<engine::Sprite>& text_image)
{
    OpenTargetTextImage->Sprite = text_image;
    OpenTargetTextHilightImage->Sprite = text_image;
}
