-- A quest whose second reward is an orb that the item table lacks: packing fails at this line, naming that reward,
-- since the server would refuse the finish and the quest could never be cleared.
local m = require('materials')
local waves = require('story.waves')

master_rows('item/item', { { id = 9998 } })
master_rows('quest/enemy_info', { { id = 1, model_id = 'em001_01', type_id = 0, element_id = 1 } })
master_rows('quest/enemy', { { id = 1, enemy_info_id = 1, hp = 100, atk = 10, magic = 10, base_gold = 5 } })
waves.quest { kind = 'Event', id = 9004, level = 1, place = 1, families = { 1 }, stages = { 'a' }, rewards = { m.orb(9998), m.orb(9999) } }
