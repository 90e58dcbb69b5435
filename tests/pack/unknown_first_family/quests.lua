-- A story quest whose first family is one that no enemy declares, before one that is declared: packing fails.
local waves = require('story.waves')

master_rows('quest/enemy_info', { { id = 1, model_id = 'em001_01', type_id = 0, element_id = 1 } })
master_rows('quest/enemy', { { id = 1, enemy_info_id = 1, hp = 100, atk = 10, magic = 10, base_gold = 5 } })
waves.quest { kind = 'Story', id = 9003, area = 'Misty Fen', level = 1, place = 1, families = { 97, 1 }, stages = { 'ab' } }
