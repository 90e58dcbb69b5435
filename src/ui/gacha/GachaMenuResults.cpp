/*
 * Fills the result pages after a draw and runs the reveal that shows a drawn character or orb on a
 * panel of its own. Both work from the last server answer in _GachaPacket, addressed by result
 * index. The open call for an index clones a panel and files it in __ResultProductType under that
 * index as text; the close call with the same index finds it there, fades it out and destroys it.
 * Page setup is separate: it picks the footer and fills one status slot per result.
 */
#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/JobType.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/ShopRequests.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/gacha/GachaMenu.h"
#include "ui/gacha/GachaResultStatus.h"
#include "ui/gacha/GachaStatus.h"
#include "ui/gacha/demo/GachaInDemoControllers.h"
#include "ui/shop/sapphire/SapphireMenu.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataUser.h"

namespace gacha_menu_results
{
// Passed in place of a rarity to ask for the orb panel. Being negative, it cannot fall in the 2 to
// 5 range that picks a character panel.
constexpr int OrbPanel = -1;
// These two ids have an orb sprite of their own; any other orb id is drawn with the small one.
constexpr int BigOrbId = 21;
constexpr int MiddleOrbId = 20;
constexpr float FadeSeconds = 0.15f;
constexpr float FadeGrowth = 0.5f;

// Reduces a result to a single orb id. 0 means the result carries no orb, and the reveal branches
// on that; when the list holds several entries, only the first counts.
int OrbIdOf(const api::GachaResult& result)
{
    return result.orb.empty() ? 0 : result.orb.front().material_id;
}
} // namespace gacha_menu_results

using namespace gacha_menu_results;

// True once a draw was answered successfully with data. The reveal calls test it before they touch
// ReceiveData, so a call that comes too early does nothing.
bool GachaMenu::_HasDrawn() const
{
    return _GachaPacket && _GachaPacket->IsSuccess && _GachaPacket->ReceiveData;
}

// Shows one of the two footers and hides the other, then prepares only the shown one. Step draws
// clear it, normal draws wire its buttons for drawing again, and other types just get the
// visibility change.
void GachaMenu::_SetupResultFooter(const Ref<GachaStatus>& footer, const Ref<GachaStatus>& paidFooter)
{
    const GachaInfo& draw = *_NowGachaInfo;
    paidFooter->GetNode()->SetActive(draw.IsPaidOnly);
    footer->GetNode()->SetActive(!draw.IsPaidOnly);
    const Ref<GachaStatus> shown = draw.IsPaidOnly ? paidFooter : footer;
    if (draw.GachaType == GACHA_TYPE::STEP)
        shown->ClearGacha();
    else if (draw.GachaType == GACHA_TYPE::NORMAL)
    {
        shown->SetGachaNormal(draw.GachaMasterData->identity_id);
        shown->gachaMenu = Ref<GachaMenu>(this);
        // The four callbacks are, in order, single draw, single draw by ticket, eleven draw and
        // eleven draw by ticket. Each holds a Ref and tests it, because a button may fire after
        // the menu is gone.
        shown->SetCallback(
            nullptr,
            [self = Ref<GachaMenu>(this)](int id) {
                if (self)
                    self->_OnGacha01(id);
            },
            [self = Ref<GachaMenu>(this)](int id) {
                if (self)
                    self->_OnGacha01Ticket(id);
            },
            [self = Ref<GachaMenu>(this)](int id) {
                if (self)
                    self->_OnGacha11(id);
            },
            [self = Ref<GachaMenu>(this)](int id) {
                if (self)
                    self->_OnGacha11Ticket(id);
            });
    }
}

// Reads _GachaPacket without testing it, so the page setups may run only after a successful draw.
void GachaMenu::_FillResultStatus(const Ref<GachaResultStatus>& slot, size_t index)
{
    const auto& results = _GachaPacket->ReceiveData->result;
    slot->SetGachaMenu(Star5CharaTitleColor, Star5CharaNameColor, Star4CharaTitleColor, Star4CharaNameColor,
                       DefaultCharaTitleColor, DefaultCharaNameColor);
    // A short answer leaves the slots it does not reach cleared.
    if (index >= results.size())
        return slot->SetGachaResult(0, 0);
    slot->SetGachaResult(results[index].character_id, OrbIdOf(results[index]));
}

