/*
 * Runs one gacha page from setup to tap. SetGachaNormal or SetGachaStep clears the page, picks the
 * rows for one and for eleven draws and lets _SetGacha fill buttons, tickets and title from them.
 * SetPromotion and SetImage come after that, because the clearing would undo them. From then on
 * OnFrame refreshes the balance and steps a cycle of fade-out, swap and wait through the promoted
 * characters, sharing two flags with the 3D view. The draw buttons send the id of the chosen row
 * to the callbacks given in SetCallback.
 */
#include "ui/gacha/GachaStatus.h"

#include "app/overlay/WebWindow.h"
#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/platform/TextFormat.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/ShopTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/AbilityStatus.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/cards/SkillStatus.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/icons/NamedIconHolders.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/gacha/GachaMenu.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataGachaShop.h"

REFLECT(GachaStatus, engine::Component,
        OPTIONAL_FIELDS(GachaImage, CatchImage, ProbabilityUpImage, PromotionRectAnimator, Face, Face3D, MovieButton,
                        CharacterStatus, SkillStatus, AbilityStatus, Gacha01, Gacha01Ticket, Gacha01Button,
                        Gacha01TicketButton, Gacha01Price, Gacha01SapphireRemainCountFrame, Gacha01SapphireRemainCount,
                        Gacha01TicketRemainCountFrame, Gacha01TicketRemainCount, Gacha01TicketButtonTicketImage,
                        Gacha11, Gacha11Ticket, Gacha11Button, Gacha11TicketButton, Gacha11Price,
                        Gacha11SapphireRemainCountFrame, Gacha11SapphireRemainCount, Gacha11TicketRemainCountFrame,
                        Gacha11TicketRemainCount, Gacha11TicketButtonTicketImage, GachaTicketOwn, GachaTicketOwnCount,
                        GachaTicketOwnLabel, GachaTicketOwnTicketImage, SapphireOwn, SapphireOwnCount,
                        SapphirePurchaseCount, SapphireFreeCount, BuySapphireButton, GachaTitle),
        FIELDS(PromotionSwapTimer, PromotionSwapInterval),
        METHODS(OnClickTitleButton, OnClickProbabilityViewButton, OnMovie, OnGacha01, OnGacha01Ticket, OnGacha11,
                OnGacha11Ticket));

namespace gacha_status
{
constexpr int SapphireRefreshFrames = 30;
// Master rows give scales in thousandths: 850 becomes 0.85.
constexpr float PermilleScale = 1000.0f;
constexpr float VoiceFadeOut = 0.3f;
constexpr const char* CatchPrefix = "spr_gacha_magic_catch_phrase";
// The portrait wait is started and stopped by this one name; with two different names StopTask
// would not find the task it has to end.
constexpr std::string_view FaceTask = "_AwaitFace";

template <class Widget>
void Show(const Ref<Widget>& widget, bool isShown)
{
    if (widget)
        widget->GetNode()->SetActive(isShown);
}

void Show(const Ref<engine::Node>& node, bool isShown)
{
    if (node)
        node->SetActive(isShown);
}

void Write(const Ref<engine::Text>& text, const std::string& words)
{
    if (text)
        text->SetText(words);
}

void Enable(const Ref<engine::Button>& button, bool isEnabled)
{
    if (button)
        button->Interactable = isEnabled;
}

void Picture(const Ref<engine::Image>& image, Shared<engine::Sprite> sprite)
{
    if (image)
        image->Sprite = std::move(sprite);
}

Shared<engine::Sprite> ItemIcon(int itemId)
{
    const auto item = MasterDataSystem::Instance()->ItemData().GetData(itemId, true);
    return item ? IconHolderSystem::Instance()->Item->GetIcon(item->item_type, item->icon_id) : nullptr;
}

/// The draw buttons of one count: the currency group or the ticket group, and what is left to draw.
struct DrawButtons
{
    Ref<engine::Node> Currency;
    Ref<engine::Node> Ticket;
    Ref<engine::Button> CurrencyButton;
    Ref<engine::Button> TicketButton;
    Ref<engine::Node> CurrencyFrame;
    Ref<engine::Text> CurrencyRemain;
    Ref<engine::Node> TicketFrame;
    Ref<engine::Text> TicketRemain;

