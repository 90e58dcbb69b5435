-- A binding in the tests' own content that no menu or widget owns fails at its line, as it does in the game's content.
local ui = require('ui.kit')

template('tests/unowned_binding.prefab', ui.group { size = 100, ui.text { bind = 'Caption' } })