void GachaMenu::_SetupResult01()
{
    _SetupResultFooter(GachaResult01Footer, PaidGachaResult01Footer);
    _FillResultStatus(Result1ResultStatus, 0);
}

// The number of slots drives the loop, not the number of results: missing results leave cleared
// slots, and results past the last slot are not shown.
void GachaMenu::_SetupResult11()
{
    _SetupResultFooter(GachaResult11Footer, PaidGachaResult11Footer);
    for (size_t slot = 0; slot < Result10ResultStatuses.size(); ++slot)
        _FillResultStatus(Result10ResultStatuses[slot], slot);
}

// Reveals the result at index count. With an orb it shows the orb panel and the luck gain; without
// one it plays the character's voice, adds a god ray and shows the panel for its rarity. An index
// out of range or a character without master data is ignored.
void GachaMenu::_ResutProductTypeAnimationOpen(int count)
{
    if (!_HasDrawn() || count < 0 || static_cast<size_t>(count) >= _GachaPacket->ReceiveData->result.size())
        return;
    const api::GachaResult& result = _GachaPacket->ReceiveData->result[count];
    const int orbId = OrbIdOf(result);
    const auto character = MasterDataSystem::Instance()->CharacterData().GetData(result.character_id);
    if (!character)
        return;
    const std::string key = std::to_string(count);
    if (orbId != 0)
    {
        const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
        bool isMaxForLuck = false;
        for (const Shared<UserDataCharacter>& owned : user->characters)
        {
            // Ownership is matched by identity_id, since the owned character_id can differ from
            // the drawn one while both belong to the same identity.
            const auto form = MasterDataSystem::Instance()->CharacterData().GetData(owned->character_id, true);
            if (form && form->identity_id == character->identity_id)
                isMaxForLuck = user->GetNoLuckBoostValue(owned->luck) >= DEFINES::CHARACTER_MAX_LUCK;
        }
        // The orb reveal uses the label pair at index 0, while a character uses rarity minus one,
        // so rarity 5 writes to index 4.
        _SetCharacterStatus(*character, 0);
        _SetResultProdutTypeAnimationObjectAndGetOrb(key, isMaxForLuck, orbId, character->rare);
        return;
    }
    AudioSystem::Instance()->Play(character->voice_gacha_id);
    _GachaBgController->AddGodRay();
    _SetCharacterStatus(*character, character->rare - 1);
    _SetResultProdutTypeAnimationObject(key, character->rare, character->job_type_id(), character->gacha_comment());
}

void GachaMenu::_ResutProductTypeAnimationClose(int count)
{
    if (!_HasDrawn())
        return;
    // The first character's god ray stays for the next.
    if (count != 0)
        _GachaBgController->RemoveGodRay();
    StartTask(DeleteResultProdutTypeAnimationObject(std::to_string(count)));
}

void GachaMenu::_SetCharacterStatus(const MasterDataCharacterRow& characterData, int rare)
{
    const bool isFive = characterData.rare == 5;
    const bool isFour = characterData.rare == 4;
    const Ref<engine::Text> name = DemoCharacterName.at(rare);
    const Ref<engine::Text> title = DemoCharacterSubName.at(rare);
    name->Color = isFive ? Star5CharaNameColor : isFour ? Star4CharaNameColor : DefaultCharaNameColor;
    title->Color = isFive ? Star5CharaTitleColor : isFour ? Star4CharaTitleColor : DefaultCharaTitleColor;
    name->SetText(characterData.name());
    title->SetText(characterData.sub_name);
}

void GachaMenu::_SetResultProdutTypeAnimationObjectAndGetOrb(const std::string& name, bool isMaxForLuck, int orbId,
                                                             int rare)
{
    ImageOrb->Sprite = orbId == BigOrbId      ? OrbSpriteList.BigOrb
                       : orbId == MiddleOrbId ? OrbSpriteList.MiddleOrb
                                              : OrbSpriteList.SmallOrb;
    // Shows the cap itself when luck is already full, otherwise the gain of one.
    TextAddLuckPoint->SetText(isMaxForLuck ? std::to_string(DEFINES::CHARACTER_MAX_LUCK) : std::string("+1"));
    OrbCountText->SetActive(rare == 5);
    // The second OrbPanel only fills the job argument, which the orb path does not read.
    _SetResultProdutTypeAnimationObject(name, OrbPanel, OrbPanel, "");
}

