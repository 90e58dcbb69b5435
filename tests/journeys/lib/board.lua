-- The growth board of the party's front member, reached from the character menu.
local home = require('home')
local player = require('player')
local board = {}

-- The board's cells, in board order: five to a column, columns from the left.
function board.cells()
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'SphereCell' then found[#found + 1] = button end
    end
    table.sort(found, function(a, b) return a.x < b.x - 50 or (math.abs(a.x - b.x) <= 50 and a.y < b.y) end)
    return found
end

-- From the home screen, the taps that lead to the board.
function board.enter()
    player.press('OnParty')
    home.dismiss_until('CharacterDetail')
    player.press('CharacterDetail')
    player.wait_button('DetailBack')
    player.wait(1)
    player.press('OnDetailSphereBord')
end

-- From the home screen to the board, past the word of help that the first visit brings.
function board.open()
    board.enter()
    player.wait_until('the board', function()
        local help = player.find_button('TutorialClose')
        if help then tap(help.x, help.y) end
        return not help and #board.cells() >= 12
    end)
    player.wait(1)
end

return board
