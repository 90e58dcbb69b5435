-- A character's profile from its detail page: the large picture first, then the model on the home's stage, and back
-- to the detail page by the back button and by the back key.
local home = require('home')
local player = require('player')

-- Where the large picture stands: the same on every visit and after the 3D view.
local picture_place

local function expect_picture_in_place(when)
    local pictures = boxes('ProfilePicture')
    assert(#pictures == 1, 'the picture is not shown ' .. when)
    local place = ('%.0f %.0f %.0f %.0f'):format(pictures[1].left, pictures[1].top, pictures[1].right, pictures[1].bottom)
    picture_place = picture_place or place
    assert(place == picture_place, ('the picture moved %s: %s, first at %s'):format(when, place, picture_place))
end

local function open_profile()
    player.press('OnDetailProfile')
    player.wait_button('ProfileBack')
    player.wait(1)
    expect_picture_in_place('on a later visit')
end

local function back_to_detail(by_key)
    if by_key then back() else player.press('ProfileBack') end
    player.wait_button('OnDetailProfile')
    assert(not player.find_button('ProfileBack'), 'the profile stayed open')
    player.wait(0.5)
end

home.reach()
player.press('OnParty')
home.dismiss_until('CharacterDetail')
player.press('CharacterDetail')
player.wait_button('DetailBack')
player.wait(1)

open_profile()
player.photo('profile_2d')
-- The large picture stands clear of the buttons below it, which would hide the figure's feet.
local function overlaps(a, b) return a.left < b.right and b.left < a.right and a.top < b.bottom and b.top < a.bottom end
local pictures, buttons = boxes('ProfilePicture'), boxes('Show2D')
assert(#pictures == 1 and #buttons == 1, 'the picture or its button is not shown')
assert(not overlaps(pictures[1], buttons[1]), 'the buttons cover the foot of the picture')
-- The page's title, back button, card and words show over the picture and its backdrop, not behind them.
for _, name in ipairs({ 'ProfileBack', 'ProfileCard', 'ProfileWords', 'Show2D' }) do
    assert(player.drawn_over(name, 'ProfileBackdrop'), name .. ' is drawn behind the picture\'s backdrop')
end
assert(player.sees('プロフィール'), 'the page has no title')
player.press('Show3D')
player.wait(1.5)
player.photo('profile_3d')
player.press('Show2D')
player.wait(0.5)
expect_picture_in_place('after the 3D view')
back_to_detail(false)
open_profile()
back_to_detail(true)
player.photo('profile_back')
player.expect_no_warnings()
