-- The mission menu, with its four lists, and the menu of one mission panel.
local rewards = require('ui.rewards')
local ui = require('ui.kit')
local icons = require('ui.icons')
local theme = ui.theme

local ROW = { 900, 236 }
local ICON = 150
-- The lists' place inside the window, which their canvases share.
local LIST_AREA = { at = { 0, 10 }, size = { 920, 1100 } }

local row = ui.widget('MultiStatus') {
    bind = 'MissionBase', size = ROW, active = false,
    ui.list_row {},
    ui.group {
        anchor = 'left', at = { 22, 0 }, size = ICON,
        ui.image { bind = 'IconBase', sprite = 'inset', active = false },
        ui.icon { bind = 'Sapphire', sprite = icons.sapphire, inset = ICON * 0.1, active = false },
        ui.icon { bind = 'Gold', sprite = icons.coin, inset = ICON * 0.1, active = false },
        ui.icon { bind = 'Face', inset = ICON * 0.05, active = false },
    },
    -- As wide as the room left of the buttons, so that a description breaks only when it cannot fit there.
    ui.text { bind = 'Detail', font = 32, align = 'left', wrap = true, anchor = 'top_left', at = { 196, -14 }, size = { 472, 90 } },
    ui.label { bind = 'Name', font = theme.small, align = 'left', anchor = 'top_left', at = { 196, -112 }, size = { 300, 44 } },
    ui.number { bind = 'Number', font = theme.small, align = 'left', anchor = 'top_left', at = { 500, -112 }, size = { 140, 44 } },
    ui.group {
        bind = 'ProgressRect', anchor = 'bottom_left', at = { 196, 20 }, size = { 440, 56 }, active = false,
        ui.image { sprite = 'gauge', anchor = 'bottom_left', size = { 440, 24 } },
        ui.image { bind = 'ProgressBarMask', sprite = 'gauge_fill', color = theme.good, anchor = 'bottom_left', at = { 4, 4 }, size = { 432, 16 } },
        ui.text { bind = 'Progress', font = 28, color = theme.mist, align = 'right', anchor = 'top_right', at = { 0, 8 }, size = { 260, 34 } },
    },
    ui.text { bind = 'RestTime', font = 28, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 196, 48 }, size = { 240, 34 }, obj('RestTimeText') {} },
    ui.button { '受け取る', bind = 'Receive', name = 'Receive', style = 'primary', font = 34, anchor = 'right', at = { -22, 0 }, size = { 200, 110 }, active = false },
    ui.button { '挑戦する', bind = 'Charenge', name = 'Challenge', style = 'good', font = 34, anchor = 'right', at = { -22, 0 }, size = { 200, 110 }, active = false },
    ui.group {
        bind = 'IsClear', anchor = 'right', at = { -40, 0 }, size = { 180, 110 }, active = false,
        ui.image { sprite = 'pill', color = '#2f9e4f' },
        ui.label { '達成', font = 36 },
    },
}

local function arrow(method, step, glyph_angle)
    return ui.round_button { name = step < 0 and 'PagePrev' or 'PageNext', glyph = 'arrow', glyph_angle = glyph_angle, size = 100, click = { method, step } }
end

-- A list of rows with its notice for an empty list, and for the paged lists their page counter.
-- The centres of the four tabs along the window, and the line under them that marks the list on show.
local TAB_X = { -345, -115, 115, 345 }
local TAB_LINE_Y = 616

local function list_canvas(p)
    return ui.canvas {
        slot = p.slot,
        ui.image { name = 'TabMark', sprite = 'pill', color = theme.gold, at = { TAB_X[p.slot - 2], TAB_LINE_Y }, size = { 190, 12 } },
        ui.group(merge({
            ui.scroll { bind = p.scroll, list = p.root, spacing = 12, padding = 12, inset = { 0, 0, 0, p.page and 120 or 0 } },
            ui.text { p.empty or '', bind = p.empty_bind, color = theme.mist, active = false, size = { 800, 80 } },
            p.page and ui.row {
                anchor = 'bottom', at = { 0, 0 }, size = { 600, 100 }, spacing = 24,
                arrow(p.page_method, -1, 180),
                ui.number { bind = p.page, font = 44, align = 'right', size = { 100, 80 } },
                ui.label { '/', font = 44, size = { 40, 80 } },
                ui.number { bind = p.page_max, font = 44, align = 'left', size = { 100, 80 } },
                arrow(p.page_method, 1, 0),
            } or false,
        }, LIST_AREA)),
    }
