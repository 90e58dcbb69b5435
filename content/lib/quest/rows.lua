-- The rows of the quest menu's lists.
local icons = require('ui.icons')
local parts = require('quest.parts')
local ui = require('ui.kit')
local theme = ui.theme
local rows = {}

local function quest_face(chests)
    return {
        ui.tap_area {
            name = 'Quest', bind = 'Button', sprite = 'row',
            ui.label { bind = 'Name', font = theme.heading, align = 'left', anchor = 'top_left', at = { 40, -40 }, size = { 620, 70 } },
            ui.text { '難易度', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 42, 28 }, size = { 100, 50 } },
            ui.number { bind = 'Difficulty', align = 'left', anchor = 'bottom_left', at = { 146, 28 }, size = { 220, 50 } },
            parts.no_continue_mark { bind = 'IsNoContinue', anchor = 'bottom_left', at = { 380, 30 } },
        },
        ui.tap_area { name = 'Reward', click = 'OnClickReward', anchor = 'right', at = { -28, 0 }, size = 140, chests },
        parts.new_mark { anchor = 'top_left', at = { 18, 10 } },
        parts.clear_mark { anchor = 'top_left', at = { 18, 10 } },
    }
end

local function chests(waiting, won)
    return {
        ui.icon { bind = waiting, sprite = icons.chests.gold },
        ui.icon { bind = won, sprite = icons.chests.gold, color = '#8088a0a0', ui.icon { sprite = 'check', size = 84 } },
    }
end

function rows.story_quest()
    return ui.widget('QuestListStatus') {
        bind = 'QuestListBasePrefab', size = { 860, 200 },
        ui.group {
            name = 'Face', bind = 'Anim', alpha = 1, quest_face(chests('RequiredImages[0]', 'RequiredImages[1]')),
            ui.motion.animator {
                { 'idle', trigger = 'NormalOpen' },
                { 'clear', trigger = 'StartClearAnimation', next = 'idle', ['IsCleared:scale'] = { 0, 4, 0.2, 0.9, 0.3, 1 } },
                { 'new', trigger = 'StartNewAnimation', next = 'idle', [':alpha'] = { 0, 0, 0.25, 1 }, [':scale'] = { 0, 0.6, 0.25, 1.05, 0.4, 1 } },
            },
        },
    }
end

rows.event_quest = ui.builder("an event quest's row", 'rows.event_quest', ui.options { 'bind' }, function(p)
    return ui.widget('EventDetailStatus') {
        bind = p and p.bind or 'EventDetailBasePrefab', size = { 1016, 240 },
        quest_face(chests('UnOpenedTreasureBox', 'OpenedTreasureBox')),
        parts.rest_time { anchor = 'top_right', at = { -180, -14 } },
        ui.label { bind = 'RemainCountText', font = theme.small, align = 'right', anchor = 'bottom_right', at = { -180, 28 }, size = { 170, 44 } },
        ui.image {
            bind = 'IsLock', sprite = 'round', color = '#060a2290',
            ui.tap_area { name = 'Unlock', click = 'OnLock', still = true, ui.icon { '🔒', anchor = 'right', at = { -190, 0 }, size = 120 } },
        },
    }
end)

rows.banner = ui.builder("an event banner's row", 'rows.banner', ui.options { 'bind' }, function(p)
    return ui.widget('EventBannerStatus') {
        bind = p and p.bind or 'EventBannerBasePrefab', size = { 975, 260 }, DisableColor = theme.rgba('#666a80'),
        ui.tap_area {
            name = 'Banner', bind = 'Button',
            ui.image { bind = 'Face' },
            -- Darkens the foot of the picture, so that the time and the stamina read on any picture.
            ui.image { name = 'Foot', sprite = 'shade', color = theme.rgba(theme.ink, 0.8), anchor = 'bottom_wide', inset = { 12, 12 }, at = { 0, 12 }, size = 84 },
            parts.new_mark { anchor = 'top_left', at = { 14, 4 } },
            parts.clear_mark { anchor = 'top_left', at = { 14, 4 } },
            parts.rest_time { name = 'RestTime', anchor = 'bottom_right', at = { -40, 20 }, outline = 6 },
            ui.label { bind = 'ConditionWorldWorldText', font = theme.heading },
            ui.badge { '集計中', bind = 'Totalization', anchor = 'top_right', at = { -14, 4 }, size = { 140, 48 } },
            ui.row {
                bind = 'StaminaBase', anchor = 'bottom_left', at = { 30, 16 }, size = { 360, 50 }, align = 'left', spacing = 4,
                map({ 1, 2, 3, 4, 5 }, function() return ui.icon { '⚔', bind = 'StaminaIcons[]', size = 46 } end),
                -- The number counts only the stamina beyond the five icons, so it reads as more, as on the arena's page.
                ui.label { '+', name = 'StaminaPlusSign', font = theme.small, size = { 26, 46 } },
                ui.label { bind = 'StaminaPlusText', font = theme.small, align = 'left', size = { 70, 46 } },
            },
        },
    }
end)

return rows