    void Hide() const
    {
        Show(Currency, false);
        Show(Ticket, false);
    }

    /// An unlimited row leaves the ticket button of an 11-draw as it is, as the page always has.
    void Fill(const Shared<UserDataGacha>& progress, bool isTicket, bool touchesTicketWhenUnlimited) const
    {
        Show(Currency, !isTicket);
        Show(Ticket, isTicket);
        // No progress data is handled like an unlimited row: no remaining count is shown and the
        // currency button works.
        if (!progress || progress->IsNoLimit())
        {
            Show(CurrencyFrame, false);
            Enable(CurrencyButton, true);
            if (touchesTicketWhenUnlimited)
            {
                Show(TicketFrame, false);
                Enable(TicketButton, true);
            }
            return;
        }
        // With 3 left the text reads あと3回 and the buttons work; at 0 it says the limit is reached
        // and both are disabled, whichever group is on show.
        const bool isReached = progress->remain_count < 1;
        Enable(CurrencyButton, !isReached);
        Enable(TicketButton, !isReached);
        Show(TicketFrame, isTicket);
        Show(CurrencyFrame, !isTicket);
        const std::string remain =
            isReached ? std::string("上限に達しました") : engine::Format("あと{0}回", progress->remain_count);
        Write(isTicket ? TicketRemain : CurrencyRemain, remain);
    }
};
} // namespace gacha_status

using namespace gacha_status;

// ClearGacha leaves these callbacks in place, so they outlive a change of gacha on the page.
void GachaStatus::SetCallback(std::function<void(const std::string&)> onMovie, DrawCallback onGacha01,
                              DrawCallback onGacha01Ticket, DrawCallback onGacha11, DrawCallback onGacha11Ticket)
{
    _OnMovie = std::move(onMovie);
    _OnGacha01 = std::move(onGacha01);
    _OnGacha01Ticket = std::move(onGacha01Ticket);
    _OnGacha11 = std::move(onGacha11);
    _OnGacha11Ticket = std::move(onGacha11Ticket);
}

void GachaStatus::SetGachaNormal(int gachaIdentityId)
{
    ClearGacha();
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // One identity id can cover several rows. A row counts only if the player's data has it and it
    // has a normal entry; of two rows with the same times, the later one wins, price included.
    for (const auto& gacha : master->GetGachaV2GachaDataByIdentityId(gachaIdentityId))
    {
        const auto normal =
            UserDataSystem::Instance()->GetGacha(gacha->id) ? master->GetGachaV2GachaNormalData(gacha->id) : nullptr;
        if (!normal)
            continue;
        if (normal->times == 11)
        {
            _GachaData11 = gacha;
            Write(Gacha11Price, std::to_string(normal->coin_count));
        }
        else if (normal->times == 1)
        {
            _GachaData01 = gacha;
            Write(Gacha01Price, std::to_string(normal->coin_count));
        }
    }
    _SetGacha(gachaIdentityId);
}

// The player's data only decides here whether the step is offered; the remaining count is looked
// up again by row id when the buttons are filled.
void GachaStatus::SetGachaStep(int gachaIdentityId, const Shared<UserDataGacha>& gachaUserData,
                               const Shared<MasterDataGachaV2GachaRow>& gachaMasterData,
                               const Shared<MasterDataGachaV2GachaStepRow>& stepMasterData)
{
    ClearGacha();
    if (gachaUserData && stepMasterData)
    {
        if (stepMasterData->times == 11)
        {
            _GachaData11 = gachaMasterData;
            Write(Gacha11Price, std::to_string(stepMasterData->coin_count));
        }
        else if (stepMasterData->times == 1)
        {
            _GachaData01 = gachaMasterData;
            Write(Gacha01Price, std::to_string(stepMasterData->coin_count));
        }
        if (GachaImage)
        {
            GachaImage->Sprite = IconHolderSystem::Instance()->GachaStep->GetIcon(stepMasterData->step_image_id);
            GachaImage->SetNativeSize();
            Show(GachaImage, true);
        }
    }
    _SetGacha(gachaIdentityId);
}