end

local function tab(p)
    return ui.button {
        p[1], name = p.name, click = p.click, bind = p.bind, font = 36, size = { 218, 100 },
        ui.badge { '!', bind = p.badge, active = false, anchor = 'top_right', at = { 12, 16 }, size = { 56, 48 } },
    }
end

local frame = ui.canvas {
    slot = 2, style = 'popup',
    ui.window {
        title = 'ミッション', size = { 1000, 1680 },
        ui.row {
            anchor = 'top', at = { 0, -112 }, size = { 940, 100 }, spacing = 12,
            tab { 'ミッション', name = 'NowTab', click = 'OnReceivedListNow', badge = 'NowMissionBudge[]' },
            tab { '達成済み', name = 'ReceivedTab', click = 'OnNowListReceived' },
            tab { 'デイリー', name = 'DailyTab', click = 'OnDailyList', bind = 'DailyButton[]', badge = 'DailyMissionBudge[]' },
            tab { 'スペシャル', name = 'SpecialTab', click = 'OnSpecialList', badge = 'SpecialMissionBudge[]' },
        },
        ui.row {
            anchor = 'bottom', at = { 0, 44 }, size = { 900, 116 }, spacing = 40,
            ui.back_button { click = 'OnListBack', size = 112 },
            ui.button { '一括受け取り', bind = 'ReceiveAll', name = 'ReceiveAll', click = '_OnReceiveAll', style = 'primary', size = { 440, 116 } },
            ui.button { '一括受け取り', bind = 'DammyReceiveAllButton', style = 'quiet', disabled = true, active = false, size = { 440, 116 } },
        },
    },
    -- The lists live inside the frame, so that closing the frame closes whichever of them is open.
    list_canvas { slot = 3, scroll = 'NowListScrollRect', root = 'NowListRoot', empty = '挑戦中のミッションはありません', empty_bind = 'NotCharengeText', page = 'NowPage', page_max = 'NowPageMax', page_method = 'OnNowListPageChange' },
    list_canvas { slot = 4, scroll = 'ReceivedListScrollRect', root = 'ReceivedListRoot', empty = '達成したミッションはありません', empty_bind = 'NotReceiveText', page = 'ReceivedPage', page_max = 'ReceivedPageMax', page_method = 'OnReceivedListPageChange' },
    list_canvas { slot = 5, root = 'DailyMissionRoot' },
    list_canvas { slot = 6, root = 'SpecialMissionRoot', empty = 'スペシャルミッションはありません', empty_bind = 'NotSpecialText' },
}

template('hud/prefab/mission_menu_root.prefab', ui.menu('MissionMenu') {
    order = 'popup', MissionPerPage = 4,
    ui.canvas { slot = 0 },
    ui.canvas { slot = 1, ui.dim {} },
    frame,
    row,
})

-- One mission panel: its banner, the reward for completing it, a row for each mission, and a mission's detail.
local item = ui.widget('PanelMissionItemStatus') {
    bind = 'missionItemTemplate', size = { 880, 170 }, active = false,
    ui.image { bind = 'backgroundImage', sprite = 'inset' },
    rewards.icon { bind = 'rewardIcon', anchor = 'left', at = { 16, 0 }, size = 130 },
    ui.text { bind = 'descriptionText', font = 32, align = 'left', wrap = true, anchor = 'left', at = { 166, 12 }, size = { 440, 100 } },
    ui.text { '挑戦中', bind = 'statusTexts[]', font = 28, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 166, 12 }, size = { 300, 36 } },
    ui.text { '達成！', bind = 'statusTexts[]', font = 28, color = theme.gold, align = 'left', anchor = 'bottom_left', at = { 166, 12 }, size = { 300, 36 } },
    ui.text { '受け取り済み', bind = 'statusTexts[]', font = 28, color = theme.good, align = 'left', anchor = 'bottom_left', at = { 166, 12 }, size = { 300, 36 } },
    ui.button { '詳細', bind = 'missionDetailButton', name = 'Detail', click = 'PanelMissionItemStatus.OnMissionDetail', font = 34, anchor = 'right', at = { -20, 0 }, size = { 220, 104 } },
    ui.button { '受け取る', bind = 'getRewardButton', name = 'GetReward', click = 'PanelMissionItemStatus.OnGetReward', style = 'primary', font = 34, anchor = 'right', at = { -20, 0 }, size = { 220, 104 } },
    ui.group {
        bind = 'missionCompleteImage', anchor = 'right', at = { -40, 0 }, size = { 180, 104 },
        ui.image { sprite = 'pill', color = '#2f9e4f' },
        ui.label { 'クリア', font = 36 },
    },
}

