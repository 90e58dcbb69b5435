-- The tutorial battle. Its lessons expect two enemies in each of the first two stages, and the drake in the third.
local waves = require('story.waves')

waves.quest { kind = 'Tutorial', id = 1, level = 1, place = 1, families = { 1 }, fruit = false, stages = { 'aa', 'aa', '!' } }
