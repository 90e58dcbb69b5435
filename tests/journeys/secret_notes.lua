-- Secret notes from the character menu: a page is learnt for its materials, put in use, raised, and taken off again;
-- the page of a magic that the hero has in another form asks first; the server keeps the page in use.
local player = require('player')
local home = require('home')

local SECRET_NOTE, ITEM = 46, 1

local function front_member()
    return post('/api/party/list', '{}'):match('"character_player_character_id":"([^"]+)"')
end

local function stored_pages(id)
    return post('/api/character/secret_note_list', ('{"character_player_character_id":"%s"}'):format(id))
end

local function pages()
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'SecretNoteOpen' or button.name == 'SecretNoteUse' then found[#found + 1] = button end
    end
    return found
end

-- The button of that name on the page of that row, counted from the top.
local function on_page(name, row)
    local rows = {}
    for _, button in ipairs(buttons()) do
        if button.name == name then rows[#rows + 1] = button end
    end
    table.sort(rows, function(a, b) return a.y < b.y end)
    return rows[row]
end

local function press_on_page(name, row)
    local button = player.wait_until(name .. ' on page ' .. row, function() return on_page(name, row) end)
    tap(button.x, button.y)
end

home.reach()
local hero = front_member()
post('/api/debug/change_gold', '{"amount":50000}')
post('/api/debug/add_item', ('{"material_id":%d,"material_type":%d,"count":3}'):format(SECRET_NOTE, ITEM))
restart()
home.reach()

player.press('OnParty')
home.dismiss_until('CharacterDetail')
player.press('CharacterDetail')
player.wait_button('DetailBack')
player.wait(1)
player.press('OnDetailSecretNote')
player.wait(1.5)
if player.find_button('とじる') then player.press('とじる') end
player.wait_button('SecretNoteBack')
player.wait(1)
player.photo('secret_notes')
-- A page's name, however long, stops short of the button that tells of it.
assert(not player.overlaps('SecretNotePageName', 'SecretNoteInfo'), 'a page name runs into its info button')

-- The first page teaches a magic that the hero lacks: its window lists the price.
press_on_page('SecretNoteOpen', 1)
player.wait_text('能力習得')
player.wait_text('英雄の秘伝書')
player.wait(0.5)
player.photo('secret_note_open')
player.press('SecretNoteLearn')
player.wait(1.8)
player.photo('secret_note_learnt')
player.wait_button('SecretNoteBack', 10)
player.wait(1)
assert(stored_pages(hero):find('"position":1,"level":1', 1, true), 'the server has ' .. stored_pages(hero))

-- The learnt page is put in use, and the panel shows it.
press_on_page('SecretNoteUse', 1)
player.wait_button('SecretNoteRemove')
player.wait(0.5)
player.photo('secret_note_worn')
assert(stored_pages(hero):find('"is_equipment":true', 1, true), 'the server has ' .. stored_pages(hero))

-- The second page is a stronger form of a magic that the hero has: learning it asks first, and is left.
press_on_page('SecretNoteOpen', 2)
player.wait_button('SecretNoteCheckOpen')
player.wait(0.5)
player.photo('secret_note_check')
player.press('SecretNoteCheckCancel')
player.wait_button('SecretNoteBack')
player.wait(0.5)

-- Raising the first page needs two notes, and the hero has two left.
press_on_page('SecretNoteOpen', 1)
player.wait_text('能力強化')
player.press('SecretNoteLearn')
player.wait(1.8)
player.photo('secret_note_raised')
player.wait_button('SecretNoteBack', 10)
player.wait(1)
assert(stored_pages(hero):find('"position":1,"level":2', 1, true), 'the server has ' .. stored_pages(hero))

-- Taken off; the server keeps no page in use.
player.press('SecretNoteRemove')
player.wait_until('the page to come off', function() return not player.find_button('SecretNoteRemove') end)
player.wait(0.5)
assert(not stored_pages(hero):find('"is_equipment":true', 1, true), 'the server has ' .. stored_pages(hero))
player.press('SecretNoteBack')
player.wait_button('DetailBack')

player.expect_no_warnings()