void GachaStatus::_SetGacha(int gachaIdentityId)
{
    // With neither row there is nothing to draw, so the buttons, tickets and title stay as
    // ClearGacha left them.
    if (!_GachaData01 && !_GachaData11)
        return;
    _GachaInfoData = MasterDataSystem::Instance()->GetGachaV2GachaInfoByIdentityId(gachaIdentityId);
    Picture(Face, nullptr);
    if (Face3D)
    {
        Face3D->Texture = nullptr;
        Show(Face3D, false);
        // Fetched anew for each page, since ClearGacha drops it; _CallNextPromotion scales the 3D
        // picture only while it is set.
        _Face3DRectTransform = Face3D->GetComponent<engine::UiRect>();
    }
    Show(MovieButton, false);
    if (CharacterStatus)
        CharacterStatus->ClearCharacter();
    if (SkillStatus)
        SkillStatus->ClearSkill();
    if (AbilityStatus)
        AbilityStatus->ClearAbility();

    _SetSingleButtons();
    _SetElevenButtons();
    _SetTicketOwned();
    Show(SapphireOwn, true);
    Write(GachaTitle, _GachaInfoData ? _GachaInfoData->title : "");
    Show(BuySapphireButton, !(_GachaData01 && _GachaData01->is_ticket_only));
}

void GachaStatus::_SetSingleButtons()
{
    const DrawButtons buttons{Gacha01,
                              Gacha01Ticket,
                              Gacha01Button,
                              Gacha01TicketButton,
                              Gacha01SapphireRemainCountFrame,
                              Gacha01SapphireRemainCount,
                              Gacha01TicketRemainCountFrame,
                              Gacha01TicketRemainCount};
    if (!_GachaData01)
        return buttons.Hide();
    const int ticketId = _GachaData01->ticket_item_id;
    // One owned ticket is enough to turn the single draw over to tickets, even if the row also
    // takes currency. An id of 0 means the row has no ticket.
    const bool isOwned = ticketId != 0 && UserDataSystem::Instance()->GetUserData()->GetItemCount(ticketId) > 0;
    buttons.Fill(UserDataSystem::Instance()->GetGacha(_GachaData01->id), isOwned || _GachaData01->is_ticket_only, true);
}

void GachaStatus::_SetElevenButtons()
{
    const DrawButtons buttons{Gacha11,
                              Gacha11Ticket,
                              Gacha11Button,
                              Gacha11TicketButton,
                              Gacha11SapphireRemainCountFrame,
                              Gacha11SapphireRemainCount,
                              Gacha11TicketRemainCountFrame,
                              Gacha11TicketRemainCount};
    if (!_GachaData11)
        return buttons.Hide();
    // Owned tickets do not matter here: the eleven-draw changes to the ticket group only when its
    // row is marked as ticket only.
    buttons.Fill(UserDataSystem::Instance()->GetGacha(_GachaData11->id), _GachaData11->is_ticket_only, false);
}

void GachaStatus::_SetTicketOwned()
{
    // The single-draw row names the ticket for the whole page; the eleven-draw row stands in only
    // when there is none.
    const Shared<MasterDataGachaV2GachaRow>& row = _GachaData01 ? _GachaData01 : _GachaData11;
    const int ticketId = row ? row->ticket_item_id : 0;
    const auto item = ticketId != 0 ? MasterDataSystem::Instance()->ItemData().GetData(ticketId, true) : nullptr;
    Show(GachaTicketOwn, item != nullptr);
    Write(GachaTicketOwnCount,
          std::to_string(item ? UserDataSystem::Instance()->GetUserData()->GetItemCount(ticketId) : 0));
    Write(GachaTicketOwnLabel, item ? engine::Format("{0}所持数：", item->name) : std::string("所持数："));
    const Shared<engine::Sprite> icon = item ? ItemIcon(ticketId) : nullptr;
    for (const Ref<engine::Image>& image :
         {GachaTicketOwnTicketImage, Gacha01TicketButtonTicketImage, Gacha11TicketButtonTicketImage})
        Picture(image, icon);
}

