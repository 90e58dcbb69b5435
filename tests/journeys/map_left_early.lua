-- The map goes on announcing a battle's news for a while after the player is back on it: the cleared quest, then a
-- newly opened area and its list. A player who leaves for the gacha in the middle of that, while the area's quest
-- list is still on its way, must find the gacha alone: the news is not shown over it.
local home = require('home')
local player = require('player')
local story = require('story')

faulty_link()
home.reach()
story.open_map()
for _ = 1, 2 do
    story.start_newest()
    story.fight()
    story.await_list()
end
-- The third quest is the first area's last: its clear opens the next area.
story.start_newest()
fault('/api/quest/list', 'late')
story.fight()
player.wait_until('the map to take a tap', function()
    story.pass_on()
    frames(1)
    return player.find_button('OnGacha') ~= nil
end, 120)
player.press('OnGacha')
local since = now()
player.wait_until('the gacha to stay alone', function()
    assert(not player.sees('新エリア解放') and not player.find_button('Quest') and not player.find_button('Worlds'),
        'the map came back over the gacha\n' .. player.describe_screen())
    local help = player.find_button('TutorialClose')
    if help then tap(help.x, help.y) end
    frames(5)
    return now() - since > 15 and player.find_button('GachaBanner')
end, 60)
player.photo('map_left_early')
