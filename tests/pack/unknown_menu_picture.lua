-- A menu whose picture names a path that no asset of the pack has: packing fails at this line, with the nearest path.
local ui = require('ui.kit')

template('hud/common/unknown_picture.prefab', ui.menu('Dialog') {
    ui.canvas { ui.image { sprite = asset_ref('hud/icon/gacha_image/icon_gacha_04.png'), size = { 960, 540 } } },
})
