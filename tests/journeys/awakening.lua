-- The brave awakening from the character screen: once the brave board's point spheres are open, the awakening asks
-- first, plays its cut-scene of the card before giving way to the awakened card, and the character wears its brave
-- face from then on, as the server keeps it.
local player = require('player')
local home = require('home')

local STAR_FRAGMENT, POINT_PRICE = 44, 1
local POINT_SPHERES = { 1, 2, 3, 4 }

local function front_member() return post('/api/party/list', '{}'):match('"character_player_character_id":"([^"]+)"') end

local function stored_break(id)
    local answer = post('/api/home/home', '{}')
    local at = answer:find('"id":"' .. id .. '"', 1, true)
    return answer:match('"is_break":(%a+)', at)
end

home.reach()
local id = front_member()
local character = ('"character_player_character_id":"%s"'):format(id)
post('/api/debug/add_item', ('{"material_id":%d,"material_type":1,"count":100}'):format(STAR_FRAGMENT))
post('/api/character/increment_duplicate_point', ('{%s,"amount":%d,"master_character_duplicate_point_material_id":%d}'):format(character, #POINT_SPHERES, POINT_PRICE))
post('/api/character/limitbreak_sphere', ('{%s,"positions":[%s],"is_coin":false}'):format(character, table.concat(POINT_SPHERES, ',')))
restart()
home.reach()
assert(stored_break(id) == 'false', 'the hero was awake already')

player.press('OnParty')
home.dismiss_until('CharacterDetail')
player.press('CharacterDetail')
player.wait_button('DetailBack')
player.wait(1)
player.press('OnDetailBraveAwaking')
player.press('とじる')
player.wait_button('Awaken')
player.wait(1)
player.photo('awakening')
-- The dock stays below the page, and the page leaves its tabs uncovered.
assert(not player.overlaps('Awaken', 'OnParty'), 'the awaken button lies over the dock')

-- No leaves all as it was; yes awakens.
player.press('Awaken')
player.wait_text('勇者覚醒を実行しますか？')
player.press('いいえ')
player.wait(0.5)
assert(stored_break(id) == 'false', 'a declined awakening reached the server')
player.press('Awaken')
player.press('はい')
player.wait_text('覚醒', 5)
player.photo('awakening_wipe')
player.wait_until('the cut-scene', function() return not player.sees('勇者覚醒') and not player.find_button('Awaken') and not player.sees('覚醒成功') end, 20)
player.wait(1.2)
player.photo('awakening_cut_early')
player.wait(1.8)
player.photo('awakening_cut_swapped')
player.wait_button('AwakeningResultClose', 20)
player.wait(1)
player.photo('awakening_result')
assert(stored_break(id) == 'true', 'the server did not keep the awakening')

player.press('AwakeningResultClose')
player.wait_button('AwakeningBack')
player.wait(1)
assert(not player.find_button('Awaken'), 'the awakened hero could be awakened again')
player.photo('awakening_after')
player.press('AwakeningBack')
player.wait_button('DetailBack')
player.wait(1)
player.photo('awakening_detail')
player.expect_no_warnings()
