-- The quest tab of the home.
local dungeon_map = require('quest.dungeon_map')
local parts = require('quest.parts')
local rows = require('quest.rows')
local ui = require('ui.kit')
local world_window = require('quest.world_window')
local theme = ui.theme

-- QuestMenu::CanvasType.
local ROOT, TOP, TOP_BG, QUEST, QUEST_BUTTON, WORLDS, EVENT_BANNER, EVENT_DETAIL, DUNGEON_BANNER = 0, 1, 2, 3, 4, 5, 6, 7, 8
local AREA, FADER, AREA_RELEASE, DUNGEON_OLD, FIRST_REWARD, OPEN_CONDITIONS, WORLDS_BG, WORLDS_FRAME = 9, 10, 11, 12, 13, 14, 15, 16

local function top_screen()
    local function banner(name, index, bind, marks)
        return ui.tap_area {
            name = name, bind = bind, click = 'QuestMenu.OnTop' .. name, size = { 940, 290 },
            ui.image { bind = 'Banners[' .. index .. ']' }, marks,
        }
    end
    return ui.widget('QuestTop') {
        bind = 'QuestTop', inset = parts.BODY, DisableColor = theme.rgba('#8a8ea0'),
        ui.column {
            align = 'center', spacing = 44,
            banner('Quest', 1),
            banner('Event', 0),
            banner('Dungeon', 2, 'DungeonButton', {
                ui.group { bind = 'DungeonOpenObject', dungeon_map.stamina { bind = 'QuestMenu.TopDungeonStamina', anchor = 'bottom_right', at = { -20, 64 } } },
                ui.band { bind = 'DungeonUnOpenObject', size = { 760, 90 }, ui.label { 'ワールド5クリアで解放', font = theme.heading } },
            }),
            banner('Arena', 3),
        },
    }
end

local function map_header()
    return ui.band {
        anchor = 'top', at = { 0, -20 }, size = { 900, 136 },
        ui.number { bind = 'WorldNumberText', font = 52, anchor = 'top_wide', size = 76 },
        ui.label { bind = 'WorldNameText', anchor = 'bottom_wide', at = { 0, 10 }, size = 52 },
    }
end

local function map_buttons()
    local function course_button(words, course, style)
        return ui.button { words, bind = 'DifficultyMenuDifficultyButtons[]', click = { 'OnDifficultyMenuButton', course }, style = style, size = { 300, 104 } }
    end
    local function course_badge(words, color)
        return ui.badge { words, bind = 'QuestButtonDifficultyButtons[]', color = color, anchor = 'bottom', at = { 0, -26 }, size = { 160, 48 } }
    end
    return {
        ui.back_button { click = 'OnTopQuestBack', anchor = 'top_left', at = { 24, -28 } },
        ui.round_button { 'ワールド', name = 'Worlds', icon = '🌍', click = 'OnButtonWorld', size = 150, anchor = 'bottom_left', at = { 44, 70 } },
        ui.round_button {
            name = 'Course', icon = '⚔', click = 'OnButtonDifficulty', size = 150, anchor = 'bottom_right', at = { -44, 70 },
            course_badge('ノーマル', '#2f8bff'), course_badge('ハード', '#d63a3a'),
        },
        ui.column {
            bind = 'QuestDifficultyButtons', active = false, anchor = 'bottom_right', at = { -20, 236 }, size = { 300, 220 }, spacing = 10,
            course_button('ノーマル', 1, 'normal'), course_button('ハード', 2, 'danger'),
        },
    }
end

local function area_list()
    return {
        ui.dim { color = '#060a2270' },
        ui.window {
            title_label = 'QuestAreaName', size = { 960, 840 },
            ui.scroll { list = 'AreaListRoot', spacing = 22, padding = 18, inset = { 30, 90, 30, 40 } },
            ui.close_button { click = 'OnAreaMenuBack', anchor = 'top_right', at = { 22, 26 } },
        },
    }
end

local function announcement()
    local function state(trigger, time, words)
        return merge({ trigger, trigger = trigger, next = 'hidden', [':alpha'] = { 0, 0, 0.15, 1, time - 0.25, 1, time, 0 } }, words)
    end
    return ui.group {
        bind = 'AreaReleaseAnimator', alpha = 0, touch = false,
        ui.image { name = 'Rays', sprite = 'rays', color = '#fff0b0a0', size = 1000, scale = 0 },
        ui.band { size = { 1400, 200 } },
        ui.number { name = 'Words', bind = 'AreaReleaseString', font = 104, size = { 1000, 180 } },
        ui.motion.animator {
            { 'hidden' },
            state('AreaClearAnimation', 1.6, { ['Words:scale'] = { 0, 2.2, 0.2, 0.95, 0.3, 1 } }),
            state('WorldClearAnimation', 1.9, { ['Words:scale'] = { 0, 0, 0.3, 1.2, 0.45, 1 }, ['Rays:scale'] = { 0, 0, 0.4, 1.3 }, ['Rays:angle'] = { 0, 0, 1.9, -50 } }),
            state('WorldNameAnimation', 1.9, { ['Words:x'] = { 0, 500, 0.35, 20, 1.6, -20, 1.9, -500 } }),
        },
    }
