-- Tells the battle AI how to use a skill; one without a row is never chosen.
--
--   require('battle.skill_ranges').add(4000, { Lv1 = 12 })
--   require('battle.skill_ranges').add(5000, { Lv1 = 30, Purpose = 'HEAL', Command = 'DEFENCE', AIAction = 'AIActHeal' })
--
-- Lv1 is how far the target may be; Lv3, RangeLege1 and RangeLege3 replace it at level 3 and with a legendary effect.
local skill_ranges = {}
local rows = {}

function skill_ranges.add(skill_id, row)
    if rows[skill_id] then fail('skill ' .. skill_id .. ' has two ranges') end
    rows[skill_id] = merge({ SkillID = skill_id }, row)
end

function skill_ranges.table()
    local list = {}
    for _, row in pairs(rows) do table.insert(list, row) end
    return obj('SkillRange') { List = list }
end

return skill_ranges
