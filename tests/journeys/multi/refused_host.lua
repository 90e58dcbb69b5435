-- The host of a room whose guest's start the server turns down: the host is not kept waiting for a player who is not
-- coming, is told as soon as its battle stands that the guest could not join, never that it was cut, and fights the
-- battle out with no offer to follow a player who never fought.
local loading = require('loading')
local player = require('player')
local room = require('room')

-- The host's battle must be under way, and the host told, well before the guest has even read why it was turned down.
local PROMPT_SECONDS = 15
-- What the field shows of it, fading out included, of its two seconds in sight.
local STANDS_SECONDS = 1.9
local MISSED = '2P はバトルに参加できませんでした'
local CUT = '2P が切断されました'

room.open_tab()
room.host_by_number()
player.press('RoomStartBattle')
local departed = now()

-- The guest keeps its notice open until the host has gone on, so a host that waited for the guest's OK stalls here.
-- The notice may come up while the battle is still loading, but a host who looks up only once the arena shows must
-- still read it there.
local deadline = os.time() + PROMPT_SECONDS
local watch, told = loading.stage_watch(), nil
while not (watch.in_sight() and player.sees(MISSED)) do
    assert(not player.sees(CUT), 'the host was told that the guest was cut\n' .. player.describe_screen())
    if scene() == 'battle' and player.sees(MISSED) then told = told or now() end
    assert(not (told and watch.opened()), 'the notice that the guest is not coming was gone before the arena showed\n' ..
        player.describe_screen())
    if os.time() > deadline then
        player.photo('stuck')
        error('the host was not told within ' .. PROMPT_SECONDS .. ' s on the battle\'s field that the guest is not ' ..
            'coming\n' .. player.describe_screen())
    end
    watch.step()
    frames(1)
end
print(('the host was told %.1f s of play after setting out, and read it on the field at %.1f s'):format(
    (told or now()) - departed, now() - departed))
player.photo('multi_refused_host')
-- It then stands on the field for its time, however long the battle loaded behind it.
local in_sight_from = now()
while player.sees(MISSED) do
    if now() - in_sight_from > PROMPT_SECONDS then error('the notice never went\n' .. player.describe_screen()) end
    frames(1)
end
local stood = now() - in_sight_from
print(('the notice stood %.1f s on the field in sight'):format(stood))
assert(stood >= STANDS_SECONDS, ('the notice stood only %.1f s on the field'):format(stood))
player.photo('multi_refused_host_field')
room.tell('went_on')
local offered = room.fight(function()
    assert(not player.sees(CUT), 'the host was told that the guest was cut\n' .. player.describe_screen())
end)
assert(not offered, 'the host was offered to follow the guest who never fought')
player.expect_no_warnings()