end

local function reveal_effect(bind, sprite, motion)
    return ui.image { bind = bind, sprite = sprite, color = theme.bright_gold, size = 520, alpha = 1, ui.motion.animator { merge({ 'play' }, motion) } }
end

local function banner_list(slot, words, list, back, label)
    return ui.canvas {
        slot = slot, style = 'right',
        ui.group { inset = parts.BODY, parts.heading { words, back = back, label = label }, ui.scroll { list = list, spacing = 28, padding = 20, inset = { 0, 150, 0, 0 } } },
    }
end

-- The banner keeps the shape of the event's picture, and leaves the corner to the back button.
local function event_detail()
    return ui.group {
        inset = parts.BODY,
        ui.image { name = 'EventBanner', bind = 'EventDetailTopBanner', anchor = 'top_right', at = { -20, -20 }, size = { 860, 344 } },
        ui.scroll { list = 'EventDetailListRoot', spacing = 20, padding = 18, inset = { 0, 384, 0, 0 } },
        ui.back_button { click = 'OnEventDetailListBack', anchor = 'top_left', at = { 16, -10 } },
        ui.button { '詳細', bind = 'EventInfoButton', click = 'OnEventInfo', anchor = 'top_right', at = { -50, -244 }, size = { 200, 90 } },
    }
end

template('hud/prefab/quest_menu_root.prefab', ui.menu('QuestMenu') {
    id = 'QuestMenu',
    AreaClearTint = theme.rgba('#9fe8ff'), WorldClearTint = theme.rgba('#ffc93c'),
    ui.canvas {
        slot = ROOT,
        ui.canvas { slot = TOP_BG },
        ui.canvas { slot = TOP, style = 'left', top_screen() },
        ui.canvas { slot = QUEST, ui.group { inset = parts.BODY, map_header() } },
        ui.canvas { slot = QUEST_BUTTON, ui.group { inset = parts.BODY, map_buttons() } },
        -- The events' list, and the arena's in its place: the code names the one that it shows.
        banner_list(EVENT_BANNER, 'イベント', 'EventBannerListRoot', 'OnEventBannerListBack', 'EventBannerTitle'),
        banner_list(DUNGEON_BANNER, 'ダンジョン', 'DungeonBannerListRoot', 'OnDungeonBannerListBack'),
        ui.canvas { slot = EVENT_DETAIL, style = 'right', event_detail() },
        ui.canvas { slot = DUNGEON_OLD, dungeon_map.old { bind = 'DungeonMap', menu = node_ref('QuestMenu') } },
        ui.canvas { slot = AREA, style = 'popup', area_list() },
        world_window { background = WORLDS_BG, chart = WORLDS, frame = WORLDS_FRAME },
        ui.canvas { slot = AREA_RELEASE, IsInteractEnable = false, announcement() },
        parts.reward_window(FIRST_REWARD),
        parts.conditions_window(OPEN_CONDITIONS),
        ui.canvas { slot = FADER, ui.block { name = 'QuestMapCover', color = theme.ink, touch = true } },
    },
    parts.originals {
        rows.story_quest(), rows.event_quest(), rows.banner(), parts.reward_row(),
        ui.image { bind = '_WhiteOut', sprite = 'round', alpha = 0 },
        reveal_effect('_ParticleWorldOpen1', 'ring', { [':scale'] = { 0, 2, 0.7, 0.4 }, [':alpha'] = { 0, 0, 0.3, 1, 0.7, 0 } }),
        reveal_effect('_ParticleWorldOpen2', 'rays', { [':scale'] = { 0, 0.5, 1, 2 }, [':alpha'] = { 0, 1, 1, 0 } }),
    },
})

template('hud/prefab/equipment_over_root.prefab', ui.menu('EquipmentOverWindow') {
    order = 'popup',
    ui.canvas { slot = 1, ui.dim {} },
    ui.canvas {
        slot = 0, style = 'zoom',
        ui.window {
            title = '装備がいっぱいです', padding = { 56, 116, 56, 56 }, spacing = 52,
            ui.text { '装備の所持数が上限を超えています。\n鍛冶屋で売却や合成をしてから\nクエストに出発しましょう。', size = { 820, 0 }, fit = 'height' },
            ui.row {
                size = { 820, 116 }, spacing = 40,
                ui.button { 'ホームへ', click = 'OnHome', style = 'quiet', parts.back_key() },
                ui.button { '鍛冶屋へ', click = 'OnSmith', style = 'primary' },
            },
        },
    },
})
