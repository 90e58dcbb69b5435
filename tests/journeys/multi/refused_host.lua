-- The host of a room whose guest's start the server turns down: the host is not kept waiting for a player who is not
-- coming, is told that the guest has gone, and fights the battle out.
local player = require('player')
local room = require('room')

-- The host's battle must be under way well before the guest has even read why it was turned down.
local PROMPT_SECONDS = 15

room.open_tab()
room.host_by_number()
player.press('RoomStartBattle')

-- The guest keeps its notice open until the host has gone on, so a host that waited for the guest's OK stalls here.
local deadline = os.time() + PROMPT_SECONDS
while not (scene() == 'battle' and player.sees('2P が切断されました')) do
    if os.time() > deadline then
        player.photo('stuck')
        error('the host was not told within ' .. PROMPT_SECONDS .. ' s that the guest is not coming\n' ..
            player.describe_screen())
    end
    frames(10)
end
player.photo('multi_refused_host')
room.tell('went_on')
room.fight()
player.expect_no_warnings()
