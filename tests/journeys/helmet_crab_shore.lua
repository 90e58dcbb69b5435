-- The helmet crab's shore: the event lists the helmet crab in each of its elements and its elite, and its first quest
-- is fought on auto. A new player's party is no match for it yet: the journey gives up when the continue is offered.
local story = require('story')

local QUESTS = { '炎のヘルムクラブ', '水のヘルムクラブ', '森のヘルムクラブ', '光のヘルムクラブ', '闇のヘルムクラブ', '群れ呼ぶヘルムクラブ' }

story.lose_to_event_boss('helmet_crab_shore', "the helmet crab's shore", QUESTS)
