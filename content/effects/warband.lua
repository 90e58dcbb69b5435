-- The looks of the giant, the spider, the demon, the monk and the summoner.
local effects = require('art.effects')

local k, p, following = effects.kinds, effects.parts, effects.following
local t = k.tones

local THREAD = { color = 0xE8E4F5, hot = 0xFFFFFF }

effects.define {
    -- A thread one unit long along its Z axis, which the code stretches from the spider to its catch.
    emspider_00 = k.beam(THREAD, 1, 0.12), emspider_01 = k.beam({ color = 0xC9C2E0, hot = 0xFFFFFF }, 1, 0.08),
}