// Must follow SetGachaNormal or SetGachaStep, whose clearing empties the list, puts the cursor at
// -1 and hides Face3D. Without an animator the list is dropped and nothing rotates, but the 3D
// texture is still shown.
void GachaStatus::SetPromotion(std::vector<Shared<MasterDataGachaV2GachaTopRow>> gachaTopDataList,
                               Shared<engine::RenderTexture> rt)
{
    if (PromotionRectAnimator)
    {
        _NeedPromotion = true;
        // After a clearing the rate is 0, so the first frame passes through the fade-out and goes
        // straight on to entry 0, unless IsPromoteClearing is still set.
        _PromotionState = PromotionState::ClearPromotion;
        _PromotionCharacterData = std::move(gachaTopDataList);
        Show(PromotionRectAnimator, true);
    }
    if (Face3D)
    {
        Face3D->Texture = std::move(rt);
        Show(Face3D, true);
    }
}

void GachaStatus::SetImage(Shared<engine::Sprite> sprite)
{
    if (!GachaImage)
        return;
    GachaImage->Sprite = std::move(sprite);
    GachaImage->SetNativeSize();
    Show(GachaImage, true);
}

void GachaStatus::ClearGacha()
{
    for (const Ref<engine::Node>& node :
         {MovieButton, Gacha01, Gacha01Ticket, Gacha11, Gacha11Ticket, GachaTicketOwn, SapphireOwn, BuySapphireButton,
          Gacha01SapphireRemainCountFrame, Gacha01TicketRemainCountFrame, Gacha11SapphireRemainCountFrame,
          Gacha11TicketRemainCountFrame, ProbabilityUpImage})
        Show(node, false);
    Show(PromotionRectAnimator, false);
    Show(GachaImage, false);
    if (Face)
    {
        // Read once, before any promotion has moved the face. Read again at a later clearing, it
        // would take in the offset of the last character, and the face would drift from page to
        // page.
        if (!_FaceRectTransform)
        {
            _FaceRectTransform = Face->GetComponent<engine::UiRect>();
            _FacePositionOffset = _FaceRectTransform->AnchoredPosition;
        }
        Face->Sprite = nullptr;
        // A portrait still being waited for belongs to the old page and would otherwise appear on
        // the new one.
        StopTask(FaceTask);
    }
    if (Face3D)
    {
        Face3D->Texture = nullptr;
        Show(Face3D, false);
    }
    _Face3DRectTransform = nullptr;
    if (CharacterStatus)
        CharacterStatus->ClearCharacter();
    if (SkillStatus)
        SkillStatus->ClearSkill();
    if (AbilityStatus)
        AbilityStatus->ClearAbility();
    Write(GachaTicketOwnCount, "0");
    Write(GachaTicketOwnLabel, "");
    Write(GachaTitle, "");
    for (const Ref<engine::Image>& image :
         {GachaTicketOwnTicketImage, Gacha01TicketButtonTicketImage, Gacha11TicketButtonTicketImage})
        Picture(image, nullptr);
    // The button setup takes these as the sign of what the gacha offers, so a row left from the
    // last gacha would keep its buttons and send its id.
    _GachaData01 = _GachaData11 = nullptr;
    _NeedPromotion = false;
    _PromotionState = PromotionState::None;
    _PromotionTimer = _PromotionRate = 0.0f;
    // Minus one means that no entry has been shown: the next step lands on 0, and OnMovie does
    // nothing until then.
    _PromotionCursor = -1;
    _PromotionCharacterData.clear();
    // Zero makes the next frame refresh the balance at once.
    _SapphireUpdateCount = 0;
}

// Valid only once an entry is on show. At -1 the cast gives the largest size_t, and at() throws
// std::out_of_range.
int GachaStatus::CurrentPromotionCharacterId() const
{
    return _PromotionCharacterData.at(static_cast<size_t>(_PromotionCursor))->character_id;
}

void GachaStatus::OnFrame()
{
    if (SapphireOwn)
        _UpdateSapphire();
    if (_NeedPromotion)
        _StepPromotion(engine::Time::Delta());
}

void GachaStatus::_UpdateSapphire()
{
    // After a refresh the counter goes from 30 down to 0 over thirty frames, and the thirty-first
    // refreshes again. It is reset before the user check, so missing data is tried again at the
    // same pace.
    if (--_SapphireUpdateCount >= 0)
        return;
    _SapphireUpdateCount = SapphireRefreshFrames;
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    if (!user)
        return;
    // Grouped by thousands, as the header writes the same balance.
    Write(SapphireOwnCount, engine::FormatText("{0:#,0}", user->player->TotalCoin()));
    Write(SapphirePurchaseCount, engine::FormatText("{0:#,0}", user->player->coin));
    Write(SapphireFreeCount, engine::FormatText("{0:#,0}", user->player->free_coin));
}

