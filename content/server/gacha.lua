-- What the gachas give: the rates of each lottery by rarity, in percent, and how often a row may be drawn or an
-- article bought. Every first form of the cast is in every lottery; a pick-up weighs more within its rarity.
local STARLIGHT, STEP_EARLY, STEP_FINAL, PAID = 1, 2, 3, 4
local RIN = 17

local function rates(three, four) return { rarity_2 = 0, rarity_3 = three, rarity_4 = four, rarity_5 = 0 } end
local ONLY_FOUR = rates(0, 100)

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
