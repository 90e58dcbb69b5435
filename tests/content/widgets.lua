-- What the tests of the engine's interface and of the shared widgets play with.
local ui = require('ui.kit')
local effects = require('art.effects')
local models = require('art.models')
local motions = require('art.motions')

local function numbers(count)
    local list = {}
    for number = 1, count do list[number] = number end
    return list
end

local function hero()
    local model = models.hero('pl0001')
    local walk = { Name = 'fw', Clip = motions.clip(model.Rig, 'fw', 60, true) }
    return node('Hero') {
        Rotation = { 0, 195, 0 }, models.figure(model), obj('Animator') { Controller = obj('AnimatorController') { States = { walk } } },
        effects.nodes(effects.defined.efp_BattleWinConfetti_00),
    }
end

local greeting = ui.panel { at = { 0, 800 }, size = { 520, 150 }, active = false, ui.text { 'こんにちは！' } }

scene('showcase', node('Showcase') {
    node('Camera') { Position = { 0, -0.6, -20 }, obj('Camera') { Orthographic = true, OrthographicSize = 4, BackgroundColor = ui.theme.rgba(ui.theme.slate) } },
    hero(),
    ui.screen {
        ui.window {
            title = '見本', anchor = 'bottom', at = { 0, 40 }, padding = { 50, 90, 50, 46 }, spacing = 18,
            ui.text { '<color=#ffd940>色</color>と<size=56>大きさ</size>の変わる文章です。', size = { 820, 80 } },
            ui.scroll { size = { 820, 480 }, map(numbers(30), function(row) return ui.button { '行 ' .. row, style = 'quiet', size = { 760, 110 } } end) },
            ui.button { 'あいさつ', style = 'primary', OnClick = { { Target = ui.ref(greeting), Method = 'SetActive', Argument = true } } },
        },
        greeting,
    },
})

template('tests/long_list', ui.screen {
    ui.scroll { size = { 800, 600 }, content = ui.recycled { count = 8, cell = ui.text { anchor = 'top', size = { 800, 100 } } } },
})

template('tests/carousel', ui.screen {
    ui.scroll {
        class = 'BannerScrollRect', horizontal = true, size = { 800, 200 },
        content = ui.grid { anchor = 'left_tall', cell = { 800, 200 }, rows = 1, align = 'left', map(numbers(7), function() return ui.block {} end) },
    },
})
