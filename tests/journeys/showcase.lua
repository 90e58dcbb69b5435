-- The engine by itself: a scene with a figure, particles, rich text, a list and a button answers to touch.
local player = require('player')

player.wait_text('Version')
load_scene('showcase')
player.wait_text('色と大きさの変わる文章です。')

assert(not player.find_button('行 8'))
local row = player.wait_button('行 3')
drag(row.x, row.y, row.x, row.y - 500, 40)
player.wait_until('a later row', function() return player.find_button('行 8') end)

assert(not player.sees('こんにちは'))
player.press('あいさつ')
player.wait_text('こんにちは')
player.wait(0.5)
player.photo('showcase')
