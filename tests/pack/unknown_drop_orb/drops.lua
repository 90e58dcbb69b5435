-- A drop whose treasures are sound and whose second orb is one that the item table lacks: the orbs are prizes as much
-- as the treasures, and packing fails at this line, naming the orbs' list.
local m = require('materials')

master_rows('item/item', { { id = 9998 } })
m.drops { { id = 9002, treasure_chance = 10000, treasures = { m.item(9998) }, orb_chance = 10000, orbs = { m.orb(9998), m.orb(9999) } } }
