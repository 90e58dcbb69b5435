-- The inventory: the player's equipment, materials, secret notes and valuables, each on a page of its own.
local eq = require('ui.equipment_parts')
local ui = require('ui.kit')
local theme = ui.theme

-- One item with its count and description, 960 x 150.
local function item_row(bind)
    return ui.widget('ItemStatus') {
        bind = bind, size = { 960, 150 }, active = false,
        ui.list_row {},
        ui.card { icon = 'Face', anchor = 'left', at = { 14, 0 }, size = 126 },
        ui.label { bind = 'Name', font = 36, align = 'left', anchor = 'top_left', at = { 160, -14 }, size = { 560, 52 } },
        ui.text { bind = 'Detail', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 160, 14 }, size = { 780, 56 } },
        ui.text { '所持数', bind = 'OwnNumberLabel', font = theme.small, color = theme.mist, anchor = 'top_right', at = { -170, -16 }, size = { 110, 48 } },
        ui.number { bind = 'OwnNumber', font = 40, align = 'right', anchor = 'top_right', at = { -24, -12 }, size = { 140, 56 } },
    }
end

-- A group of items under one title, with up to five member cards.
local function group_row(bind)
    local members = {}
    for index = 1, 5 do
        members[index] = ui.widget('ItemStatus') {
            bind = 'ChildItems[]', size = { 170, 210 },
            ui.card { icon = 'Face', anchor = 'top', size = 150 },
            ui.number { bind = 'OwnNumber', font = 32, align = 'right', anchor = 'top', at = { 0, -108 }, size = { 140, 44 } },
            ui.text { bind = 'Name', font = 24, anchor = 'bottom', size = { 170, 52 } },
        }
    end
    return ui.widget('ItemStatus') {
        bind = bind, size = { 960, 300 }, active = false,
        ui.list_row {},
        ui.label { bind = 'Name', font = 36, align = 'left', anchor = 'top_left', at = { 28, -12 }, size = { 700, 52 } },
        ui.row { anchor = 'bottom_left', at = { 20, 14 }, size = { 920, 220 }, spacing = 10, align = 'left', members },
    }
end

local function tab(words, click) return ui.button { words, click = click, size = { 240, 110 }, font = 36 } end
local TABS = { anchor = 'top', at = { 0, -300 }, size = { 1020, 110 }, spacing = 12 }
local function tab_mark(chosen) return ui.tab_mark(merge(TABS, { chosen = chosen, cells = { { 240 }, { 240 }, { 240 }, { 240 } } })) end

local function page(p)
    return ui.canvas {
        slot = p.slot, tab_mark(p.tab),
        ui.scroll { bind = p.view, list = p.list, inset = { 40, 430, 40, 60 }, spacing = 14, padding = 10 },
        p.empty and ui.text { p.empty_text, bind = p.empty, color = theme.mist, active = false, anchor = 'top', at = { 0, -520 }, size = { 900, 80 } },
        p.rows,
    }
end


-- The pages and the use window lie inside the page area, and close with it.
template('hud/prefab/item_menu_root.prefab', ui.menu('ItemMenu') {
    -- Over the dock, which it hides.
    order = theme.order.menu + 60,
    ui.canvas { slot = 0 },
    ui.canvas { slot = 1, ui.backdrop {} },
    ui.canvas {
        slot = 2,
        ui.group {
            anchor = 'top_wide', at = { 0, -130 }, size = 150,
            ui.back_button { click = 'OnBack', anchor = 'left', at = { 24, 0 } },
            ui.title { 'アイテム', anchor = 'top', at = { 0, -24 } },
        },
        ui.row(merge(TABS, { tab('装備', 'OnEquipment'), tab('素材', 'OnMaterial'), tab('秘伝書', 'OnSecretNote'), tab('貴重品', 'OnValuables') })),
        ui.canvas {
            slot = 3,
            tab_mark(1),
            eq.detail_card { bind = 'EquipmentEquipmentStatus', anchor = 'top', at = { 0, -430 }, width = 1000 },
            ui.button { label = 'sortword', click = 'OnOpenEquipmentSortWindow', anchor = 'top_left', at = { 40, -750 }, size = { 330, 100 }, font = 34 },
            ui.text { bind = 'sortup', font = 32, color = theme.mist, align = 'left', anchor = 'top_left', at = { 390, -770 }, size = { 160, 60 } },
            ui.text { '所持数', font = theme.small, color = theme.mist, anchor = 'top_right', at = { -260, -770 }, size = { 110, 60 } },
            ui.number { bind = 'EquipmentCount', font = 40, align = 'right', anchor = 'top_right', at = { -40, -766 }, size = { 220, 60 } },
            eq.equipment_list { inset = { 30, 870, 30, 60 }, view = 'ItemMenu.EquipmentScrollRect' },
            ui.text { '装備を持っていません', bind = 'NoEquipmentText', color = theme.mist, active = false, anchor = 'top', at = { 0, -1000 }, size = { 900, 80 } },
            ui.text { '条件に合う装備がありません', bind = 'NoSortedEquipmentText', color = theme.mist, active = false, anchor = 'top', at = { 0, -1000 }, size = { 900, 80 } },
        },
        page { slot = 4, tab = 2, view = 'ScrollrectMaterial', list = 'MaterialesContent', rows = { item_row('MaterialContentRow'), group_row('MultipleItemContentRow') } },
        page { slot = 5, tab = 3, view = 'ScrollrectSecretNote', list = 'SecretNoteItemContent', empty = 'NoSecretNoteText', empty_text = '秘伝書を持っていません', rows = { group_row('SecretNoteContentRow') } },
        ui.canvas {
            slot = 6, style = 'popup',
            ui.dim {},
            ui.window { title = 'アイテム', size = { 800, 500 }, close = 'OnCloseItemWindow' },
        },
        page { slot = 7, tab = 4, view = 'ScrollrectValuables', list = 'ValuablesContent', empty = 'NoValuableText', empty_text = '貴重品を持っていません', rows = { item_row('ValuableContentRow') } },
    },
})
