-- The rows of the events: a world with its banner and the days it is held, and each quest with its first-clear
-- rewards and its waves.
local icons = require('ui.icons')
local m = require('materials')
local waves = require('story.waves')
local events = {}

local EVENT = 1
local CONTINUE_PRICE = 5

-- An event world held for `days`; its banner shows its name over `banner`'s note, emoji and colour.
function events.world(id, name, view_order, days, banner)
    master_rows('quest/event_world', { {
        id = id, name = name, quest_type = EVENT, view_order = view_order,
        banner_id = icons.banner('event', id, merge({ name }, banner)),
    } })
    server_rows('periods', { { kind = 'Event', world_id = id, days = days } })
end

-- A quest of an event world (`row` has at least its id, world and name), fought as `design` says, whose first clear
-- pays `rewards`.
function events.quest(row, design, rewards)
    master_rows('quest/event_quest', { merge({
        cource = 1, view_order = row.id, difficulty_desc = tostring(design.level), first_reward_group_id = row.id, continuable_count = CONTINUE_PRICE,
    }, row) })
    master_rows('quest/event_reward_group', m.numbered(map(rewards, function(reward) return merge(reward, { group_id = row.id }) end), row.id * 10))
    waves.quest(merge(design, { kind = 'Event', id = row.id }))
end

return events
