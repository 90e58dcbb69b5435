-- The helmet crab's shore: the event lists the helmet crab in each of its elements and its elite, and its first
-- quest is fought on auto by a trained party, which meets the helmet crab on its second stage and beats it.
local story = require('story')

local QUESTS = { '炎のヘルムクラブ', '水のヘルムクラブ', '森のヘルムクラブ', '光のヘルムクラブ', '闇のヘルムクラブ', '群れ呼ぶヘルムクラブ' }

story.fight_event_boss('helmet_crab_shore', "the helmet crab's shore", QUESTS, 'em046', true)
