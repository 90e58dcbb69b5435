-- The backgrounds behind the out-game menus, in the order of HomeBgManager::CanvasType.
local ui = require('ui.kit')
local theme = ui.theme

local PARTY, CHARACTER, SMITH, PROFILE = 2, 3, 4, 8

local COLORS = {
    '#23539c', -- quest top
    '#27506b', -- party
    '#2d3f86', -- character
    '#63392b', -- smith
    '#4d2a85', -- gacha
    '#1f6668', -- multiplayer top
    '#1d555f', -- multiplayer
    '#33407a', -- profile
    '#1a4553', -- multiplayer room
    '#7a3556', -- event banners
    '#36305c', -- dungeon banners
}

template('hud/prefab/home_bg_root.prefab', ui.menu('HomeBgManager') {
    order = ui.theme.order.hud,
    ui.canvas { slot = 0, map(COLORS, function(color, slot)
        -- The party's, the equipment screen's, the smith's and the profile's 3D views stand in front of their studios,
        -- so their backgrounds only tint the edges.
        local fill = (slot == PARTY or slot == CHARACTER or slot == SMITH or slot == PROFILE) and ui.image { sprite = 'shade', color = theme.rgba(color, 0.35), touch = false }
            or ui.backdrop { color = color, touch = false }
        return ui.canvas { slot = slot, fill }
    end) },
})