void GachaMenu::_SetResultProdutTypeAnimationObject(const std::string& name, int rare, int jobTypeId,
                                                    const std::string& characterComment)
{
    const Ref<engine::Node> templates[] = {ResultTypeCharRank2, ResultTypeCharRank3, ResultTypeCharRank4,
                                           ResultTypeCharRank5};
    Ref<engine::Node> pattern;
    // Rarity 2 takes templates[0] and rarity 5 takes templates[3]. Any other value except OrbPanel
    // leaves the pattern empty: nothing is shown or stored, and the later close finds no entry and
    // ends quietly.
    if (rare >= 2 && rare <= 5)
        pattern = templates[rare - 2];
    else if (rare == OrbPanel)
    {
        pattern = ResultTypeOrb;
        AudioSystem::Instance()->Play("system_gacha_result_orb_01");
    }
    if (!pattern)
        return;
    const Ref<engine::Node> panel = engine::Instantiate(pattern, CanvasOf(CanvasType::RESULT_PRODUT_TYPE)->GetNode());
    panel->SetAsFirstSibling();
    panel->SetActive(true);
    if (rare != OrbPanel)
    {
        const Shared<engine::Sprite> jobs[] = {ImageCharJobTypeFencer,   ImageCharJobTypeKnight, ImageCharJobTypeWarier,
                                               ImageCharJobTypeMagician, ImageCharJobTypeMonk,   ImageCharJobTypeArcher,
                                               ImageCharJobTypeThief};
        // Job ids count from 1, so id 4 takes jobs[3], the magician icon. An id outside 1 to 7
        // clears the sprite rather than reading past the array.
        if (const auto jobIcon = panel->FindChild("class"))
            if (const auto image = jobIcon->GetComponent<engine::Image>())
                image->Sprite = jobTypeId >= 1 && jobTypeId <= 7 ? jobs[jobTypeId - 1] : nullptr;
        if (const auto comment = panel->FindChild("comment"))
            if (const auto text = comment->GetComponent<engine::Text>())
                text->SetText(characterComment);
        OrbCountText->SetActive(false);
        BravePlusText->SetActive(false);
    }
    // The close call looks the panel up by this same key, so both sides must build it from the
    // result index in the same way.
    __ResultProductType[name] = panel;
}

void GachaMenu::AllDeleteResultProdutTypeAnimationObject()
{
    // The keys are copied first because the delete task erases from the map, which would break a
    // loop running over it.
    std::vector<std::string> keys;
    for (const auto& [key, panel] : __ResultProductType)
        keys.push_back(key);
    for (const std::string& key : keys)
        StartTask(DeleteResultProdutTypeAnimationObject(key));
    __ResultProductType.clear();
}

// Takes the name by value, so the coroutine owns its copy across the frames it waits. An unknown
// name ends it at once.
engine::Task GachaMenu::DeleteResultProdutTypeAnimationObject(std::string name)
{
    const auto found = __ResultProductType.find(name);
    if (found == __ResultProductType.end())
        co_return;
    const Ref<engine::Node> panel = found->second;
    // The entry goes before the fade begins, so a second delete of this name finds nothing and a
    // new panel can use the key while the old one fades.
    __ResultProductType.erase(found);
    const Ref<engine::CanvasGroup> group = panel->GetOrAddComponent<engine::CanvasGroup>();
    for (float elapsed = 0.0f;;)
    {
        // The panel is tested again each frame because it may be destroyed or hidden during the
        // wait; a hidden one skips the rest of its fade.
        if (!panel || elapsed >= FadeSeconds || !panel->IsActive())
            break;
        elapsed += engine::Time::Delta();
        // Halfway, at 0.075 of 0.15 seconds, rate is 0.5: the panel stands at scale 1.25 with
        // alpha 0.5. The cap keeps a long frame from pushing alpha below zero.
        const float rate = std::min(elapsed / FadeSeconds, 1.0f);
        panel->SetLocalScale({1.0f + FadeGrowth * rate, 1.0f + FadeGrowth * rate, 1.0f});
        group->Alpha = 1.0f - rate;
        co_await engine::NextFrame();
    }
    if (panel)
        panel->Destroy();
}
