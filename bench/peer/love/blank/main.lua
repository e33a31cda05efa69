-- Nothing but the window and the frame loop: the floor under both engines'
-- start, memory and frame, as ours has it with no game.
-- love blank [TIMED_FRAMES]
local harness = dofile(love.filesystem.getSource() .. "/../common/harness.lua")

harness.run({
    load = function() end,
    update = function() end,
    draw = function() end,
})
