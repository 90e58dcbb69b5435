-- A character's profile: its card and words, over its large picture or its model on the home's stage.
local ui = require('ui.kit')
local cards = require('ui.cards')
local theme = ui.theme

local top = ui.canvas {
    slot = 1, style = 'right',
    ui.group {
        anchor = 'top_wide', at = { 0, -224 }, size = 130,
        ui.title { 'プロフィール', anchor = 'top' },
        ui.back_button { name = 'ProfileBack', click = 'OnProfileBack', anchor = 'left', at = { 24, 0 } },
    },
    ui.row {
        anchor = 'bottom', at = { 0, 660 }, size = { 560, 104 }, spacing = 24,
        ui.button { 'イラスト', name = 'Show2D', click = 'OnCharacterDetail2D', size = { 260, 104 } },
        ui.button { '3D', name = 'Show3D', click = 'OnCharacterDetail3D', size = { 260, 104 } },
    },
    ui.panel {
        name = 'ProfileCard', anchor = 'bottom', at = { 0, 272 }, size = { 1000, 370 },
        cards.character { bind = '_ProfileCharacterStatus', anchor = 'left', at = { 30, 0 } },
        ui.scroll {
            bind = '_CharacterProfileTextScrollRect', inset = { 280, 30, 30, 30 }, padding = 8,
            ui.text { name = 'ProfileWords', bind = '_CharacterProfileText', align = 'left', wrap = true, fit = 'height', size = { 660, 0 }, LineSpacing = 1.15 },
        },
    },
}

-- The picture hides the stage behind it, where the model already stands for the 3D view.
local view_2d = ui.canvas {
    slot = 2, touch = false,
    ui.backdrop { name = 'ProfileBackdrop', color = '#33407a', touch = false },
    -- The picture stands between the title and the two buttons, whose row would otherwise hide the figure's feet.
    ui.group {
        anchor = 'top', at = { 0, -366 }, size = { 1000, 780 }, clip = true,
        ui.image { name = 'ProfilePicture', bind = '_CharacterIconLL', active = false, size = 780 },
    },
}

template('hud/prefab/profile_menu_root.prefab', ui.menu('ProfileMenu') {
    order = theme.order.menu + 5,
    -- The card, the words and the back button are drawn last, over the picture.
    ui.canvas { slot = 0 }, view_2d, ui.canvas { slot = 3, touch = false }, top,
})