// The rate runs from 1 to 0 and back, and the animator receives it at each step. A fade ends on
// two conditions: the rate has reached its end and the matching flag is down, so the page never
// runs ahead of the 3D view. With PromotionSwapTimer at 0.4, a frame of 0.1 seconds moves the rate
// by 0.25, so a fade takes four such frames.
void GachaStatus::_StepPromotion(float deltaTime)
{
    switch (_PromotionState)
    {
    case PromotionState::ClearPromotion:
        _PromotionRate = std::max(_PromotionRate - deltaTime / PromotionSwapTimer, 0.0f);
        if (_PromotionRate <= 0.0f && !IsPromoteClearing)
        {
            _PromotionState = PromotionState::SwapPromotion;
            IsPromoteSwapping = true;
            _CallNextPromotion();
        }
        break;
    case PromotionState::SwapPromotion:
        _PromotionRate = std::min(_PromotionRate + deltaTime / PromotionSwapTimer, 1.0f);
        if (_PromotionRate >= 1.0f && !IsPromoteSwapping)
        {
            _PromotionState = PromotionState::WaitInterval;
            _PromotionTimer = PromotionSwapInterval;
            // The answer is ignored here; the call is made to start loading the next portrait,
            // which then has the whole interval to arrive.
            _IsNextFaceReady();
        }
        break;
    case PromotionState::WaitInterval:
        _PromotionTimer = std::max(_PromotionTimer - deltaTime, 0.0f);
        // The entry on show stays until the next one's portrait has come, so that the picture never fades out for a
        // face that is not there yet.
        if (_PromotionTimer <= 0.0f && _IsNextFaceReady())
        {
            _PromotionState = PromotionState::ClearPromotion;
            IsPromoteClearing = true;
            _PromotionRate = 1.0f;
        }
        break;
    case PromotionState::None: break;
    }
    // SetPromotion sets _NeedPromotion only when the animator exists, which is why it is used here
    // without a check.
    PromotionRectAnimator->SetFloat("Rate", _PromotionRate);
}

bool GachaStatus::_IsNextFaceReady() const
{
    if (!Face || _PromotionCharacterData.empty())
        return true;
    // One is added before the cast, so a cursor of -1 gives 0. After the last of three entries, 2
    // + 1 wraps to 0.
    const size_t next = static_cast<size_t>(_PromotionCursor + 1) % _PromotionCharacterData.size();
    const auto character =
        MasterDataSystem::Instance()->CharacterData().GetData(_PromotionCharacterData.at(next)->character_id, true);
    // An entry without a character row has no portrait to wait for, and a false here would hold
    // the rotation at the entry before it.
    if (!character)
        return true;
    // The holder is shared, and a screen that closed over this page may have emptied it since the page loaded its
    // portraits. A picture that is missing still counts as come, so a broken asset cannot hold the rotation.
    const Ref<IconHolderCharacterPlXL> portraits = IconHolderSystem::Instance()->CharacterPlXL;
    portraits->LoadIcon(character->model_id);
    return portraits->IsIconLoaded(character->model_id);
}

void GachaStatus::_ShowFace(const std::string& modelId)
{
    // An older wait is ended first, or it could put its portrait over the newer one when it
    // finishes.
    StopTask(FaceTask);
    const Ref<IconHolderCharacterPlXL> portraits = IconHolderSystem::Instance()->CharacterPlXL;
    if (portraits->IsIconLoaded(modelId))
    {
        Face->Sprite = portraits->GetIcon(modelId);
        Face->SetNativeSize();
        return;
    }
    // The rotation waits for the next face, but the holder may have been emptied in the moment since: the face is
    // asked for again and put in once it has come, blank until then.
    Face->Sprite = nullptr;
    portraits->LoadIcon(modelId);
    StartTask(_AwaitFace(modelId), std::string(FaceTask));
}

// The id is taken by value because the coroutine outlives the call: a reference to the caller's
// string could dangle by the time it resumes.
engine::Task GachaStatus::_AwaitFace(std::string modelId)
{
    const Ref<IconHolderCharacterPlXL> portraits = IconHolderSystem::Instance()->CharacterPlXL;
    co_await engine::Until([portraits, modelId] { return portraits->IsIconLoaded(modelId); });
    Face->Sprite = portraits->GetIcon(modelId);
    Face->SetNativeSize();
}

