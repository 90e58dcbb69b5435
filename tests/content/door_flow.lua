-- A small flow that uses every kind of state, transition and parameter.
local flow = require 'flow'
local state, to = flow.state, flow.to

asset('tests/flows/door', flow.build {
    timing = 'NONE',
    bools = { 'IsBroken' },
    triggers = { 'IsPushed' },
    ints = { 'Keys' },
    times = { 'Time' },
    state 'Shut' { to('Hinge', 'IsPushed', 'Keys >= 1'), flow.immediately('Open', 'Keys >= 3') },
    flow.ghost('Hinge', 'Open'),
    state 'Open' { obj 'FsmComponentFaderIn' { Time = 0.5 }, to('Shut', 'Time > 0.25') },
    state 'Broken' {},
    flow.any { to('Broken', 'IsBroken') },
})
