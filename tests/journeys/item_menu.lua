-- The inventory from the dock: its four pages fill, a lock and the sort key outlive a restart, the filters do not,
-- and the back button and the back key both lead home.
local player = require('player')
local home = require('home')

home.reach()
player.press('OnItem')
player.wait_text('所持数')
player.wait_text('いのちのお守り')
player.wait(1)
player.photo('items_equipment')
player.expect_chosen_tab('装備')

-- A lock taps through to the server and stays.
player.press('UnLockButton')
player.wait_button('LockButton')

-- The chosen piece's detail, left by its close button and by the back key.
local function open_detail()
    local top = player.wait_until('the detail card', function()
        local found
        for _, button in ipairs(buttons()) do
            if button.name == 'FaceButton' and (not found or button.y < found.y) then found = button end
        end
        return found
    end)
    tap(top.x, top.y)
    player.wait_text('パッシブスキル')
    player.wait(1)
end
open_detail()
player.photo('equipment_detail')
player.press('Close')
player.wait_until('the detail to close', function() return not player.sees('パッシブスキル') end)
open_detail()
back()
player.wait_until('the detail to close', function() return not player.sees('パッシブスキル') end)
assert(player.sees('所持数'), 'the back key went past the detail')

player.press('素材')
player.wait_text('火のオーブ')
player.wait(1)
player.photo('items_materials')
player.expect_chosen_tab('素材')
player.press('秘伝書')
player.wait_text('英雄の秘伝書')
player.wait(1)
player.photo('items_secret_notes')
player.expect_chosen_tab('秘伝書')
player.press('貴重品')
player.wait_text('冒険者の紋章')
player.wait(1)
player.photo('items_valuables')
player.expect_chosen_tab('貴重品')

-- The sort window: a key and a filter that hides everything.
player.press('装備')
player.press('入手順')
player.wait_button('OK')
player.wait(1)
player.photo('items_sort')
-- The back key cancels the window, and what was changed in it.
player.press('HP')
back()
player.wait_text('入手順')
player.press('入手順')
player.wait_button('OK')
player.press('レア度')
player.press('降順')
player.press('★5')
player.press('OK')
player.wait_text('条件に合う装備がありません')
player.photo('items_sorted_out')

player.press('Back')
player.wait_button('クエスト')
player.wait_until('the inventory to close', function() return not player.sees('所持数') end)

-- Gacha tickets won elsewhere are counted among the materials, below the orbs.
local GACHA_TICKET, ITEM = 48, 1
post('/api/debug/add_item', ('{"material_type":%d,"material_id":%d,"count":2}'):format(ITEM, GACHA_TICKET))
restart()
home.reach()
player.press('OnItem')
player.wait_text('いのちのお守り')
player.wait_text('レア度')
player.wait_text('降順')
player.wait_button('LockButton')
player.press('素材')
player.wait_text('火のオーブ')
player.wait_until('the tickets at the foot of the materials', function()
    drag(540, 1500, 540, 700, 20)
    frames(20)
    local shown = texts()
    for index, text in ipairs(shown) do
        if text == 'ガチャチケット' then return shown[index + 2] == '所持数' and shown[index + 3] == '2' end
    end
end)
player.press('装備')
back()
player.wait_button('クエスト')
player.wait_until('the inventory to close', function() return not player.sees('所持数') end)

player.expect_no_warnings()
