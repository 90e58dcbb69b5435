-- A quest of the family that failed above: its file is told alone, and this quest is not blamed for naming a family
-- that no enemy declares.
local waves = require('story.waves')

waves.quest { kind = 'Event', id = 9005, level = 1, place = 1, families = { 90 }, stages = { 'a' } }
