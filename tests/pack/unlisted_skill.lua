-- A new fencer skill that its author listed nowhere in content/master/characters.lua: packing fails at this line,
-- naming the skill, rather than at a character's skill that it would push out of the share.
local acts = require('battle.acts')
local flow = require('flow')
local skills = require('battle.skills')

skills.define {
    id = 1099, name = 'Test Slash', description = 'A test.', emoji = '⚔', power = 100, mana = 1,
    flow = { flow.state('Start') { acts.act('PlActFlashRush', {}) } },
}
