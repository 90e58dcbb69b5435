-- An event quest whose boss is of an enemy family that no enemy declares: packing fails.
local waves = require('story.waves')

master_rows('quest/enemy_info', { { id = 1, model_id = 'em001_01', type_id = 0, element_id = 1 } })
master_rows('quest/enemy', { { id = 1, enemy_info_id = 1, hp = 100, atk = 10, magic = 10, base_gold = 5 } })
waves.quest { kind = 'Event', id = 9002, level = 1, place = 1, families = { 1 }, boss_family = 98, stages = { 'a', '!' } }
