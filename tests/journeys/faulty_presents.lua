-- The present box from the dock: whatever waits there is received page by page, then 25 presents make three pages
-- that wrap around. One present is received through lost and spoilt answers and is paid once; the last page is
-- received at once and the box falls back a page. The box is left by its back button and by the back key.
local faults = require('faults')
local home = require('home')
local player = require('player')

local F = faults.FAILING
local GOLD = 4
local PRESENTS = 25
local GOLD_EACH = 100
local MOST_SHOWN = 5

local function gold_in(summary) return tonumber(summary:match('"gold":(%d+)')) end

local function count_rows()
    local rows = 0
    for _, button in ipairs(buttons()) do
        if button.name == 'Receive' then rows = rows + 1 end
    end
    return rows
end

-- The page's number and the number of pages stand on either side of the slash.
local function page_shown()
    local shown = texts()
    for index, text in ipairs(shown) do
        if text == '/' then return tonumber(shown[index - 1]), tonumber(shown[index + 1]) end
    end
end

-- A full page scrolls, so that only a short one is counted whole.
local function expect_page(page, last, rows)
    player.wait_until(('page %d of %d with %s rows'):format(page, last, rows or 'a screenful of'), function()
        local now_page, now_last = page_shown()
        local shown = count_rows()
        return now_page == page and now_last == last and (rows and shown == rows or not rows and shown >= MOST_SHOWN)
    end)
end

local function open_box()
    player.press('OnPresent')
    player.wait_button('Back')
end

local function close_box(by_key)
    if by_key then back() else player.press('Back') end
    player.wait_until('the box to close', function() return not player.find_button('ReceiveAll') and not player.find_button('PagePrev') end)
    home.dismiss_until('クエスト')
end

local function take_result(words)
    player.wait_text(words)
    player.press('OK')
    player.wait_until('the result to close', function() return not player.sees(words) end)
end

faulty_link()
home.reach()

-- What the login bonus left in the box goes first.
open_box()
local function settled()
    return player.sees('プレゼントはありません') and 'empty' or player.find_button('ReceiveAll') and 'full'
end
while player.wait_until('the box to settle', settled) == 'full' do
    player.press('ReceiveAll')
    take_result('を受け取りました。')
end
expect_page(1, 1, 0)
assert(not player.find_button('PageNext'), 'a box of one page offers to turn it')
player.photo('present_box_empty')
close_box(true)

for _ = 1, PRESENTS do
    post('/api/debug/add_present', ('{"material_type":%d,"material_id":0,"count":%d}'):format(GOLD, GOLD_EACH))
end
open_box()
expect_page(1, 3)
player.wait(1)
assert(player.sees('受取期限'), 'the present rows do not say what their date is')
player.photo('present_box')
player.press('PageNext')
expect_page(2, 3)
player.press('PageNext')
expect_page(3, 3, 5)
player.press('PageNext')
expect_page(1, 3)
player.press('PagePrev')
expect_page(3, 3, 5)

-- The answer is lost again and again; the re-sends carry the same transaction, and the present is paid once.
local gold = gold_in(stored())
faults.arm('/api/present/receive', F)
player.press('Receive')
player.wait_text('ゴールド×100 を受け取りました。', 300)
player.wait(0.5)
player.photo('present_received')
take_result('を受け取りました。')
faults.expect_spent()
assert(gold_in(stored()) == gold + GOLD_EACH, ('%d gold before, %d after'):format(gold, gold_in(stored())))
expect_page(3, 3, 4)

-- The rest of the last page at once: their gold on one line, and the box goes back to the page before.
player.press('ReceiveAll')
player.wait_text('ゴールド×400')
player.wait(0.5)
player.photo('present_page_received')
take_result('を受け取りました。')
expect_page(2, 2)
assert(gold_in(stored()) == gold + 5 * GOLD_EACH, 'the page was not paid once')

close_box(false)
faults.expect_told_as_stored()
-- The dock's badge follows what is left, once the box has closed.
player.wait_until('the badge to count 20 presents', function()
    local shown = texts()
    for index, text in ipairs(shown) do
        if text == 'プレゼント' and shown[index + 1] == tostring(PRESENTS - 5) then return true end
    end
end)
open_box()
expect_page(1, 2)
close_box(true)
player.expect_no_warnings('is failed')
