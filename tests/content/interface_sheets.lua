-- Contact sheets of the interface, which vantorin-sheets draws into docs/pictures/.
local ui = require('ui.kit')
local icons = require('ui.icons')
local theme = ui.theme

local function sheet(name, contents) template('sheets/' .. name, ui.screen { ui.backdrop {}, contents }) end

sheet('interface', {
    ui.image { sprite = require('ui.logo'), anchor = 'top', at = { 0, -10 }, size = { 800, 448 } },
    ui.window {
        title = 'ウィンドウ', anchor = 'top', at = { 0, -500 }, size = { 1000, 0 }, padding = { 50, 90, 50, 46 }, spacing = 18,
        ui.text {
            '冒険の準備はできましたか？ <color=#ffd940>色</color>や<size=52>大きさ</size>を変えた文章も、禁則を守って折り返します。【※→●】🎁',
            size = { 880, 0 }, wrap = true, fit = 'height', align = 'left',
        },
        ui.tabs { size = { 880, 100 }, ui.tab { 'ノーマル', on = true }, ui.tab { 'ハード' }, ui.tab { 'イベント' } },
        ui.scroll {
            size = { 900, 270 },
            map({ 1, 2, 3 }, function(row)
                return ui.list_row {
                    size = { 850, 150 },
                    ui.card { sprite = icons.chests[icons.grades[row + 1]], anchor = 'left', at = { 14, 0 }, size = 124 },
                    ui.label { 'はじまりの草原 ' .. row, align = 'left', at = { 20, 30 }, size = { 560, 50 } },
                    ui.gauge { value = 1 - row * 0.25, at = { -60, -30 } }, ui.badge { 'NEW', anchor = 'top_right', at = { -12, -12 } },
                    ui.number { '12,480', font = 48, anchor = 'bottom_right', at = { -24, 14 }, size = { 200, 60 } },
                }
            end),
        },
        ui.row { size = { 880, 96 }, ui.toggle { '効果音', on = true, size = { 300, 96 } }, ui.slider { Value = 0.7 } },
        ui.input { placeholder = '名前を入力' },
        ui.row { size = { 880, 116 }, spacing = 30, ui.button { 'いいえ', style = 'quiet' }, ui.button { 'はい', style = 'primary' } },
    },
    ui.row {
        anchor = 'bottom', at = { 0, 190 }, size = { 1040, 116 }, spacing = 14,
        ui.button { 'ふつう', size = { 240, 116 } }, ui.button { 'よい', style = 'good', size = { 240, 116 } },
        ui.button { '危険', style = 'danger', size = { 240, 116 } }, ui.button { '無効', disabled = true, size = { 240, 116 } },
    },
    ui.row {
        anchor = 'bottom', at = { 0, 44 }, size = { 1040, 120 }, spacing = 50,
        ui.back_button { back = false }, ui.round_button { 'ギフト', icon = '🎁' }, ui.round_button { 'ガチャ', icon = '🔮', style = 'primary' }, ui.close_button { back = false },
    },
})

local function values(sprites)
    local list = {}
    for _, sprite in pairs(sprites) do table.insert(list, sprite) end
    return list
end

at_end(function()
    local all = concat({ icons.coin, icons.sapphire, icons.mana }, values(icons.chests), values(icons.notes), values(icons.elements),
        icons.jobs, icons.races, icons.ailments, { table.unpack(icons.registered.skill, 1, 12) }, { table.unpack(icons.registered.ability, 1, 5) },
        { table.unpack(icons.registered.item, 1, 16) })
    sheet('icons', {
        ui.grid { inset = 24, cell = 120, spacing = 8, map(all, function(sprite) return ui.icon { sprite = sprite } end) },
        ui.image {
            sprite = ui.picture.sprite(icons.banner_picture { 'ゴールドラッシュ', note = '期間限定のクエストに挑もう', emoji = '💰', color = theme.accent }),
            anchor = 'bottom', at = { 0, 420 }, size = { 900, 240 },
        },
        ui.image { sprite = asset_ref('hud/tips/tips_003.png'), anchor = 'bottom', at = { 0, 24 }, size = { 800, 380 } },
    })
end)
