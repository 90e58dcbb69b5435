-- The smith: his shop front over the 3D view with his comment, and the sale page, where pieces are picked from the
-- list and sold for their gold.
local eq = require('ui.equipment_parts')
local ui = require('ui.kit')
local theme = ui.theme

local ROOT, SMITH, SMITH_COMMENT, SMITH_SELL_BG, SMITH_SELL = 0, 1, 2, 3, 4

local function shop_button(words, icon, click, style)
    return ui.button { words, name = click, icon = icon, click = click, style = style or 'normal', font = 36, size = { 470, 120 } }
end

local front = ui.canvas {
    slot = SMITH, style = 'bottom',
    ui.group {
        anchor = 'top_wide', at = { 0, -240 }, size = 140,
        ui.back_button { name = 'SmithBack', click = 'OnSmithBack', anchor = 'left', at = { 24, 0 } },
        ui.title { '鍛冶屋', anchor = 'center' },
    },
    ui.panel {
        anchor = 'bottom', at = { 0, 290 }, size = { 1020, 330 },
        ui.grid {
            anchor = 'center', size = { 960, 260 }, cell = { 470, 120 }, columns = 2, spacing = { 20, 20 },
            shop_button('装備売却', '💰', 'OnSmithSell', 'primary'),
            shop_button('交換所', '⚖', 'OnSmithChangeItem'),
            shop_button('サファイア購入', '💎', 'OnSmithBuySapphire'),
            shop_button('もどる', '↩', 'OnSmithBack', 'quiet'),
        },
    },
}

local comment = ui.canvas {
    slot = SMITH_COMMENT, style = 'zoom',
    ui.balloon {
        anchor = 'top', at = { 140, -420 }, size = { 640, 200 },
        ui.text { '使わない装備があるなら\nゴールドで買い取るぜ！', font = 34, color = theme.ink, wrap = true, inset = { 30, 20 } },
    },
}

local function counter(caption, bind, x)
    return ui.group {
        anchor = 'bottom_left', at = { x, 150 }, size = { 300, 64 },
        ui.text { caption, font = theme.small, color = theme.mist, align = 'left', anchor = 'left', size = { 130, 56 } },
        ui.number { bind = bind, font = 40, align = 'right', anchor = 'right', size = { 170, 60 } },
    }
end

-- The sale page starts below the dock's header, as the top page does, so that the player's gold stays in sight while
-- choosing and after a sale.
local sale = ui.canvas {
    slot = SMITH_SELL, style = 'bottom',
    ui.group {
        anchor = 'top_wide', at = { 0, -240 }, size = 140,
        ui.back_button { name = 'SmithSellBack', click = 'OnSmithSellBack', anchor = 'left', at = { 24, 0 } },
        ui.title { '装備売却', anchor = 'center' },
    },
    eq.detail_card { bind = 'EquipmentEquipmentStatus', anchor = 'top', at = { 0, -390 }, width = 1020 },
    ui.panel {
        anchor = 'bottom', at = { 0, 24 }, size = { 1040, 1180 },
        ui.button { label = 'SortedText', name = 'SmithSort', click = 'OnOpenEquipmentSortWindow', anchor = 'top_left', at = { 20, -20 }, size = { 280, 104 }, font = 34 },
        ui.text { bind = 'Orderedtext', font = 32, color = theme.mist, anchor = 'top_left', at = { 310, -44 }, size = { 110, 56 } },
        ui.text { '所持数', font = theme.small, color = theme.mist, align = 'right', anchor = 'top_right', at = { -250, -44 }, size = { 140, 56 } },
        ui.text { bind = 'EquipmentCount', font = 36, align = 'right', anchor = 'top_right', at = { -30, -40 }, size = { 220, 60 } },
        eq.equipment_list { list = 'SmithSellEquipmentList', inset = { 20, 140, 20, 250 } },
        ui.text { '装備がありません', bind = 'NoEquipmentText', color = theme.mist, active = false, size = { 900, 80 } },
        ui.text { '条件に合う装備がありません', bind = 'NoEquipmentSortedText', color = theme.mist, active = false, size = { 900, 80 } },
        counter('選択数', 'SmithSellSelectCount', 40),
        counter('売却額', 'SmithSellEarnGold', 380),
        ui.tap_area {
            bind = 'EquipmentSellButton', name = 'SmithSellSell', click = 'OnSmithSellSell', sprite = 'button_primary',
            anchor = 'bottom', at = { 0, 24 }, size = { 600, 116 },
            ui.label { '売却する', font = 42, color = theme.white },
        },
    },
}

template('hud/prefab/smith_menu_root.prefab', ui.menu('SmithMenu') {
    -- Over the party screen and under the dock, whose header with the player's gold stays shown on both pages.
    order = theme.order.menu + 40,
    ui.canvas { slot = ROOT },
    front,
    comment,
    ui.canvas { slot = SMITH_SELL_BG, ui.backdrop {} },
    sale,
})
