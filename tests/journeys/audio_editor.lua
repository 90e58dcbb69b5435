-- The audio editor, from the debug overlay's Scenes panel: banks and a sequence are added by name and played by their
-- keys, a set of the two lists is stored, the lists cleared and the set loaded back, and the back key leaves.
local home = require('home')
local player = require('player')

local function expect_sees(piece)
    assert(player.sees(piece), ('"%s" is not shown\n'):format(piece) .. player.describe_screen())
end

restart { debug = true }
home.reach()
debug_key()
debug_key()
player.press('Scenes')
player.press('AudioEditor')
player.wait_scene('audioeditor')
player.wait_button('Add Bank')

local function add(name, button)
    player.press('SelectedName')
    erase(40)
    enter(name)
    player.press(button)
end

add('se_swing_m', 'Add Bank')
player.wait_text('se_swing_m plays on 1.')
add('se_guard', 'Add Bank')
player.wait_text('se_guard plays on 2.')
add('no_such_bank', 'Add Bank')
player.wait_text('No sound bank is named "no_such_bank".')
add('boss_die', 'Check Sequence')
player.wait_text('boss_die: 2 banks within 1.17 s, all found.')
add('boss_die', 'Add Sequence')
player.wait_text('boss_die plays on Q.')

-- F1 belongs to the storage panel here, not to the overlay.
key('2')
assert(playing('se_guard') and not playing('se_swing_m'), 'the key 2 did not play the second bank')
key('Q')
assert(playing('se_roar') and not playing('se_down'), 'the sequence did not start with its first bank')
player.wait_until('the second bank of the sequence', function() return playing('se_down') end, 3)
player.photo('audio_editor')
key('Space')
frames(10)
assert(not playing('se_roar') and not playing('se_down'), 'space left the sequence playing')

-- The first bank moves down below the second, and takes its key.
local downs = {}
for _, button in ipairs(buttons()) do
    if button.name == 'Down' then downs[#downs + 1] = button end
end
table.sort(downs, function(a, b) return a.x < b.x or (a.x == b.x and a.y < b.y) end)
tap(downs[1].x, downs[1].y)
frames(2)
key('1')
assert(playing('se_guard'), 'the moved bank did not take the key 1')

key('F1')
player.wait_button('Save')
assert(not player.sees('FPS : '), 'F1 stepped the overlay too')
player.press('StorageDataName')
enter('duel')
player.press('Save')
player.wait_until('the storage to close', function() return not player.find_button('Save') end)

player.press('OnMainClearBank')
player.press('OnMainClearSequence')
frames(2)
assert(not player.find_button('Play'), 'the lists are not empty\n' .. player.describe_screen())

key('F1')
player.wait_button('Save')
player.photo('audio_editor_storage')
player.press('Load')
player.wait_until('the set to load', function() return not player.find_button('Save') end)
expect_sees('Loaded duel.')
expect_sees('se_guard')
expect_sees('se_swing_m')
expect_sees('boss_die')
key('1')
assert(playing('se_guard'), 'the loaded set lost its order')
player.photo('audio_editor_loaded')

back()
player.wait_scene('home', 20)
player.expect_no_warnings()