-- A timed flourish over the whole screen, which a tap cuts short. The words, nearly as wide as the screen, grow into
-- place and swell only a little past their size, so that no letter is ever cut by the screen's edges.
local function effect(bind, words, color)
    return ui.widget('PanelMissionEffectStatus') {
        bind = bind, active = false, alpha = 1, fields = { playbackTime = 1.6, enableSkip = true },
        ui.motion.animator { {
            'burst', [':alpha'] = { 0, 0, 0.15, 1, 1.3, 1, 1.6, 0 },
            ['Words:scale'] = { 0, 0.4, 0.2, 1.05, 0.35, 1 }, ['Rays:angle'] = { 0, 0, 1.6, -60 },
        } },
        ui.dim { touch = false },
        ui.image { name = 'Rays', sprite = 'rays', color = color, size = 1500 },
        ui.number { words, name = 'Words', font = 100, size = { 1000, 180 } },
        ui.tap_area { name = 'Skip', still = true, click = 'PanelMissionEffectStatus.OnClick' },
    }
end
local complete_effect = effect('panelCompleteEffect', 'パネルコンプリート！', '#fff0b090')
local prize_effect = effect('specialRewardAcquireEffect', 'コンプリート報酬獲得！', '#b0f0ff90')

local list = ui.canvas {
    style = 'popup',
    ui.window {
        title = 'パネルミッション', size = { 1000, 1680 },
        ui.icon { bind = 'bannerImage', anchor = 'top', at = { 0, -110 }, size = { 900, 240 } },
        ui.group {
            anchor = 'top', at = { 0, -370 }, size = { 900, 150 },
            ui.image { sprite = 'inset' },
            ui.text { 'コンプリート報酬', color = theme.gold, align = 'left', anchor = 'left', at = { 30, 0 }, size = { 420, 60 } },
            rewards.icon { bind = 'specialRewardIcon', anchor = 'right', at = { -30, 0 }, size = 126 },
        },
        ui.inset {
            inset = { 40, 540, 40, 190 },
            ui.scroll { list = 'missionListFrame', spacing = 12, padding = 10 },
        },
        ui.row {
            anchor = 'bottom', at = { 0, 44 }, size = { 900, 116 }, spacing = 40,
            ui.back_button { click = 'OnMissionListClose', size = 112 },
            ui.button { 'お知らせ', name = 'Information', icon = 'ℹ', click = 'OnInformation', size = { 360, 116 } },
        },
    },
}

local detail = ui.canvas {
    style = 'popup',
    ui.window {
        title = 'ミッション詳細', size = { 900, 0 }, padding = { 56, 120, 56, 56 }, spacing = 28, close = 'OnMissionDetailClose',
        ui.row {
            size = { 780, 150 }, spacing = 24,
            rewards.icon { bind = 'missionDetailRewardIcon', size = 140 },
            ui.label { bind = 'missionDetailRewardName', align = 'left', size = { 600, 60 } },
        },
        ui.text { bind = 'missionDetailMissionDescription', wrap = true, align = 'left', size = { 780, 200 } },
    },
}

template('hud/prefab/panel_mission_menu_root.prefab', ui.menu('PanelMissionMenu') {
    order = 'popup',
    ui.canvas {}, ui.canvas { ui.dim {} }, list,
    ui.canvas { ui.dim {} }, detail,
    ui.group { complete_effect, prize_effect },
    item,
})
