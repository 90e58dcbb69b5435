/*
 * Rebuilds a list of a character's abilities or skills, puts an animated card for the new one at
 * its end, then opens the window and times the presentation. One coroutine does it all, and the
 * nodes it makes are kept so that the next run can remove them.
 */
#include "ui/character/sphere/SphereSkillUpListWindow.h"

#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"
#include "ui/character/cards/AbilityStatus.h"
#include "ui/character/cards/SkillStatus.h"
#include "userdata/UserDataCharacter.h"

REFLECT(SphereSkillUpListWindow, engine::Component,
        FIELDS(SkillStatusBase, SkillStatusAnimationBase, AbilityStatusBase, AbilityStatusAnimation, SkillAbilityRoot,
               WindowAnimation, TagAbility, TagSkill),
        OPTIONAL_FIELDS(AbilityBlankBase));

namespace sphere_skill_up_list_window
{
constexpr float OpenTime = 0.43f;
constexpr float PresentTime = 0.433f;
constexpr float ShakeTime = 0.9f;

// Copies a card under the root, switches it on and records its node in made, through which the
// window later destroys it.
template <class Card>
Ref<Card> Add(const Ref<Card>& original, const Ref<engine::Node>& root, std::vector<Ref<engine::Node>>& made)
{
    const Ref<Card> card = engine::Instantiate(original, root);
    card->GetNode()->SetActive(true);
    made.push_back(card->GetNode());
    return card;
}
} // namespace sphere_skill_up_list_window

engine::Task SphereSkillUpListWindow::StartWindowAnimationAsyncRequestStart(Shared<UserDataCharacter> character,
                                                                            int newSkillId, int newAbilityId)
{
    using namespace sphere_skill_up_list_window;
    // With no new id nothing is touched: the cards of the last run stay.
    if (newSkillId == None && newAbilityId == None)
        co_return;
    TagAbility->SetActive(false);
    TagSkill->SetActive(false);
    for (const Ref<engine::Node>& card : _SkillAbilities)
        card->Destroy();
    _SkillAbilities.clear();

    const MasterDataSystem& master = *MasterDataSystem::Instance();
    Ref<SkillStatusAnimation> newSkill;
    Ref<::AbilityStatusAnimation> newAbility;
    // An ability wins when both ids are given; the skill is then not presented.
    if (newAbilityId != None)
    {
        AudioSystem::Instance()->Play("system_board_open_ability");
        TagAbility->SetActive(true);
        for (const UserDataAbility& ability : character->SortedAbility())
            Add(AbilityStatusBase, SkillAbilityRoot, _SkillAbilities)->SetAbility(ability);
        newAbility = Add(AbilityStatusAnimation, SkillAbilityRoot, _SkillAbilities);
        newAbility->SetAbility(master.AbilityData().GetData(newAbilityId));
    }
    else
    {
        AudioSystem::Instance()->Play("system_board_open_magic");
        TagSkill->SetActive(true);
        for (const UserDataActiveSkill& skill : character->SortedActiveSkills())
            Add(SkillStatusBase, SkillAbilityRoot, _SkillAbilities)->SetSkill(skill);
        newSkill = Add(SkillStatusAnimationBase, SkillAbilityRoot, _SkillAbilities);
        newSkill->SetSkill(master.ActiveSkillData().GetData(newSkillId));
    }

    WindowAnimation->SetTrigger("Open");
    co_await engine::Seconds(OpenTime);
    // The card's animation is started without being awaited, so the waits run beside it. The skill
    // branch ends about 1.76 seconds after the Open trigger (0.43 + 0.433 + 0.9), the ability
    // branch after 0.43, as soon as its card starts.
    if (newSkill)
    {
        StartTask(newSkill->StartOpenAnimationAsync());
        co_await engine::Seconds(PresentTime);
        WindowAnimation->SetTrigger("Shake");
        co_await engine::Seconds(ShakeTime);
    }
    else if (newAbility)
        StartTask(newAbility->StartOpenAnimationAsync());
}
