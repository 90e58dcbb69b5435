-- The home's list of every owned character, in the shared sort, on tiles that show the sort key's value.
local cards = require('ui.cards')
local parts = require('quest.parts')
local ui = require('ui.kit')
local theme = ui.theme

local ROOT, LIST = 0, 1
local TILE, COLUMNS, ROWS_KEPT = { 236, 330 }, 4, 7

-- A sort card: a party slot's card with the key and the value under it.
local function tile(index)
    return cards.character {
        class = 'CharacterStatusSort', bind = index == 1 and 'CharacterListMenu.ListCharacterIconBase' or nil, size = TILE,
        ui.inset {
            anchor = 'bottom', at = { 0, -36 }, size = { 226, 40 },
            ui.text { bind = 'PanelInfoSortTypeName', font = 24, color = theme.mist, align = 'left', inset = { 10, 0, 100, 0 } },
            ui.number { bind = 'PanelInfoSortTypeValue', font = 28, align = 'right', inset = { 100, 0, 10, 0 } },
        },
    }
end

local function row()
    local tiles = {}
    for index = 1, COLUMNS do tiles[index] = tile(index) end
    return ui.row { anchor = 'top', size = { 1000, TILE[2] + 56 }, spacing = 12, align = 'left', padding = { 12, 0, 0, 0 }, tiles }
end

local list = ui.recycled {
    bind = 'ListCharacterIconContent', count = ROWS_KEPT, cell = row(),
    obj('CharacterListRows') { Menu = node_ref('CharacterListMenu') },
}

template('hud/prefab/character_list_menu_root.prefab', ui.menu('CharacterListMenu') {
    id = 'CharacterListMenu', order = theme.order.menu,
    ui.canvas {
        slot = ROOT,
        ui.canvas {
            slot = LIST, style = 'right',
            ui.group {
                anchor = 'top_wide', at = { 0, -224 }, size = 130,
                ui.title { 'キャラクター一覧', anchor = 'top' },
                ui.back_button { name = 'ListBack', click = 'OnListBack', anchor = 'left', at = { 24, 0 } },
            },
            ui.inset {
                anchor = 'top', at = { 0, -364 }, size = { 1020, 110 },
                ui.text { '所持数', font = theme.small, color = theme.mist, align = 'left', anchor = 'left', at = { 30, 0 }, size = { 120, 44 } },
                ui.number { bind = 'ViewCount', font = 40, align = 'right', anchor = 'left', at = { 150, 0 }, size = { 110, 50 } },
                ui.text { '/', color = theme.mist, anchor = 'left', at = { 262, 0 }, size = { 30, 44 } },
                ui.number { bind = 'MaxCount', font = 32, align = 'left', anchor = 'left', at = { 294, 0 }, size = { 110, 44 } },
                ui.tap_area {
                    name = 'ListSort', sprite = 'button_normal', click = 'OnListSort', anchor = 'right', at = { -16, 0 }, size = { 420, 96 },
                    -- The button's word stands in its middle until a sort names its key there, with the order beside.
                    ui.label { '並び替え', bind = 'EditSortType', font = 34, inset = { 28, 0, 28, 0 } },
                    ui.text { bind = 'EditSortOrder', font = 28, color = theme.cream, align = 'right', inset = { 200, 0, 28, 0 } },
                },
            },
            ui.inset {
                inset = { 30, 490, 30, 230 },
                ui.scroll { bind = 'ListScrollRect', inset = 8, content = list },
                ui.text { 'キャラクターがいません', bind = 'NoCharacterText', color = theme.mist, active = false },
            },
        },
    },
})
