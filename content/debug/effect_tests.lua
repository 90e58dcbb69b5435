-- Two development scenes for looking at effects outside a battle: a coin burst that bounces and gathers, and a
-- turntable that carries one of a few heroes round a circle.
local ui = require('ui.kit')
local theme = ui.theme
local parts = require('art.effects.parts')
local models = require('art.models')
local cast = require('art.cast')
local vistas = require('art.places.vistas')

local GOLD = 0xFFD13F

local function camera()
    return node('MainCamera') {
        Id = 'MainCamera', Tag = 'MainCamera', Position = { 0, 4, -13 }, Rotation = { 12, 0, 0 },
        obj('Camera') { FieldOfView = 45, FarClip = 120, BackgroundColor = theme.rgba('#8fd0ff') },
    }
end

-- The coins leave the plaza's middle upwards; gravity brings them down, and the test keeps them alive until they land.
local coins = parts.node('Coins', parts.spray('Star', GOLD, nil, 0.35, 7, 30, {
    Shape = 'Dome', Radius = 0.3, Gravity = 9, Drag = 0, Variation = 0.5, Spin = 360, SizeOverLife = { 1, 1 },
    WorldSpace = true, PlayOnEnable = false, Loop = false, Duration = 1,
}), obj('CoinEfcTest') { cam = node_ref('MainCamera'), ps = node_ref('Coins'), CoinButton = node_ref('CoinButton') })
coins.Id = 'Coins'

scene('coinefctest', node('coinefctest') {
    camera(), vistas.stage(1), coins,
    ui.screen {
        order = 'hud',
        ui.button {
            'COIN100', name = 'CoinButton', id = 'CoinButton', anchor = 'top_right', pivot = { 0, 1 }, at = { -300, -100 }, size = { 300, 100 },
            font = theme.small, OnClick = { { Target = node_ref('Coins'), Method = 'OnCoinButton' } },
        },
    },
})

-- The turntable's children are the heroes it shows, one at a time.
local function call(method, argument) return { { Target = node_ref('Turntable'), Method = method, Argument = argument } } end
local heroes = map({ 1, 2, 3, 4 }, function(index)
    local id = cast.heroes[index].id
    return node(id) { models.figure(models.hero(id)), vistas.shadow(1.4) }
end)

scene('vfxviewer', node('vfxviewer') {
    camera(), vistas.stage(2),
    node('Turntable') { Id = 'Turntable', obj('VfxViewerCharacterManager') {}, heroes },
    ui.screen {
        order = 'hud',
        ui.row {
            anchor = 'bottom_wide', size = 140, at = { 0, 80 }, spacing = 24,
            ui.button { '◀', name = 'PreviousCharacter', size = { 160, 112 }, OnClick = call('ChangeCharacter', -1) },
            ui.toggle { 'Turn', name = 'TurnToggle', size = { 260, 112 }, on = true, OnValueChanged = call('SetIsMove') },
            ui.button { '▶', name = 'NextCharacter', size = { 160, 112 }, OnClick = call('ChangeCharacter', 1) },
        },
    },
})
