/*
 * Builds a player's skill and smash records and answers questions about them in battle. InitSkill
 * fills SkillParam with the normal skill first and then one record per active skill id, combining
 * bundle, master data and passives. Lookups search those slots by id and level and fall back to
 * the temporary skill kept under SkillIdTmp. The selected slot's id and level are later stamped on
 * lasting skill controllers, which are enabled or idled by that id.
 */
#include "battle/character/PlayerBase.h"

#include "battle/framework/BattleAssetPath.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/RaidManager.h"
#include "battle/framework/RankingManager.h"
#include "battle/framework/records/BattleDataCharacter.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/SkillRange.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/skill/SkillParamContinuousSkillBase.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/fsm/Fsm.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/ElementID.h"
#include "masterdata/enums/JobType.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/BattleHudManager.h"

#include <algorithm>
#include <array>

namespace player_skill
{
constexpr int SmashIdsPerJob = 10;
/// A legendary effect's id is its skill's id with one more digit.
constexpr int LegendaryIdFactor = 10;

Shared<SkillBundle> LoadBundle(int skillId)
{
    return AssetBundleSystem::Instance()->GetAsset<SkillBundle>(BattleAssetPath::Skill(skillId));
}

Shared<MasterDataNormalSkillRow> FindNormalRow(int skillId)
{
    return FirstRow(MasterDataSystem::Instance()->NormalSkill(),
                    [&](const auto& row) { return row.model_id == skillId; });
}

Shared<SkillParam> NewRecord(const SkillInfo& info)
{
    // A bundle may name its own record class. An unknown name, or a class not derived from
    // SkillParam, is logged and replaced by a plain record, so the caller still gets one to fill.
    if (info.SkillParamName.empty())
        return New<SkillParam>();

    const engine::ClassInfo* type = engine::FindClass(info.SkillParamName);
    if (type && type->IsA(engine::ClassOf<SkillParam>()))
        return type->Create<SkillParam>();
    Log::Error("{}が存在しません。", info.SkillParamName);
    return New<SkillParam>();
}

/// Fills in what normal and active skills share.
Shared<SkillParam> CreateRecord(PlayerBase& owner, int slot, SkillInfo::SKILL_ID skillId, const SkillBundle& bundle)
{
    const Shared<SkillParam> skill = NewRecord(*bundle.SkillInfo);
    skill->Unit = &owner;
    skill->SkillId = skillId;
    skill->SkillInfo = bundle.SkillInfo;
    // SubFsm must already hold an entry for this slot, or at() throws.
    skill->Fsm = owner.SubFsm.at(slot);
    skill->Job = owner.UnitParam->Job;
    skill->PlRace = owner.UnitParam->PlRace;

    skill->SkillRangeData = SkillParam::FindRangeData(skillId);
    // Without range data AIAction and Purpose keep their defaults.
    if (const auto& range = skill->SkillRangeData)
    {
        skill->AIAction = range->AIAction;
        skill->Purpose = range->Purpose;
    }
    return skill;
}

bool HasNoRecord(int skillId)
{
    // Both bounds are exclusive, so the limit ids themselves are not filtered out.
    const bool isMoveState = skillId > SkillInfo::JOB_MOVE_ATTACK_MAX && skillId < SkillInfo::NORMAL_SKILL_MAX;
    const bool isSmash = skillId > SkillInfo::SMASH_BASE && skillId < SkillInfo::SMASH_MAX;
    return skillId == SkillInfo::NONE || isMoveState || isSmash;
}
} // namespace player_skill

void PlayerBase::InitSkill()
{
    // One fewer than the slots, since the menu leaves out the normal skill.
    BattleHudCharacterContext->CreateSkillInfo(SkillSlotCount - 1);
    SkillParamTmp = New<::SkillParam>();
    SkillIdTmp = SkillInfo::NONE;
    SkillTmp = nullptr;

    const auto normalId = static_cast<SkillInfo::SKILL_ID>(GameMain::ReplaceJobType(UnitParam->Job));
    // Assigns a new list instead of appending, so a second call starts afresh. The bundle is
    // dereferenced in SetNormalSkill and must exist; the row may be null.
    SkillParam = {SetNormalSkill(normalId, player_skill::LoadBundle(normalId), player_skill::FindNormalRow(normalId))};
    for (const int rowId : BattleData().activeSkillId)
    {
        const int slot = static_cast<int>(SkillParam.size());
        // An id of 0, a missing row or a missing bundle still adds an empty record, so later
        // skills keep their slots. Ids 5, 0, 7 fill slots 1, 2 and 3, with slot 2 empty.
        const auto row = rowId != 0 ? MasterDataSystem::Instance()->ActiveSkillData().GetData(rowId) : nullptr;
        const Shared<SkillBundle> bundle = row ? player_skill::LoadBundle(row->model_id) : nullptr;
        SkillParam.push_back(bundle ? SetActiveSkill(slot, static_cast<SkillInfo::SKILL_ID>(row->model_id), row, bundle)
                                    : New<::SkillParam>());
    }
    // Needs the finished list: it copies the id and level out of the record.
    SelectSkillSlot(JOB);
}

