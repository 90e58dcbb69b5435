-- A player who rises to rank 10 in a quest is offered the rank pack of that rank on coming back from the battle, and
-- its purchase button opens that pack's page in the gacha menu's shop.
local home = require('home')
local player = require('player')
local story = require('story')

home.reach()
-- A breath short of rank 10: the first quest's experience passes it.
post('/api/debug/change_rank', '{"rank":9}')
post('/api/debug/add_player_exp', '{"add_exp":219}')

story.open_map(400)
story.start_newest()
story.fight()
player.wait_text('成長応援パック', 120)
assert(not player.sees('販売終了'), 'a pack on sale for good shows as ended\n' .. player.describe_screen())
assert(player.sees('ランク10達成記念'), 'the pack does not tell why it is offered\n' .. player.describe_screen())
frames(30)
player.photo('rank_up_offer')
player.press('ショップへ')
player.wait_until('the offer to close', function() return not player.sees('期間限定パック') end, 10)
-- The gacha menu opens on its shop, at the pack's own page.
player.wait_text('各属性のオーブ×10', 30)
frames(30)
player.photo('rank_up_offer_shop')
player.expect_no_warnings()
