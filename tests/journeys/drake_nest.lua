-- The drakes' nest: the event lists the storm drake and the ice drake in each of their fiercer ways, and its first
-- quest is fought on auto by a trained party, which meets the drake and beats it.
local story = require('story')

local QUESTS = { '雷を呼ぶ竜', '三筋の雷の竜', '氷礫の竜', '猛る雷竜', '氷竜の挑戦' }

story.fight_event_boss('drake_nest', "the drakes' nest", QUESTS, 'em023')