Shared<SkillParam> PlayerBase::SetNormalSkill(SkillInfo::SKILL_ID skillId, Shared<SkillBundle> bundle,
                                              Shared<MasterDataNormalSkill::DataFormat> row)
{
    const auto skill = player_skill::CreateRecord(*this, JOB, skillId, *bundle);
    skill->MasterDataNormalSkill = row;
    if (row)
        skill->KnockDown = static_cast<float>(row->knock_down_value);
    if (skill->SkillRangeData)
        skill->Range = skill->SkillRangeData->Lv1;
    return skill;
}

Shared<SkillParam> PlayerBase::SetActiveSkill(int slot, SkillInfo::SKILL_ID skillId,
                                              Shared<MasterDataActiveSkill::DataFormat> row, Shared<SkillBundle> bundle)
{
    // Row and bundle are dereferenced without a check; InitSkill calls this only when it has both.
    const auto skill = player_skill::CreateRecord(*this, slot, skillId, *bundle);
    skill->IsSkill = true;
    skill->MasterDataActiveSkill = row;
    skill->IconId = row->icon_id;
    skill->SkillName = row->name;
    skill->UseHp = row->use_hp;
    skill->UseMana = row->use_mana;
    skill->Element = static_cast<ElementID::ELEMENT>(row->element_id);
    skill->EffectId = row->effect_id;
    skill->EffectValue = row->effect_value;
    skill->TurnNum = row->effect_turn;
    skill->SkillLevel = row->level;
    skill->KnockDown = static_cast<float>(row->knock_down_value);
    // The job takes precedence over the flag, so an archer's magic skill still counts as BOW. If
    // neither applies, the default type stays.
    if (UnitParam->Job == JOB_TYPE::ARCHER)
        skill->PhysicalType = SkillInfo::PHYSICAL_TYPE::BOW;
    else if (row->magic_flag != 0)
        skill->PhysicalType = SkillInfo::PHYSICAL_TYPE::MAGIC;
    // Must come last: it changes the level, mana cost and effect id that were just copied from the
    // row, and an earlier call would be overwritten.
    ApplySkillPassives(*skill);
    return skill;
}

void PlayerBase::ApplySkillPassives(::SkillParam& skill) const
{
    std::vector<int> raisedSkills;
    PassiveParam->GetValueList(SkillEffectID::SKILL_LEVEL_UP, raisedSkills);
    for (const int raised : raisedSkills)
    {
        // Each matching entry adds a level, so a skill listed twice gains two, up to
        // SKILL_LEVEL_MAX.
        if (raised == skill.SkillId)
            skill.SkillLevel = std::min(skill.SkillLevel + 1, SKILL_LEVEL_MAX);
    }

    if (HasPassiveId(SkillEffectID::GetMinusManaPassiveId(skill.SkillId)))
        --skill.UseMana;

    // Integer division drops the extra digit: passive 12345 belongs to skill 1234 and becomes its
    // effect id. If several match, the first in PassiveId wins.
    const auto legendary =
        std::ranges::find_if(PassiveId, [&](int id) { return id / player_skill::LegendaryIdFactor == skill.SkillId; });
    if (legendary != PassiveId.end())
        skill.EffectId = *legendary;
}

void PlayerBase::InitSmash()
{
    // Each job owns a block of ten ids: job number 3 starts at SMASH_BASE + 30. SmashParam must
    // therefore hold no more than ten kinds, or the ids would run into the next job's block.
    const int plainId = SkillInfo::SMASH_BASE + player_skill::SmashIdsPerJob * static_cast<int>(UnitParam->Job);
    for (int kind = 0; kind < std::ssize(SmashParam); ++kind)
    {
        const int smashId = plainId + kind;
        const auto bundle = AssetBundleSystem::Instance()->GetAsset<SmashBundle>(BattleAssetPath::Smash(smashId));
        SmashParam[kind] = {static_cast<SkillInfo::SKILL_ID>(smashId), bundle->SmashInfo};
    }
}

