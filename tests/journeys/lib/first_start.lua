-- The steps from the logos to the download, for any profile.
local player = require('player')
local first_start = {}

function first_start.reach_title()
    player.wait_until('the title', function()
        if player.find_button('Touch') then tap(540, 960) end
        return player.find_button('Start')
    end)
end

-- Taps the title and says yes to whatever it asks.
function first_start.pass_title()
    first_start.reach_title()
    first_start.leave_title('Start')
end

-- Presses that way out of the title and says yes to whatever the title asks on the way.
function first_start.leave_title(way)
    player.press(way)
    player.wait_until('the title to end', function()
        for _, answer in ipairs { '同意する', 'ダウンロード' } do
            if player.find_button(answer) then
                player.press(answer)
                player.wait(0.5)
            end
        end
        return scene() ~= 'launch'
    end)
end

function first_start.enter_name(name)
    player.wait_scene('usercreate')
    player.press('PlayerName')
    enter(name, false)
    -- While typing, the field already stops at the ten characters that a name may have.
    local eleventh = utf8.offset(name, 11)
    local kept = eleventh and name:sub(1, eleventh - 1) or name
    assert(player.sees(kept) and (kept == name or not player.sees(name)), 'the name field took more than ten characters')
    enter('')
    player.press('OkButton')
end

-- The shortest way until the download has begun or was not needed.
function first_start.reach_download()
    first_start.pass_title()
    if scene() ~= 'prologue' then return end
    player.press('SkipButton')
    player.press('SkipTutorial')
    first_start.enter_name('テスト')
end

return first_start
