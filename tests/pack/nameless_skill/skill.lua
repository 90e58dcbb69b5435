-- A skill that its author left without a name: packing fails at this line, naming the skill, its asset and the field.
local skills = require('battle.skills')

skills.define { id = 9001, description = 'A test.', emoji = '⚔', power = 100, mana = 1, flow = {} }
