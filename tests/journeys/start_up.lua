-- A fresh profile from the logos to the end of the download, with the questions declined once on the way.
local player = require('player')

local function look(name, text)
    player.wait_text(text)
    player.wait(0.6)
    player.photo(name)
end

player.wait(1)
player.photo('logo_maker')
player.wait(1.8)
player.photo('logo_library')
look('caution', 'あそぶ前に')

player.wait_button('Start')
look('title', 'Version: 2.0.2')
assert(not player.overlaps('TapToStart', 'MultiButton'), 'the invitation button covers TAP TO START')

back()
look('quit', 'ゲームを終了しますか？')
back()
player.wait_button('Start')
assert(not has_quit() and not player.sees('終了'), 'the key did not press the front-most back button alone')

player.press('Start')
look('terms', '利用規約')
back()
player.press('Start')
player.press('同意する')
look('download_question', 'データのダウンロード')
player.press('ダウンロード')

-- The cover that stands between the title and the prologue, a second and more, shows its turning sign throughout.
local covered, deadline = 0, now() + 30
while scene() ~= 'prologue' or #boxes('FaderCover') > 0 do
    assert(now() < deadline, 'the prologue was never uncovered\n' .. player.describe_screen())
    if #boxes('FaderCover') > 0 then
        covered = covered + 1
        local sign = boxes('FaderSign')[1]
        assert(sign and not sign.covered, ('a plain dark cover, %d frames after ダウンロード\n'):format(covered) .. player.describe_screen())
        if covered == 40 then player.photo('download_cover') end
    end
    frames(1)
end
assert(covered >= 40, ('the cover stood only %d frames'):format(covered))
for cut = 1, 4 do
    player.wait(cut == 1 and 3.5 or 5)
    player.photo('prologue_' .. cut)
end
player.wait_button('SkipTutorial')
player.photo('tutorial_choice')
player.press('SkipTutorial')

player.wait_button('PlayerName')
assert(not player.find_button('OkButton'), 'an empty name can be sent')
player.press('PlayerName')
enter('あいうえおかきくけこさし')
assert(player.wait_text('あいうえお') == 'あいうえおかきくけこ', 'a long name is not cut to ten characters')
player.photo('name')
player.press('OkButton')

-- The prologue was long enough to download everything, unless the machine is very slow.
player.wait_scene('assetwait_aftertutorial')
player.wait_scene('homeinitialize')
player.expect_no_warnings()