Shared<SkillParam> PlayerBase::FindSlot(int skillId, int level) const
{
    // Level counts as well as id, so the same skill may sit in two slots at different levels.
    // Callers must pass the level after passives, as stored in the record.
    const auto slot = std::ranges::find_if(
        SkillParam, [&](const auto& skill) { return skill->SkillId == skillId && skill->SkillLevel == level; });
    return slot != SkillParam.end() ? *slot : nullptr;
}

int PlayerBase::ConvertSkillIdToIndex(int skillId, int level) const
{
    // A miss also gives 0, the index of the normal skill, so the result alone does not show
    // whether the skill was found.
    const auto slot = std::ranges::find(SkillParam, FindSlot(skillId, level));
    return slot != SkillParam.end() ? static_cast<int>(slot - SkillParam.begin()) : 0;
}

SkillInfo::SKILL_ID PlayerBase::ConvertSkillIndexToId(int index) const
{
    return index >= 0 && index < std::ssize(SkillParam) ? SkillParam[index]->SkillId : SkillInfo::NONE;
}

Shared<SkillParam> PlayerBase::GetSkillParam(int skillId, int level) const
{
    // Also keeps NONE from matching SkillIdTmp, which InitSkill sets to NONE; otherwise the
    // placeholder record would be returned.
    if (player_skill::HasNoRecord(skillId))
        return nullptr;
    if (const auto skill = FindSlot(skillId, level))
        return skill;
    // The temporary skill is matched by id alone; the level is ignored.
    return skillId == SkillIdTmp ? SkillParamTmp : nullptr;
}

Shared<SkillInfo> PlayerBase::GetSkillInfo(int skillId, int level) const
{
    if (const auto skill = FindSlot(skillId, level))
        return skill->SkillInfo;
    // This lookup has no HasNoRecord filter in front, so NONE is excluded here.
    return SkillIdTmp != SkillInfo::NONE && skillId == SkillIdTmp ? SkillTmp : nullptr;
}

void PlayerBase::SelectSkillSlot(int slot)
{
    const auto& skill = SkillParam.at(slot);
    SelectedSkillId = skill->SkillId;
    SelectedSkillLevel = skill->SkillLevel;
    _selected_skill_idx = slot;
}

ElementID::ELEMENT PlayerBase::GetSkillElement(int skillId, int level) const
{
    // The weapon's element is the starting point. An active skill that does not use it takes its
    // own; a normal skill that does not use it, or an unknown id, has none.
    ElementID::ELEMENT element = UnitParam->WepElement;
    const auto active =
        FirstRow(MasterDataSystem::Instance()->ActiveSkill(), [&](const auto& row) { return row.model_id == skillId; });
    if (active && active->use_wep_element == 0)
        element = static_cast<ElementID::ELEMENT>(active->element_id);
    if (!active)
    {
        const auto normal = player_skill::FindNormalRow(skillId);
        if (!normal || normal->use_wep_element == 0)
            return ElementID::ELEMENT::NONE;
    }

    // Changes from passives come last and override the element chosen above. If several apply, the
    // last in the list wins. A skill that already returned NONE is never changed.
    if (const auto info = GetSkillInfo(skillId, level))
    {
        for (const auto& change : info->ChangeElement)
        {
            if (HasPassiveId(change.EffectID))
                element = change.Element;
        }
    }
    return element;
}

int PlayerBase::GetAdvantageousElement(int skillId, int level) const
{
    using enum ElementID::ELEMENT;
    // Indexed by the element's number, so the order must follow the enum, and a new element needs
    // an entry here.
    static constexpr std::array Beats{NONE, WOOD, FIRE, WATER, DARK, LIGHT};

    const ElementID::ELEMENT element = GetSkillElement(skillId, level);
    if (element == NONE)
        return -1;
    const auto info = GetSkillInfo(skillId, level);
    // A defence skill reports its own element instead of the one it beats. The -1 above marks a
    // skill without an element.
    return static_cast<int>(info && info->IsDefenceSkill ? element : Beats.at(static_cast<size_t>(element)));
}

bool PlayerBase::IsManaOK(int skillId, int level) const
{
    const auto skill = GetSkillParam(skillId, level);
    return skill && Mana >= skill->UseMana;
}

