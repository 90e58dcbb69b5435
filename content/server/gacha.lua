-- What the gachas give: the rates of each lottery by rarity, in percent, and how often a row may be drawn or an
-- article bought. Every first form of the cast is in every lottery; a pick-up weighs more within its rarity.
local rows = require('relations')

local STARLIGHT, STEP_EARLY, STEP_FINAL, PAID = 1, 2, 3, 4
local RIN = 17

local function rates(three, four) return { rarity_2 = 0, rarity_3 = three, rarity_4 = four, rarity_5 = 0 } end
local ONLY_FOUR = rates(0, 100)

-- Rates are percentages of the rarities; a pick-up is a character's first form.
local RATE = { 'whole', min = 0, max = 100 }
local RATES = { 'record', fields = { rarity_2 = RATE, rarity_3 = RATE, rarity_4 = RATE, rarity_5 = RATE } }
declare_server('lotteries', {
    group_id = { 'whole', min = 1 }, rarities = RATES, special_rarities = merge(RATES, { optional = true }),
    pick_ups = { 'list', of = { 'whole', ref = 'character/character' }, optional = true }, pick_up_weight = { 'whole', min = 1, optional = true },
}, 'group_id')
-- The rates are of the whole, and of rarities that the pool holds: every first form of the cast (evolved_count 0).
local function in_the_pool(character) return character.evolved_count == 0 end
local function rated_rarities(field)
    return function(lottery)
        local rated = {}
        for name, rate in pairs(lottery[field] or {}) do
            if rate > 0 then rated[#rated + 1] = { ('%s.%s'):format(field, name), rate, tonumber(name:match('%d+$')) } end
        end
        return rated
    end
end
local POOL = 'the gacha draws only first forms'
declare_together('server/lotteries', {
    rows.sum { 'rarities', is = 100, say = 'the rates are percentages of every draw' },
    rows.sum { 'special_rarities', is = 100, say = 'the rates are percentages of the draw that the eleventh one is' },
    rows.within { rated_rarities('rarities'), 'character/character', key = 'rare', among = in_the_pool, say = POOL },
    rows.within { rated_rarities('special_rarities'), 'character/character', key = 'rare', among = in_the_pool, say = POOL },
    rows.within { 'pick_ups', 'character/character', among = in_the_pool, say = POOL },
})
-- Either a gacha row or a shop article, and how often a player may draw or buy it.
declare_server('sale_limits', {
    gacha_id = { 'whole', ref = 'gacha/v2/gacha', optional = true }, article_id = { 'whole', ref = 'shop/article', optional = true },
    count = { 'whole', min = 1 },
})
declare_server('sale_periods', { article_id = { 'whole', ref = 'shop/article' }, hours = { 'whole', min = 1 } }, 'article_id')

server_rows('lotteries', {
    { group_id = STARLIGHT, rarities = rates(88, 12), special_rarities = ONLY_FOUR, pick_ups = { RIN }, pick_up_weight = 3 },
    { group_id = STEP_EARLY, rarities = rates(85, 15), special_rarities = ONLY_FOUR },
    { group_id = STEP_FINAL, rarities = rates(70, 30), special_rarities = ONLY_FOUR },
    { group_id = PAID, rarities = rates(50, 50) },
})

server_rows('sale_limits', {
    { gacha_id = 401, count = 3 },
    { article_id = 1, count = 1 },
    { article_id = 2, count = 3 },
})

-- A rank pack goes on sale to a player when they reach its rank, for this many hours.
server_rows('sale_periods', {
    { article_id = 2, hours = 72 },
})
