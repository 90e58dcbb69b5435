-- The item exchange: the offers of a tab page by page, the detail of one with its price and count, and the window
-- that narrows the list by the kind of reward.
local rewards = require('ui.rewards')
local ui = require('ui.kit')
local theme = ui.theme

local ROOT, BG, LIST, DETAIL, FILTER_BG, FILTER = 0, 1, 2, 3, 4, 5
local PRICES = 3
-- The room for a price's figure beside its icon: "×10000" at the smallest text size.
local PRICE_COUNT = 120
local ROW = { 1000, 224 }

-- A row: the reward, its name, closing and remaining count, and the price icons joined by plus signs.
local offer_row = ui.builder('an offer row', 'offer_row',
    ui.options(ui.PLACED, { 'clickable', 'tap_name' }), function(p)
    local prices = {}
    for index = 1, PRICES do
        -- The figure goes beside the small icon, so that a price in gold keeps all its digits at full size.
        prices[#prices + 1] = ui.group {
            size = { 80 + 4 + PRICE_COUNT, 80 },
            rewards.icon { bind = 'RequiredMaterialIcons[]', size = 80, anchor = 'left', count = 'beside', count_width = PRICE_COUNT },
        }
        if index < PRICES then prices[#prices + 1] = ui.label { '+', bind = 'RequiredMaterialPlusIcons[]', font = 40, size = { 36, 80 }, active = false } end
    end
    return ui.widget('ChangeItemStatus')(merge({ size = ROW }, p, {
        ui.tap_area {
            name = p.tap_name, click = p.clickable and 'OnChangeItem' or nil, sprite = 'panel', still = not p.clickable,
            rewards.icon { bind = 'ItemIcon', anchor = 'left', at = { 24, 0 }, size = 150 },
            ui.label { bind = 'ItemName', font = 38, align = 'left', anchor = 'top_left', at = { 196, -18 }, size = { 470, 56 } },
            ui.text { '期限', font = 26, color = theme.mist, align = 'left', anchor = 'top_left', at = { 196, -76 }, size = { 80, 40 } },
            ui.text { bind = 'ItemReceiveDataAt', font = 28, align = 'left', anchor = 'top_left', at = { 276, -76 }, size = { 400, 40 } },
            ui.text { '残り', font = 26, color = theme.mist, align = 'left', anchor = 'top_right', at = { -200, -24 }, size = { 70, 40 } },
            ui.label { bind = 'ItemRemainChangeCount', font = 34, align = 'right', anchor = 'top_right', at = { -24, -20 }, size = { 170, 48 } },
            ui.row { anchor = 'bottom_left', at = { 196, 10 }, size = { 580, 80 }, spacing = 6, align = 'left', prices },
            ui.button { '詳細', bind = 'DetailButton', click = 'OnChangeItemDetail', anchor = 'bottom_right', at = { -24, 16 }, size = { 180, 96 }, font = 32, active = false },
        },
    }))
end)

local TABS = { { 'イベント', 'OnTabEventButton' }, { '通常', 'OnTabNormalButton' }, { 'Quorvel', 'OnTabVipButton' }, { 'アリーナ', 'OnTabArenaButton' } }

local function tab_button(tab)
    return ui.tap_area {
        name = tab[2], click = tab[2], size = { 240, 104 },
        ui.image { bind = 'ListTabButtons[]', sprite = 'button_primary', active = false },
        ui.image { bind = 'ListTabButtonsGray[]', sprite = 'button_quiet' },
        ui.label { tab[1], font = 34, color = theme.white },
    }
end

-- The list and the detail start below the dock's header, which stays over the exchange with the player's gold.
local list = ui.canvas {
    slot = LIST, style = 'bottom',
    ui.group {
        anchor = 'top_wide', at = { 0, -240 }, size = 140,
        ui.back_button { name = 'ChangeItemClose', click = 'OnListClose', anchor = 'left', at = { 24, 0 } },
        ui.title { '交換所', anchor = 'center' },
        ui.round_button { name = 'ChangeItemFilter', click = 'OnListFilter', icon = '🔍', anchor = 'right', at = { -24, 0 }, size = 104 },
    },
    ui.row { anchor = 'top', at = { 0, -400 }, size = { 1000, 104 }, spacing = 14, map(TABS, tab_button) },
    ui.panel {
        anchor = 'bottom', at = { 0, 40 }, size = { 1040, 1330 },
        ui.scroll { bind = 'ListChangeItemScrollRect', list = 'ListChangeItemRoot', inset = { 20, 20, 20, 150 }, spacing = 16, padding = 4 },
        ui.text { '交換できるアイテムはありません', bind = 'ListNoItemText', color = theme.mist, active = false, size = { 900, 80 } },
        ui.group {
            anchor = 'bottom', at = { 0, 24 }, size = { 700, 110 },
            ui.round_button { name = 'PagePrevious', click = { 'OnListPageChange', -1 }, glyph = 'arrow', glyph_angle = 180, anchor = 'left', size = 104 },
            ui.number { bind = 'ListPage', font = 44, align = 'right', anchor = 'center', at = { -60, 0 }, size = { 100, 70 } },
            ui.label { '/', font = 44, anchor = 'center', size = { 40, 70 } },
            ui.number { bind = 'ListPageMax', font = 44, align = 'left', anchor = 'center', at = { 60, 0 }, size = { 100, 70 } },
            ui.round_button { name = 'PageNext', click = { 'OnListPageChange', 1 }, glyph = 'arrow', anchor = 'right', size = 104 },
        },
    },
    offer_row { bind = 'ChangeItemBase', clickable = true, tap_name = 'ChangeItemRow', active = false },
}

local material_line = ui.widget('RequiredMaterialItemStatus') {
    bind = 'RequireMaterialBase', size = { 960, 130 }, active = false,
    EnoughColor = theme.rgba(theme.cream), NotEnoughColor = theme.rgba(theme.bad),
    ui.list_row {},
    rewards.icon { bind = 'ItemIcon', anchor = 'left', at = { 20, 0 }, size = 104, count = false },
    ui.label { bind = 'ItemName', font = 34, align = 'left', anchor = 'left', at = { 144, 0 }, size = { 380, 56 } },
    ui.text { '必要', font = 26, color = theme.mist, anchor = 'right', at = { -390, 0 }, size = { 70, 40 } },
    ui.number { bind = 'ItemNeedfully', font = 36, align = 'right', anchor = 'right', at = { -230, 0 }, size = { 150, 56 } },
    ui.text { '所持', font = 26, color = theme.mist, anchor = 'right', at = { -150, 0 }, size = { 70, 40 } },
    ui.label { bind = 'ItemPossenssion', font = 36, align = 'right', anchor = 'right', at = { -20, 0 }, size = { 130, 56 } },
}

-- A count button, which goes on counting while it is held, with a grey cover of its shape that takes its taps while
-- it is shown.
local function step_button(words, name, number, cover)
    return ui.group {
        size = { 150, 110 },
        ui.button { words, name = name, click = { 'OnDetailAddChangeItemCount', number }, hold = true, size = { 150, 110 }, font = 44 },
        ui.image { bind = cover, sprite = 'button_quiet', color = '#111a44c0', touch = true, active = false },
    }
end

local detail = ui.canvas {
    slot = DETAIL, style = 'bottom',
    ui.group {
        anchor = 'top_wide', at = { 0, -240 }, size = 140,
        ui.back_button { name = 'ChangeItemDetailBack', click = 'OnDetailBack', anchor = 'left', at = { 24, 0 } },
        ui.title { '交換', anchor = 'center' },
    },
    offer_row { bind = 'DetailChangeItem', anchor = 'top', at = { 0, -400 } },
    ui.panel {
        anchor = 'bottom', at = { 0, 40 }, size = { 1040, 1220 },
        ui.text { '必要なアイテム', font = theme.body, color = theme.gold, align = 'left', anchor = 'top_left', at = { 40, -24 }, size = { 600, 56 } },
        ui.scroll { bind = 'DetailRequireMaterialScrollRect', list = 'DetailRequireMaterialRoot', inset = { 20, 100, 20, 420 }, spacing = 12, padding = 4 },
        ui.text { '交換回数', font = theme.body, color = theme.gold, anchor = 'bottom', at = { 0, 320 }, size = { 400, 56 } },
        ui.row {
            anchor = 'bottom', at = { 0, 190 }, size = { 800, 120 }, spacing = 30,
            step_button('－', 'ChangeCountDown', -1, 'DetailDownButtonGray'),
            ui.inset { size = { 260, 110 }, ui.number { bind = 'DetailChangeCount', font = 60 } },
            step_button('＋', 'ChangeCountUp', 1, 'DetailUpButtonGray'),
        },
        ui.button { '交換する', bind = 'DetailChangeButton', name = 'ChangeItemChange', click = 'OnDetailChange', style = 'primary', anchor = 'bottom', at = { 0, 40 }, size = { 560, 120 } },
        ui.button { '交換する', bind = 'DetailChangeButtonGray', name = 'ChangeItemChangeGray', style = 'quiet', disabled = true, anchor = 'bottom', at = { 0, 40 }, size = { 560, 120 }, active = false },
    },
    material_line,
}

local KINDS = { 'オーブ', 'ゴールド', '装備', 'その他' }

-- The filter window and its shade cover the dock's header too, as a window over the whole screen does; the window over
-- its shade, whichever of the two opens first.
local function over_dock(step) return obj('Canvas') { SortOrder = theme.order.menu + 80 + step } end

local filter = ui.canvas {
    slot = FILTER, style = 'zoom', over_dock(1),
    ui.window {
        title = '絞り込み', size = { 900, 640 },
        ui.grid {
            anchor = 'top', at = { 0, -130 }, size = { 800, 236 }, cell = { 390, 110 }, columns = 2, spacing = { 20, 16 },
            map(KINDS, function(kind, index)
                return ui.tap_area {
                    name = 'Filter' .. index, click = { 'OnFilterButton', index - 1 },
                    ui.image { bind = 'FilterButtons[]', sprite = 'button_normal' },
                    ui.label { kind, font = 36, color = theme.white },
                }
            end),
        },
        ui.row {
            anchor = 'bottom', at = { 0, 40 }, size = { 820, 116 }, spacing = 24,
            ui.button { 'リセット', name = 'FilterReset', click = 'OnFilterReset', style = 'quiet', size = { 250, 116 } },
            ui.button { 'もどる', name = 'FilterBack', click = 'OnFilterBack', back = true, size = { 250, 116 } },
            ui.button { 'OK', name = 'FilterOk', click = 'OnFilterOk', style = 'primary', size = { 250, 116 } },
        },
    },
}

template('hud/prefab/change_item_menu_root.prefab', ui.menu('ChangeItemMenu') {
    -- Over the smith and the home's panels, under the dock's header.
    order = theme.order.menu + 45, ListPerPage = 6,
    FilterActiveColor = theme.rgba(theme.gold), FilterPassiveColor = theme.rgba('#6b7491'),
    ui.canvas { slot = ROOT },
    ui.canvas { slot = BG, ui.backdrop {} },
    list,
    detail,
    ui.canvas { slot = FILTER_BG, over_dock(0), ui.dim {} },
    filter,
})