// Called at rate 0, between fade-out and fade-in, so that pictures, cards and voice all change at
// one point of the cycle.
void GachaStatus::_CallNextPromotion()
{
    if (_PromotionCharacterData.empty())
        return;
    _PromotionCursor = (_PromotionCursor + 1) % static_cast<int>(_PromotionCharacterData.size());
    const Shared<MasterDataGachaV2GachaTopRow>& entry = _PromotionCharacterData.at(_PromotionCursor);
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto character = master->CharacterData().GetData(entry->character_id);
    if (Face && character)
    {
        _ShowFace(character->model_id);
        // The offset is added to the kept layout position, not to the current one. With a base x
        // of 10 and offsets of 30 and then -20, the face stands at 40 and then at -10; adding to
        // the current place would give 20.
        _FaceRectTransform->AnchoredPosition =
            _FacePositionOffset + Vec2{static_cast<float>(entry->x_offset), static_cast<float>(entry->y_offset)};
        const float scale = static_cast<float>(entry->scale_offset) / PermilleScale;
        Face->GetNode()->SetLocalScale({scale, scale, 1.0f});
    }
    if (_Face3DRectTransform)
    {
        const float scale = static_cast<float>(entry->chara_scale_offset) / PermilleScale;
        _Face3DRectTransform->GetNode()->SetLocalScale({scale, scale, 1.0f});
    }
    Show(MovieButton, !entry->url.empty());
    if (CharacterStatus)
        CharacterStatus->SetCharacter(character, false);
    if (SkillStatus)
    {
        // A character of the job without skills shows no empty card.
        const auto skill = master->ActiveSkillData().GetData(entry->active_skill_id, true);
        SkillStatus->SetSkill(skill);
        SkillStatus->GetNode()->SetActive(skill != nullptr);
    }
    if (AbilityStatus)
        AbilityStatus->SetAbility(master->AbilityData().GetData(entry->ability_id, true));
    Show(ProbabilityUpImage, entry->is_probability_up);
    // Stopped before the next greeting starts; in the other order the stop could catch the new
    // voice as well.
    AudioSystem::Instance()->StopCategory(AudioCategoryType::PlVoice, VoiceFadeOut);
    if (character)
        AudioSystem::Instance()->Play(character->voice_greeting_id);
    if (CatchImage)
        CatchImage->Sprite = IconHolderSystem::Instance()->GachaCatch->GetIcon(CatchPrefix + entry->catch_image_id);
}

void GachaStatus::OnClickTitleButton()
{
    AudioSystem::Instance()->Play("system_decide_01");
    if (_GachaInfoData)
        CommonHudManager::Instance()->WebWindow()->RequestStart(_GachaInfoData->url, WebWindow::CallType::Internal);
}

void GachaStatus::OnClickProbabilityViewButton()
{
    AudioSystem::Instance()->Play("system_decide_01");
    if (gachaMenu && _GachaInfoData)
        gachaMenu->OnClickProbabilityViewButton(_GachaInfoData->identity_id);
}

// The cursor check also covers the list: ClearGacha empties it and sets the cursor to -1 together,
// so after a fresh setup a cursor of 0 or more points at an entry.
void GachaStatus::OnMovie()
{
    if (_OnMovie && _PromotionCursor >= 0)
        _OnMovie(_PromotionCharacterData.at(_PromotionCursor)->url);
}

void GachaStatus::OnGacha01()
{
    if (_OnGacha01 && _GachaData01)
        _OnGacha01(_GachaData01->id);
}

// The ticket and currency buttons of one count send the same row id; only the callback tells them
// apart.
void GachaStatus::OnGacha01Ticket()
{
    if (_OnGacha01Ticket && _GachaData01)
        _OnGacha01Ticket(_GachaData01->id);
}

void GachaStatus::OnGacha11()
{
    if (_OnGacha11 && _GachaData11)
        _OnGacha11(_GachaData11->id);
}

void GachaStatus::OnGacha11Ticket()
{
    if (_OnGacha11Ticket && _GachaData11)
        _OnGacha11Ticket(_GachaData11->id);
}
