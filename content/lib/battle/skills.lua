-- Declares a job's skill whole: its bundle, its row for each level and its range for the battle AI.
local flows = require('battle.player_flows')
local icons = require('ui.icons')
local skill_ranges = require('battle.skill_ranges')

local skills = {}

local POWER_BY_LEVEL = { 1, 1.2, 1.45 }

-- The flow's own flags, with the one that the legendary passive raises.
local function with_effect_flag(bools)
    for _, name in ipairs(bools or {}) do if name == 'Effect1' then return bools end end
    return concat({ 'Effect1' }, bools)
end

-- A character holds no more mana than this (CharacterBase::ManaMax), so a skill that costs more is never cast.
local MANA_MAX = 6
local ELEMENT = { 'whole', min = 1, max = 5 }
-- The columns that a skill's `row` may add to a level's row of skill/active_skill: the effect that it lays (its
-- strength, and the turns that it lasts), and the races that it strikes harder.
local EFFECT_COLUMNS = {
    effect_id = { 'whole', min = 1, optional = true }, effect_value = { 'whole', optional = true },
    effect_turn = { 'whole', min = 1, optional = true }, effect_count = { 'whole', min = 0, optional = true },
    magic_flag = { 'whole', values = { 0, 1 }, optional = true }, magic_zero = { 'whole', values = { 0, 1 }, optional = true },
    race_id = { 'whole', min = 1, max = 11, optional = true }, race_rate = { 'whole', min = 0, optional = true },
    power_rate = { 'whole', min = 0, optional = true }, magic_rate = { 'whole', min = 0, optional = true },
    use_wep_element = { 'whole', values = { 0, 1 }, optional = true },
    knock_down_value = { 'whole', min = 0, optional = true },
}
declare_master('skill/active_skill', merge(EFFECT_COLUMNS, {
    model_id = { 'whole', min = 1000 }, level = { 'whole', min = 1, max = 3 }, name = 'text', description = 'text',
    icon_id = { 'whole', min = 1, names = 'icon', as = icons.NAMES.skill }, use_mana = { 'whole', min = 0, max = MANA_MAX }, element_id = { 'whole', min = 1, max = 5, optional = true },
}))

-- `flow` is as for flows.skill; `power` is in per cent at level 1;
-- `effects` are those that the skill's code plays, which must be loaded with it; `optional_assets` are assets that its
-- code makes things from.
-- `row(factor, level)` gives further columns for a level's strength (EFFECT_COLUMNS above), and `ai` further fields for
-- the range; a `defensive` skill is a stance, which the battle AI does not take again while it holds. `adjust` is the
-- skill's tuning record, and `record` the name of its class.
function skills.define(skill)
    local id = math.type(skill.id) == 'integer' and skill.id or 0
    need(('skill %s (battle/skill/skill%04d_skill_bundle.asset)'):format(skill.id, id), skill, {
        id = { 'whole', min = 1 }, name = 'text', description = 'text', emoji = 'text', flow = 'table', power = { 'number', min = 0 },
        mana = { 'whole', min = 0, max = MANA_MAX }, range = { 'number', min = 0, optional = true }, element = merge(ELEMENT, { optional = true }),
        effects = { 'list', of = 'text', optional = true }, optional_assets = { 'list', optional = true },
        row = { 'function', optional = true }, ai = { 'table', optional = true }, defensive = { 'flag', optional = true },
        adjust = { 'table', optional = true }, record = { 'text', optional = true },
    }, 'skills.define')
    for _, effect in ipairs(skill.effects or {}) do given('effect', effect) end
    local description = merge(skill.flow, {
        bools = with_effect_flag(skill.flow.bools), ints = merge({ EffectId1 = skill.id * 10 + 1 }, skill.flow.ints), standby = merge(skill.flow.standby, { VfxPool = skill.effects }),
    })
    asset(('battle/skill/skill%04d_skill_bundle.asset'):format(id), obj('SkillBundle') {
        SkillInfo = obj('SkillInfo') {
            Fsm = flows.skill(description), SkillAdjustParam = skill.adjust, SkillParamName = skill.record, IsDefenceSkill = skill.defensive,
            OptionalAssets = skill.optional_assets,
        },
    })
    local icon = icons.skill(skill.emoji, skill.element)
    master_rows('skill/active_skill', map(POWER_BY_LEVEL, function(factor, level)
        local rate = math.floor(100 * skill.power * factor)
        return merge({
            id = skill.id * 10 + level, model_id = skill.id, level = level, name = skill.name, description = skill.description, icon_id = icon,
            use_mana = skill.mana, element_id = skill.element, use_wep_element = skill.element and 0 or 1,
            power_rate = rate, magic_rate = rate, magic_zero = 1, knock_down_value = 10 * skill.mana,
        }, skill.row and skill.row(factor, level))
    end))
    skill_ranges.add(skill.id, merge({ Lv1 = skill.range, AIAction = skill.defensive and 'AIActStance' or nil }, skill.ai))
end

return skills
