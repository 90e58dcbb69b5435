-- A drop whose prize gives none of its item: the server would refuse it as a prize of nothing, so packing fails here.
local m = require('materials')

master_rows('item/item', { { id = 9998 } })
m.drops { { id = 9003, treasure_chance = 10000, treasures = { m.item(9998, 0) }, orb_chance = 0, orbs = {} } }
