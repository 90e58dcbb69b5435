-- An enemy family with hit points below one: packing fails at this line rather than ending every battle at once.
local enemies = require('battle.enemies')

enemies.family { number = 90, name = 'Test', description = 'A test.', race = 'BEAST', stats = { hp = -5, atk = 10 } }
