-- The picture book from the home's sub menu: its lists show what the player has owned or met and silhouettes for
-- the rest; an owned character's page shows its picture, then its model, and speaks; a met monster's page turns its
-- model and growls; the top page's back button returns to the sub menu.
local home = require('home')
local player = require('player')

local CHARACTER_VOICES = { 'vo_female_win', 'vo_female_ready', 'vo_female_finish', 'vo_male_win', 'vo_male_ready', 'vo_male_finish' }
local MONSTER_VOICES = { 'vo_beast_attack', 'vo_beast_win', 'vo_beast_die' }
local ORNAMENT = 901

local function rows()
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'BookRow' then found[#found + 1] = button end
    end
    return found
end

local function numbers_shown()
    local shown = texts()
    for index = 1, #shown - 2 do
        if shown[index + 1] == '/' and tonumber(shown[index]) and tonumber(shown[index + 2]) then
            return tonumber(shown[index]), tonumber(shown[index + 2])
        end
    end
end

local function open_list(button, photo)
    player.press(button)
    player.wait_until('the rows', function()
        local now, total = numbers_shown()
        return now and total > 0 and #rows() > 0
    end)
    player.wait(1)
    player.photo(photo)
    local now, total = numbers_shown()
    assert(now > 0 and now < total, ('the list counts %s of %s'):format(tostring(now), tostring(total)))
end

-- Taps the rows in turn until one opens its page: a silhouette does not react.
local function open_first_owned(page_button)
    for _, row in ipairs(rows()) do
        tap(row.x, row.y)
        player.wait(0.6)
        if player.find_button(page_button) then return end
    end
    error('no row opened its page\n' .. player.describe_screen())
end

local function any_playing(names)
    for _, name in ipairs(names) do
        if playing(name) then return true end
    end
    return false
end

-- Scrolls the list until the row numbered `number` can be tapped.
local function find_row(number)
    for _ = 1, 12 do
        for _, row in ipairs(rows()) do
            if row.text == tostring(number) then return row end
        end
        drag(540, 1500, 540, 900, 12)
        player.wait(0.5)
    end
    error('no row ' .. number .. '\n' .. player.describe_screen())
end

local function back_to(button)
    player.press('Back')
    player.wait_button(button)
    player.wait(0.6)
end

home.reach()
-- A player who has cleared the story has met its monsters, but not those of the events and dungeons.
post('/api/debug/all_quest_clear', '{}')
post('/api/debug/add_equipment', ('{"equipment_id":%d}'):format(ORNAMENT))
player.press('OnSubMenu')
player.wait_button('図鑑')
player.press('図鑑')
player.wait_button('BookMonsters')
player.wait(1)
player.photo('book_top')

open_list('BookCharacters', 'book_characters')
open_first_owned('Show3D')
assert(player.sees('CV: '), 'the page does not credit the voice\n' .. player.describe_screen())
player.wait(1)
player.photo('book_character_2d')
player.press('Show3D')
player.wait(1.5)
player.photo('book_character_3d')
player.press('Voice')
player.wait_until('a voice', function() return any_playing(CHARACTER_VOICES) end, 2)
player.press('HideFrame')
player.wait_until('the frame to hide', function() return player.find_button('ShowFrame') end, 2)
player.press('ShowFrame')
back_to('BookRow')
back_to('BookMonsters')

open_list('BookMonsters', 'book_monsters')
open_first_owned('Voice')
player.wait(1.5)
drag(300, 1000, 300, 1000, 2)
player.photo('book_monster')
player.press('Voice')
player.wait_until('a growl', function() return any_playing(MONSTER_VOICES) end, 2)
back_to('BookRow')
back_to('BookMonsters')

open_list('BookEquipment', 'book_equipment')
open_first_owned('HideFrame')
player.wait(1.5)
player.photo('book_weapon')
back_to('BookRow')
-- An accessory has no model: its page shows its icon in a window of its own.
local ornament = find_row(ORNAMENT)
tap(ornament.x, ornament.y)
player.wait_text('アクセサリー')
player.wait(1)
player.photo('book_accessory')
back_to('BookRow')
back_to('BookMonsters')

-- No character has broken its limit yet: every brave awakening is a silhouette.
assert(player.find_button('BookBraves').text == '勇者覚醒', 'the top page names the awakening its own way')
player.press('BookBraves')
player.wait_until('the brave awakenings', function()
    local _, total = numbers_shown()
    return total and total > 0 and not player.find_button('BookRow')
end)
player.wait(1)
-- Headed by the name that the character's menu gives the awakening, not as characters.
assert(player.sees('勇者覚醒図鑑') and not player.sees('キャラクター図鑑'), 'the awakened forms are not headed by their own name')
player.photo('book_braves')
assert(numbers_shown() == 0, 'a brave awakening shows as obtained\n' .. player.describe_screen())
back_to('BookMonsters')

player.press('Back')
player.wait_button('サポート')
player.expect_no_warnings()
