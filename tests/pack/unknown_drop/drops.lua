-- A drop whose second prize is an item that the item table lacks: packing fails at this line, naming the drop, the
-- prize and its list, since the server would refuse the finish of every quest whose enemies carry it.
local m = require('materials')

master_rows('item/item', { { id = 9998 } })
m.drops { { id = 9001, treasure_chance = 10000, treasures = { m.item(9998), m.item(9999) }, orb_chance = 0, orbs = {} } }
