-- The host of a shared battle behind a link that leaves one member, chosen by the dice, out of its start and finish
-- answers: each is refused and asked again, or taken with that member at its default; the battle is fought out on both
-- devices, and the host is paid as the server stored it.
local faults = require('faults')
local player = require('player')
local room = require('room')

-- The dice's seed, the host's; the guest's is the next.
local seed = tonumber(os.getenv('LACKING_SEED') or 1)

faulty_link()
room.open_tab()
scatter('lack', 0, seed)
room.host_by_number()
faults.lack('/api/eventquest/multistart', function()
    faults.lack('/api/eventquest/multifinish', function()
        player.press('RoomStartBattle')
        assert(room.fight(), 'the results showed no follow rows')
    end)
end)
faults.expect_spent()
for _, line in ipairs(faults.lacked) do print(line) end
player.expect_no_warnings(player.forgiven_in('members'))
