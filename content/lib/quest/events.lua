-- The rows of the events: a world with its banner and the days it is held, and each quest with its first-clear
-- rewards and its waves.
local fields = require('fields')
local icons = require('ui.icons')
local m = require('materials')
local rows = require('relations')
local waves = require('story.waves')
local events = {}

local EVENT = 1
local CONTINUE_PRICE = 5

-- The event worlds of every kind (QUEST_CATEGORY: an event, an old dungeon, the multiplayer quests), their quests and
-- first-clear rewards, and the days that each world of an event or a dungeon is held for, which the server rolls.
declare_master('quest/event_world', {
    name = 'text', quest_type = { 'whole', values = { EVENT, 2, 3 } }, view_order = { 'whole', min = 1 }, banner_id = { 'whole', min = 1 },
    is_event_info = { 'flag', optional = true }, is_event_url = merge(fields.address(), { optional = true }), is_event_webtytle = { 'text', optional = true },
})
local OPTIONAL_WHOLE = { 'whole', min = 0, optional = true }
declare_master('quest/event_quest', {
    world_id = { 'whole', ref = 'quest/event_world' }, name = 'text', cource = { 'whole', min = 1 }, view_order = { 'whole', min = 1 },
    difficulty_desc = 'text', continuable_count = { 'whole', min = 0 },
    first_reward_group_id = { 'whole', ref = 'quest/event_reward_group', key = 'group_id' },
    reward_group_id = { 'whole', ref = 'quest/event_reward_group', key = 'group_id', none = 0, optional = true },
    restriction_id = { 'whole', ref = 'quest/restriction', none = 0, optional = true },
    pre_quest_id = { 'whole', ref = 'quest/event_quest', none = 0, optional = true },
    -- The floors of an old dungeon: where each stands on its map, and the line to the next.
    is_top = { 'flag', optional = true }, is_boss = { 'flag', optional = true }, dungeon_floor_number = { 'whole', min = 1, optional = true },
    dungeon_stamina = OPTIONAL_WHOLE, clear_line_id = { 'whole', min = 0, max = 2, optional = true },
    icon_id = { 'whole', min = 0, optional = true, names = 'icon', as = icons.NAMES.floor },
    point_x = { 'whole', optional = true }, point_y = { 'whole', optional = true },
})
-- The event menu lists each kind's worlds by view_order; an old dungeon's floor opens once the one before it, on the
-- same map, is cleared.
declare_together('quest/event_world', { rows.unique { 'view_order', per = 'quest_type', say = 'the menu lists the worlds of a kind by view_order' } })
declare_together('quest/event_quest', {
    rows.chain { 'pre_quest_id', none = 0, same = 'world_id', say = 'a prerequisite that is never cleared keeps it shut' },
})
declare_master('quest/event_reward_group', merge(m.FIELDS, { group_id = { 'whole', min = 1 } }))
declare_server('periods', {
    kind = { 'text', values = { 'Event', 'Dungeon' } },
    world_id = { 'whole', ref = function(row) return row.kind == 'Dungeon' and 'quest/dungeon_world' or 'quest/event_world' end,
        say = 'a whole number that is the id of a row of quest/event_world, or of quest/dungeon_world for a dungeon' },
    days = { 'whole', min = 1 },
}, { 'kind', 'world_id' })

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
