-- A deep floor of the old dungeon, lost three times by a fresh party, whose player holds sapphires in the thousands.
-- The first loss is continued through spoilt, lost and late answers and is paid once; its offer and its question
-- write the balance grouped, as the header does. The second is paid for, but its answer is lost until the player goes
-- back to the title; the battle taken up again from there is given the continue paid for, and it is paid once. The
-- third is refused, for the currency has been spent elsewhere, and the player gives up. The game knows what the
-- server stored.
local faults = require('faults')
local first_start = require('first_start')
local home = require('home')
local player = require('player')
local story = require('story')

local F = faults.FAILING
local SECOND_FLOOR = 2002
local CONTINUE_PRICE = 5
local LOST_SECONDS = 300
local LOST_TITLE = '通信に失敗しました'
local RESUME_OFFER = '中断されたクエスト'
local GIVEN = 1200
local OWNED_LABEL = '持っているサファイア'

local function coins_in(summary)
    return tonumber(summary:match('"coin":(%d+)'))
end

local function stored_coins()
    return coins_in(stored())
end

local function await_continue_offer()
    player.wait_until('the offer to continue', function()
        return player.sees('コンティニュー？') and player.find_button('コンティニュー')
    end, LOST_SECONDS)
end

-- The balance written after its label on the continue's window shown last, as the game knows the balance.
local function expect_owned_shown(where)
    local shown, found = texts(), nil
    for index, text in ipairs(shown) do
        if text == OWNED_LABEL then found = shown[index + 1] end
    end
    local owned = player.grouped(coins_in(user()))
    assert(found == owned, ('the %s writes %s sapphires, not %s'):format(where, tostring(found), owned))
end

-- Another device spends the currency on stamina, ten at a time, until the server refuses.
local function spend_coins_elsewhere()
    while pcall(post, '/api/dungeon/stamina_recovery', '{}') do end
end

faulty_link()
home.reach()
post('/api/debug/all_quest_clear', '{}')
post('/api/debug/clear_event_quest', ('{"quest_id":%d}'):format(SECOND_FLOOR))
-- The leader goes alone, so that the floor surely holds off the party.
local leader = post('/api/party/list', '{}'):match('"character_player_character_id":"([^"]+)"')
post('/api/debug/set_party', ('{"party_number":1,"member":[{"character_player_character_id":"%s","number":1,"position":1}]}')
    :format(leader))
post('/api/debug/money', ('{"quantity":%d}'):format(GIVEN))
restart()
home.reach()
player.press('クエスト')
home.dismiss_until('Dungeon')
player.press('Dungeon')
player.press('Banner')
story.settle_on('Floor', 4)
local floors = {}
for _, button in ipairs(buttons()) do
    if button.name == 'Floor' then floors[#floors + 1] = button end
end
-- The deepest floor open is the lowest on the map.
table.sort(floors, function(a, b) return a.y < b.y end)
tap(floors[#floors].x, floors[#floors].y)
player.press('出撃')
player.wait_scene('battle')
story.switch_to_auto()

await_continue_offer()
player.wait(0.5)
expect_owned_shown('offer')
local coins = stored_coins()
faults.arm('/api/quest/continue', F, { 'late' })
player.press('コンティニュー')
player.wait_text('サファイアを使って復活しますか')
player.wait(0.5)
player.photo('continue_asked')
expect_owned_shown('question')
player.press('はい')
player.wait_until('the game to know the price paid', function()
    return coins_in(user()) < coins
end, 120)
faults.expect_spent()
assert(stored_coins() == coins - CONTINUE_PRICE, ('%d coins before the continue, %d after'):format(coins, stored_coins()))

-- The server charges at once, and a gateway loses each answer, also to the re-sends of the same transaction.
await_continue_offer()
-- One more continue's worth than the game knows of, which it learns after this one and spends on the last.
post('/api/debug/money', ('{"quantity":%d}'):format(CONTINUE_PRICE))
coins = stored_coins()
local sent = seen('/api/quest/continue')
faults.takes_retry = false
faults.arm('/api/quest/continue', { 'error', 'error', 'error', 'error' })
player.press('コンティニュー')
player.press('はい')
player.wait_text(LOST_TITLE)
player.wait(1)
player.photo('continue_answer_lost')
assert(stored_coins() == coins - CONTINUE_PRICE, 'the continue whose answer is lost was not charged once')
player.press('タイトルへ')
faults.takes_retry = true
first_start.reach_download()
home.dismiss_until('はい')
assert(player.sees(RESUME_OFFER), 'the interrupted floor is not offered again')
player.press('はい')
player.wait_scene('battle')
-- The resumed battle sends the continue once more, is answered as the first time, and is not charged again.
faults.expect_spent()
assert(seen('/api/quest/continue') == sent + 5, ('the continue went out %d times'):format(seen('/api/quest/continue') - sent))
assert(stored_coins() == coins - CONTINUE_PRICE, ('%d coins before the continue, %d after its resumption'):format(coins,
    stored_coins()))
story.switch_to_auto()
assert(not player.sees('コンティニュー？'), 'the continue paid for is offered again')
player.photo('continue_resumed')

await_continue_offer()
post('/api/debug/money', ('{"quantity":%d}'):format(CONTINUE_PRICE))
spend_coins_elsewhere()
sent = seen('/api/quest/continue')
player.press('コンティニュー')
player.press('はい')
player.wait_text('コンティニューできませんでした。')
player.press('OK')
player.wait_button('あきらめる')
assert(seen('/api/quest/continue') == sent + 1, 'a refused continue was sent again')
player.press('コンティニュー')
player.wait_text('コンティニューに必要な')
player.press('いいえ')
player.press('あきらめる')
player.press('はい')
player.wait_scene('home')
faults.expect_told_as_stored()
print(('%d lost connections were retried'):format(faults.dialogs))
player.expect_no_warnings('is failed')
