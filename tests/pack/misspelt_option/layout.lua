-- A kit option misspelt in lower case, which no builder reads: packing fails at this line rather than leaving the
-- group at its default anchor.
local ui = require('ui.kit')

template('tests/misspelt_option.prefab', ui.group { anchr = 'top', size = 100 })
