-- The pages that greet a player at home: login bonuses, the reward dialog and the running event's ranking.
local rewards = require('ui.rewards')
local ui = require('ui.kit')
local theme = ui.theme

local CELL = { 196, 240 }

local function slam() return ui.motion.animator { { 'slam', [':scale'] = { 0, 3, 0.16, 0.9, 0.28, 1 }, [':alpha'] = { 0, 0, 0.12, 1 } } } end

-- The ring sits between the day and the reward's amount, so that both stay readable under it.
local function stamp(p)
    return ui.group(merge({
        active = false,
        ui.image { sprite = 'round', color = '#0b103090' },
        ui.image { name = 'GetMark', sprite = 'ring', color = theme.bad, at = { 0, 6 }, size = 110 },
        ui.label { 'GET', font = 44, color = theme.bad, outline_color = theme.white, at = { 0, 6 }, size = { 110, 60 }, angle = 14 },
    }, p))
end

local function premium_mark() return ui.icon { bind = 'PremiumImage', sprite = 'star', active = false, anchor = 'top_right', at = { 12, 14 }, size = 64 } end

local cell = ui.widget('LoginBonusRewardStatus') {
    bind = 'LoginBonusRewardListBase', size = CELL, active = false,
    ui.list_row {},
    ui.text { bind = 'DayText', font = 32, color = theme.gold, anchor = 'top', at = { 0, -10 }, size = { 180, 48 } },
    rewards.icon { bind = 'MultiIconFace', anchor = 'bottom', at = { 0, 20 }, size = 156 },
    premium_mark(),
    stamp { bind = 'GotImage' },
    attach(stamp { bind = 'GetImage', alpha = 1 }, slam()),
    ui.badge { 'NEXT', bind = 'NextImage', active = false, alpha = 1, anchor = 'bottom', at = { 0, -20 }, size = { 130, 48 }, color = '#2f9e4f', slam() },
}

local function celebration(bind, words)
    return ui.group {
        bind = bind, active = false, alpha = 1, touch = false,
        ui.motion.animator { {
            'burst', [':alpha'] = { 0, 0, 0.15, 1, 1.3, 1, 1.6, 0 },
            ['Words:scale'] = { 0, 2.4, 0.25, 0.95, 0.4, 1 }, ['Rays:angle'] = { 0, 0, 1.6, -50 },
        } },
        ui.dim { touch = false },
        ui.image { name = 'Rays', sprite = 'rays', color = '#fff0b090', size = 1500 },
        ui.number { words, name = 'Words', font = 110, size = { 1000, 180 } },
    }
end

local function close_button(p) return ui.button(merge({ 'とじる', obj('AndroidBackButton') {}, style = 'primary' }, p)) end

local bonus_page = ui.canvas {
    style = 'zoom',
    ui.window {
        name = 'LoginBonusBoard', title_label = 'LoginBonusWindowTitle', size = { 980, 0 }, padding = { 40, 100, 40, 56 }, spacing = 36,
        ui.inset {
            bind = 'LoginBonusRewardFrame', size = { 892, 300 },
            ui.grid { bind = { 'LoginBonusListRoot', 'LoginBonusRewardGridLayoutGroup' }, cell = CELL, columns = 4, spacing = { 16, 28 }, padding = { 24, 28 } },
        },
        ui.group {
            bind = 'LoginBonusBannerFrame', size = { 892, 310 },
            ui.icon { bind = 'LoginBonusBannerImage', anchor = 'top', size = { 892, 240 } },
            ui.text { bind = 'LoginBonusBannerText', anchor = 'bottom', size = { 892, 56 } },
        },
        close_button { bind = 'LoginBonusCloseButton', click = 'OnLoginBonusClose' },
        ui.button { 'とじる', bind = 'LoginBonusCloseButtonGray', style = 'quiet', disabled = true },
    },
    cell,
    celebration('LoginBonusSpecialLoginBonusEffect', 'SPECIAL BONUS!'),
    celebration('LoginBonusEventLoginBonusCompleteEffect', 'COMPLETE!'),
}

local ranking_list = ui.recycled {
    bind = { 'RankingInfiniteScroll', 'RankingListControllerLimited' }, count = 10, Enabled = false,
    cell = require('ui.ranking_row') { anchor = 'top' },
    obj('LoginRankingListControllerLimited') { Enabled = false },
}

local ranking_page = ui.canvas {
    style = 'zoom',
    ui.window {
        title = '総合ランキング', size = { 980, 1460 },
        ui.inset { inset = { 40, 96, 40, 210 }, ui.scroll { inset = 8, content = ranking_list } },
        close_button { click = 'OnRankingClose', anchor = 'bottom', at = { 0, 56 } },
    },
}

-- Smaller than the board, which stays in sight around it.
local reward_dialog = ui.canvas {
    style = 'zoom',
    ui.window {
        name = 'RewardWindow', title_label = 'RewardDialogTitle', at = { 0, -60 }, size = { 780, 0 }, padding = { 48, 140, 48, 72 }, spacing = 20,
        ui.widget('LoginBonusRewardStatus') {
            bind = 'RewardDialogStatus', size = { 660, 330 },
            ui.image { sprite = 'rays', color = '#fff0b050', at = { 0, 36 }, size = 420, ui.motion.spin(16) },
            rewards.icon { bind = 'MultiIconFace', at = { 0, 36 }, size = 210 },
            ui.label { bind = 'Name', font = theme.heading, anchor = 'bottom', size = { 660, 64 } },
        },
        ui.text { bind = 'RewardDialogSammary', size = { 660, 0 }, wrap = true, fit = 'height', color = theme.mist },
        ui.button { 'OK', name = 'TakeReward', click = 'OnRewardDialogClose', style = 'primary', obj('AndroidBackButton') {} },
    },
}

local vip_page = ui.canvas {
    style = 'zoom',
    ui.window {
        title = 'Quorvelログインボーナス', size = { 980, 0 }, padding = { 40, 100, 40, 56 }, spacing = 28,
        ui.icon { bind = 'VipLoginBonusBanner', size = { 892, 240 } },
        ui.number { bind = 'VipLoginDayCount', font = theme.large, size = { 600, 90 } },
        ui.column { bind = 'VipLoginBonusRewardListRoot', size = { 860, 0 }, spacing = 12, fit = true },
        close_button { click = 'OnVipLoginBonusClose' },
    },
    ui.widget('LoginBonusRewardStatus') {
        bind = 'VipLoginBonusRewardStatus', size = { 860, 168 }, active = false,
        ui.list_row {},
        rewards.icon { bind = 'MultiIconFace', anchor = 'left', at = { 20, 0 }, size = 136 },
        ui.text { bind = 'Name', align = 'left', font = 40, inset = { 184, 0, 40, 0 } },
        premium_mark(),
    },
}

template('hud/prefab/loginbonus_menu_root.prefab', ui.menu('LoginBonusMenu') {
    order = theme.order.popup - 10, LoginBonusListElementMax = 7,
    ui.canvas {}, ui.canvas { ui.dim {} }, bonus_page, ranking_page, ui.canvas { ui.dim {} }, reward_dialog, vip_page,
})

local SUBMENU_NOTIFICATION = 4
master_rows('link/link', { { pk = SUBMENU_NOTIFICATION, id = SUBMENU_NOTIFICATION, link_type = SUBMENU_NOTIFICATION, url = '/notices', link_tytle = 'お知らせ' } })
