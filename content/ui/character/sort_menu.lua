-- The character sort window that every character list shares: a key, an order, and job and rarity filters.
local icons = require('ui.icons')
local ui = require('ui.kit')
local theme = ui.theme

local KEYS = { '入手順', 'レア度', 'レベル', '攻撃', '防御', '魔力', 'HP', 'ラック', 'ヒーロー' }
local ORDERS = { '昇順', '降順' }
-- The jobs by the names that the cards and the quest restrictions give them; the princess has no switch.
local JOBS = { '剣士', '騎士', 'ウォリアー', '魔法使い', '僧侶', 'アーチャー', '盗賊' }
local JOB = { 205, 96 }

-- A button whose lit face the menu shows or hides by its colour.
local function choice(words, kind, click, size)
    return ui.tap_area {
        sprite = 'button_quiet', click = click, size = size or { 196, 96 },
        ui.image { bind = kind .. 'ButtonImages[]', sprite = 'button_primary', inset = 0 },
        ui.label { words, bind = kind .. 'ButtonTexts[]', font = 30, inset = { 8, 4 } },
    }
end

local function heading(words) return ui.text { words, font = theme.small, color = theme.gold, align = 'left', size = { 860, 44 } } end

local keys = {}
for index, words in ipairs(KEYS) do keys[index] = choice(words, 'Sort', { 'OnSortType', index - 1 }) end
local orders = {}
for index, words in ipairs(ORDERS) do orders[index] = choice(words, 'Order', { 'OnSortOrder', index - 1 }, { 300, 96 }) end
local jobs = {}
for index, words in ipairs(JOBS) do
    jobs[index] = ui.tap_area {
        sprite = 'button_quiet', click = { 'OnJob', index - 1 }, size = JOB,
        ui.image { bind = 'JobButtons[]', sprite = 'button_primary', inset = 0 },
        ui.icon { sprite = icons.jobs[index], bind = 'JobImages[]', anchor = 'left', at = { 8, 0 }, size = 48 },
        ui.label { words, bind = 'JobButtonTexts[]', font = 28, inset = { 58, 4, 4, 4 } },
    }
end
local rarities = {}
for index = 1, 4 do
    rarities[index] = ui.tap_area {
        sprite = 'button_quiet', click = { 'OnRare', index - 1 }, size = { 196, 96 },
        ui.image { bind = 'RareButtons[]', sprite = 'button_primary', inset = 0 },
        ui.label { ('★%d'):format(index + 1), font = 32, inset = { 8, 4 } },
    }
end

template('hud/common/character_sort_menu.prefab', ui.menu('CharacterSortMenu') {
    order = theme.order.popup + 5, Active = theme.rgba('#ffffff'), Passive = theme.rgba('#ffffff00'),
    ui.canvas {
        style = 'zoom',
        ui.dim {},
        ui.window {
            title = '並び替え', size = { 960, 0 }, padding = { 50, 110, 50, 50 }, spacing = 18,
            heading('並び順'),
            ui.grid { cell = { 196, 96 }, columns = 4, spacing = { 12, 12 }, size = { 860, 324 }, keys },
            ui.row { size = { 860, 96 }, spacing = 24, orders },
            heading('職業'),
            ui.grid { cell = JOB, columns = 4, spacing = { 12, 12 }, size = { 860, 204 }, jobs },
            heading('レア度'),
            ui.row { size = { 860, 96 }, spacing = 12, rarities },
            ui.row {
                size = { 860, 116 }, spacing = 20,
                ui.button { 'リセット', name = 'SortReset', click = 'OnReset', style = 'quiet', size = { 260, 116 } },
                ui.button { 'キャンセル', name = 'SortCancel', click = 'OnCancel', style = 'quiet', back = true, size = { 260, 116 } },
                ui.button { 'OK', name = 'SortOk', click = 'OnOK', style = 'primary', size = { 260, 116 } },
            },
        },
    },
})
