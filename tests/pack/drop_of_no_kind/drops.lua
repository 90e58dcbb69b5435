-- A drop whose prize is of a material type that no player can own (5 lies between gold and coins).
local m = require('materials')

m.drops { { id = 9004, treasure_chance = 10000, treasures = { { material_type = 5, material_id = 1, count = 1 } }, orb_chance = 0, orbs = {} } }
