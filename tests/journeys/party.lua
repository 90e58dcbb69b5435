-- The party screen: the character list and its sort, the detail panel and a lock, and the party editor, each left by
-- its own back button and by the back key, and what of it outlasts a restart.
local player = require('player')
local home = require('home')

-- The cards that a tap reaches between two heights, row by row from the left.
local function cards_between(top, bottom)
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'Button' and button.y > top and button.y < bottom then found[#found + 1] = button end
    end
    table.sort(found, function(a, b) return a.y < b.y - 50 or (math.abs(a.y - b.y) <= 50 and a.x < b.x) end)
    return found
end

local function slots() return cards_between(160, 480) end
local function picks() return cards_between(750, 1400) end

local function party_list() return post('/api/party/list', '{}') end

-- The member at a position of party 1, as the server stores it.
local function member(list, position)
    for id, number, at in list:gmatch('"character_player_character_id":"([^"]+)","number":(%d+),"position":(%d+)') do
        if tonumber(number) == 1 and tonumber(at) == position then return id end
    end
end

local function open_party()
    player.press('OnParty')
    -- The first visit brings a word of help.
    home.dismiss_until('PartyEdit')
end

home.reach()
open_party()
player.photo('party_top')

-- The character list, sorted by HP downwards and filtered down to nobody, left by the back key.
player.press('CharacterList')
player.wait_button('ListSort')
player.wait(1)
player.photo('character_list')
-- Until a sort names its key, the sort button's one word stands in its middle; after one, the key and the order
-- stand apart on it.
local function words(name) return boxes(name)[1] end
local function middle(left, right) return (left + right) / 2 end
local sort_button = words('ListSort')
assert(math.abs(middle(words('EditSortType').words_left, words('EditSortType').words_right)
    - middle(sort_button.left, sort_button.right)) < 8, 'the sort button\'s word is not in its middle')
player.press('ListSort')
player.wait_button('SortOk')
-- The job switches name the jobs as the cards do.
for _, job in ipairs { '剣士', '騎士', 'ウォリアー', '魔法使い', '僧侶', 'アーチャー', '盗賊' } do
    assert(player.find_button(job), 'the sort window has no switch for ' .. job .. '\n' .. player.describe_screen())
end
player.press('HP')
player.press('降順')
player.press('★5')
player.wait(0.5)
player.photo('character_sort')
player.press('SortOk')
player.wait_text('キャラクターがいません')
player.wait(1)
assert(words('EditSortType').words_right < words('EditSortOrder').words_left,
    'the sort key runs into its order on the button')
-- The sort window is also left by the back key, which cancels it.
player.press('ListSort')
player.wait_button('SortOk')
player.wait(1)
back()
player.wait_button('ListBack')
player.wait(1)
back()
player.wait_button('PartyEdit')

-- Two members swap places.
local before = party_list()
player.press('PartyEdit')
-- The first edit brings a word of help too; the editor's own OK is no dismissal.
player.press('とじる')
player.wait_button('EditOk')
player.wait(1)
player.photo('party_edit')
local shown = slots()
assert(#shown == 4, 'the editor shows ' .. #shown .. ' slots')
tap(shown[1].x, shown[1].y)
tap(shown[2].x, shown[2].y)
player.wait(0.5)
player.press('EditOk')
player.wait_button('PartyEdit')
player.wait(2)
local after = party_list()
assert(member(after, 1) == member(before, 2) and member(after, 2) == member(before, 1), 'the swap did not reach the server')

-- A party of three is refused with a question, and giving up keeps the party as it was.
player.press('PartyEdit')
player.wait_button('EditOk')
player.wait(1)
-- The filter of the list is still on; the editor's sort button turns it off.
player.press('EditSort')
player.press('★5')
player.press('SortOk')
player.wait(1)
player.photo('party_edit_list')
-- Each card's stars stand clear of the name under them.
local names, stars = boxes('Name'), boxes('Star')
assert(#stars > 0, 'no stars on the cards')
for _, star in ipairs(stars) do
    local middle = (star.left + star.right) / 2
    for _, name in ipairs(names) do
        if name.left < middle and middle < name.right and name.top >= star.top and name.top - star.bottom < 60 then
            assert(name.top - star.bottom >= 6, ('a star ends at %d, the name starts at %d'):format(star.bottom, name.top))
        end
    end
end
drag(800, 320, 200, 320, 10)
player.wait(1)
for index = 1, 3 do
    local pick, slot = picks()[index], slots()[index]
    tap(pick.x, pick.y)
    tap(slot.x, slot.y)
end
player.press('EditOk')
player.wait_text('中断しますか？')
player.wait(0.5)
player.photo('party_incomplete')
player.press('はい')
player.wait_button('PartyEdit')
-- The editor is also left by the back key, and by its back button, which asks first once something has changed.
player.press('PartyEdit')
player.wait_button('EditOk')
player.wait(1)
back()
player.wait_button('PartyEdit')
player.press('PartyEdit')
player.wait_button('EditOk')
player.wait(1)
local shown = slots()
tap(shown[3].x, shown[3].y)
tap(shown[4].x, shown[4].y)
player.press('EditBack')
player.wait_text('パーティが変更されています')
player.wait(0.5)
player.press('はい')
player.wait_button('PartyEdit')
assert(party_list() == after, 'an abandoned edit reached the server')

-- The character menu of the member in front: it makes that member the helper, and from its card the detail panel
-- locks the weapon; each is left by its own button and by the back key.
local function open_detail_panel()
    player.press('CharacterDetail')
    player.wait_button('DetailBack')
    player.wait(1)
    for _, button in ipairs(buttons()) do
        if button.text:find('タップで詳しく', 1, true) then tap(button.x, button.y) end
    end
    player.wait_button('StatusBack')
    player.wait(1)
    -- The equipment comes last in the panel's list.
    drag(540, 1600, 540, 700, 20)
    player.wait(1)
end

player.press('CharacterDetail')
player.wait_button('DetailBack')
player.wait(1)
player.photo('character_menu')
player.press('OnDetailGuest')
player.wait_text('助っ人に設定しました')
player.press('はい')
player.wait(1)
back()
player.wait_button('PartyEdit')
open_detail_panel()
player.photo('character_status')
player.press('UnLockButton')
player.wait_button('LockButton')
player.press('StatusBack')
player.wait_button('DetailBack')
player.press('DetailBack')
player.wait_button('PartyEdit')

-- Equipment is edited from the party screen and from the character menu, and each comes back there.
player.press('PartyEquip')
-- Its first visit brings a word of help.
player.press('とじる')
player.wait_button('Back')
player.wait(1)
player.photo('equipment_from_party')
back()
player.wait_button('PartyEdit')
player.wait(1)
player.press('CharacterDetail')
player.press('OnDetailEquip')
player.wait_button('Back')
player.wait(1)
back()
player.wait_button('DetailBack')
player.wait(1)
player.press('DetailBack')
player.wait_button('PartyEdit')

-- From the list a tile opens the character menu, whose back leads to the list again.
player.press('CharacterList')
player.wait_button('ListSort')
player.wait(1)
local tile = cards_between(500, 1700)[1]
tap(tile.x, tile.y)
player.wait_button('DetailBack')
player.wait(1)
player.press('DetailBack')
player.wait_button('ListSort')
player.wait(1)
player.press('ListBack')
player.wait_button('PartyEdit')

-- After a restart the party, the sort key and order and the lock are kept, and the filter is gone.
restart()
home.reach()
assert(party_list() == after)
open_party()
player.press('CharacterList')
player.wait_button('ListSort')
player.wait(1)
assert(not player.sees('キャラクターがいません'), 'the filter outlasted a restart')
assert(player.sees('HP'), 'the sort key was forgotten')
player.press('ListBack')
player.wait_button('PartyEdit')
open_detail_panel()
player.wait_button('LockButton')
back()
player.wait_button('DetailBack')
back()
player.wait_button('PartyEdit')

-- The party screen is left by the dock.
player.press('OnHome')
player.wait_until('the home screen', function() return not player.find_button('PartyEdit') end)

player.expect_no_warnings()
