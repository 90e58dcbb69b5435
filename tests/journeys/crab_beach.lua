-- The crab's beach: the event lists the crab in each of its elements and ways, and its first quest is fought on
-- auto by a trained party, which meets the crab and beats it.
local story = require('story')

local QUESTS = { 'キングクラブ', '殴り合いの大ガニ', '転がる大ガニ', '泡のアクアクラブ', 'アクアクラブの襲来', '毒のリーフクラブ' }

story.fight_event_boss('crab_beach', "the crab's beach", QUESTS, 'em008')