void PlayerBase::UseMana()
{
    const auto skill = GetSkillParam();
    if (!skill)
        return;

    // Mana stops at 0, but the raid and ranking counters receive the full cost: with 2 mana and a
    // cost of 3, mana becomes 0 and 3 is counted.
    Mana = std::max(Mana - skill->UseMana, 0);
    if (const Ref<RaidManager> raid = RaidManager::Instance())
        raid->AddUsedManaCount(skill->UseMana);
    if (const Ref<RankingManager> ranking = RankingManager::Instance())
        ranking->AddUsedManaCount(skill->UseMana);
}

void PlayerBase::CreateSkillMenu()
{
    if (SkillMenuExist)
        return;
    // Not every Fsm defines this parameter, hence the check before it is reset.
    if (Fsm->IsBoolParameterExist("ToSkillFootwork"))
        Fsm->SetParameter("ToSkillFootwork", false);

    for (int slot = SKILL1; slot <= SKILL4; ++slot)
    {
        const ::SkillParam& skill = *SkillParam.at(slot);
        // The menu list starts at the first active skill, so SKILL1 goes to entry 0. SkillParam
        // must reach up to SKILL4, which InitSkill achieves through its empty records.
        BattleHudCharacterContext->SkillList.at(slot - 1).SetSkillInfo(skill.SkillId, skill.IconId, skill.UseMana,
                                                                       skill.SkillName, false, skill.IsSkillUnusable);
    }
    BattleHudCharacterContext->SetMana(Mana);
    if (const Ref<BattleHudManager> hud = BattleHudManager::Instance())
        hud->CallSkillMenu(BattleHudCharacterContext, {PassiveId.begin(), PassiveId.end()}, SkillParam);
    // Set even when there is no HUD; further calls then return early until KillSkillMenu clears
    // it.
    SkillMenuExist = true;
    AudioSystem::Instance()->Play("bsystem_pl_control");
}

void PlayerBase::KillSkillMenu(int usedButton)
{
    if (const Ref<BattleHudManager> hud = BattleHudManager::Instance(); hud && SkillMenuExist)
        hud->CancelSkillMenu(usedButton);
    SkillMenuExist = false;
}

void PlayerBase::SetShlSkillCtrl(Ref<ShlSkillCtrl> controller, Ref<SorvaneLibrary::Fsm> skillFsm)
{
    // Only one lasting skill runs at a time.
    for (Ref<ShlSkillCtrl>& running : ShlSkillCtrlList)
    {
        // Controllers that are not exclusive keep running.
        if (running && running->IsExclusive)
        {
            running->Kill();
            running = nullptr;
        }
    }
    for (const auto& skill : SkillParam)
    {
        // Lasting skills can also run from their own records, so those still executing are
        // cancelled too.
        if (const auto lasting = skill.As<SkillParamContinuousSkillBase>(); lasting && lasting->IsExecuting())
            lasting->CancelSkill();
    }

    // Passing null is a way to stop the running skills without starting another, since the cleanup
    // above has already happened.
    if (!controller)
        return;
    controller->SkillFsm = skillFsm;
    // Taken from the current selection, so the slot must be selected before this call.
    // EnableSkillCtrl and IdleSkillCtrl later find the controller by this id, whatever its level.
    controller->SkillId = SelectedSkillId;
    controller->SkillLevel = SelectedSkillLevel;
    controller->IsExclusive = true;
    controller->IsDead = true; // Dormant until EnableSkillCtrl.
}

void PlayerBase::EnableSkillCtrl(int skillId)
{
    for (const Ref<ShlSkillCtrl>& controller : ShlSkillCtrlList)
    {
        if (controller && controller->SkillId == skillId)
            controller->OnEnableSkillCtrl();
    }
}

void PlayerBase::IdleSkillCtrl(int skillId)
{
    for (const Ref<ShlSkillCtrl>& controller : ShlSkillCtrlList)
    {
        if (controller && controller->SkillId == skillId)
            controller->ActIdle();
    }
}

void PlayerBase::AddSmashGauge(int points)
{
    // Surplus points are lost: a gauge at 95 of 100 that gains 10 ends at 100.
    SmashGauge = std::min(SmashGauge + points, SmashGaugeMax);
}

void PlayerBase::LeaveSkillStates()
{
    Fsm->SetParameter("ToSkillFootwork", false);
    const std::string state = Fsm->CurrentState().Name;
    // Only these two states are told to end; in any other state just the footwork request is
    // withdrawn.
    if (state == "SkillFootwork" || state == "ExecuteSkillSecond")
        Fsm->SetParameter("IsActionEnd", true);
}
