-- Every hero's secret notes: two pages of magic, learnt and raised level by level with secret notes and gold. The
-- first teaches a magic of the hero's job that it lacks; the second a stronger form of its own first magic, so that
-- learning it asks first whether the player means to.
local cast = require('art.cast')
local m = require('materials')

local PAGES = { { levels = 3 }, { levels = 2, from_level = 3 } }
local NOTES_BY_LEVEL, GOLD_BY_LEVEL = { 1, 2, 3 }, { 1000, 3000, 6000 }

declare_master('character/secret_note_character', {
    identity_id = { 'whole', ref = 'character/character_identity' },
    secret_note_group_id = { 'whole', ref = 'character/secret_note_group', key = 'group_id' },
})
declare_master('character/secret_note_group', {
    group_id = { 'whole', min = 1 }, secret_note_lot_lot_id = { 'whole', ref = 'character/secret_note_lot', key = 'lot_id' },
})
declare_master('character/secret_note_lot', {
    lot_id = { 'whole', min = 1 }, level = { 'whole', min = 1 }, position = { 'whole', min = 1, max = #PAGES },
    active_skill_id = { 'whole', ref = 'skill/active_skill' }, ability_id = { 'whole', ref = 'skill/ability', optional = true },
})
declare_master('character/secret_note_material', merge(m.FIELDS, { secret_note_lot_id = { 'whole', ref = 'character/secret_note_lot' } }))

local function skill_row(model_id, level)
    for _, skill in ipairs(master_table('skill/active_skill')) do
        if skill.model_id == model_id and skill.level == level then return skill end
    end
end

at_end(function()
    local starting = {}
    for _, row in ipairs(server_table('characters')) do starting[row.identity_id] = row.skill_ids end
    for _, hero in ipairs(cast.heroes) do
        local identity = hero.number
        local own = {}
        for _, id in ipairs(starting[identity] or {}) do own[id // 10] = true end
        local lacking
        for _, skill in ipairs(master_table('skill/active_skill')) do
            if not lacking and skill.level == 1 and skill.model_id // 1000 == hero.job and not own[skill.model_id] then lacking = skill.model_id end
        end
        local first_own = starting[identity] and starting[identity][1] and starting[identity][1] // 10
        local models = { lacking, first_own }
        local has_pages = false
        for position, page in ipairs(PAGES) do
            local lot = identity * 10 + position
            local levels = {}
            for level = 1, page.levels do
                local skill = models[position] and skill_row(models[position], (page.from_level or 1) + level - 1)
                if skill then levels[#levels + 1] = { level = level, skill = skill } end
            end
            if #levels > 0 then
                has_pages = true
                master_rows('character/secret_note_group', { { id = lot, group_id = identity, secret_note_lot_lot_id = lot } })
            end
            for _, entry in ipairs(levels) do
                local id = lot * 10 + entry.level
                master_rows('character/secret_note_lot', { {
                    id = id, lot_id = lot, level = entry.level, position = position, active_skill_id = entry.skill.id,
                } })
                master_rows('character/secret_note_material', m.numbered({
                    merge(m.item(m.SECRET_NOTE, NOTES_BY_LEVEL[entry.level]), { secret_note_lot_id = id }),
                    merge(m.gold(GOLD_BY_LEVEL[entry.level]), { secret_note_lot_id = id }),
                }, id * 10))
            end
        end
        -- A hero of the job without magic has no notes.
        if has_pages then
            master_rows('character/secret_note_character', { { id = identity, identity_id = identity, secret_note_group_id = identity } })
        end
    end
end)
