-- The same inside a menu, after a bound element: the menu is never made, and its bindings are not blamed as well.
local ui = require('ui.kit')

template('tests/misspelt_in_menu.prefab', ui.menu('HudManagerBase') {
    ui.canvas { ui.text { bind = 'Title' }, ui.group { anchr = 'top', size = 100 } },
})
