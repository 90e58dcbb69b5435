-- The ledger of a play that is killed at random: a line for each state of the player that the server has told the
-- game, written as soon as it is told, among whatever notes the play adds.
local player = require('player')
local ledger = {}

-- A killed server comes back in real time, but without a window the game's clock runs many times faster, and a minute
-- of retries could pass before the server listens again. So, as a player reads the message first, a retry waits a
-- second of real time.
local RETRY_PAUSE = 'sleep 1'

function ledger.open(path)
    local file = assert(io.open(path, 'a'))
    local last_told
    local book = {}

    function book.note(line)
        file:write(line, '\n')
        file:flush()
    end

    -- Run after every frame: notes what the game was told, and answers a lost connection with a retry.
    function book.watch()
        local told = user()
        if told and told ~= last_told then
            last_told = told
            book.note(told)
        end
        local retry = player.find_button('リトライ')
        if retry then
            os.execute(RETRY_PAUSE)
            tap(retry.x, retry.y)
        end
    end

    return book
end

return ledger
