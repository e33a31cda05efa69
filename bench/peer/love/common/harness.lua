-- The frame loop both peer scenes run under, in place of LÖVE's own: the
-- same frame as ours (events, one step, drawing, the present) with no sleep
-- and no vsync, and the same lines printed for run.sh:
--   @peer first-frame      as soon as the first frame is on screen
--   @peer frame-ms X       the median frame over the timed frames
--   @peer frame-ms-mean X  their mean
--   @peer peak-kb X        the process's peak resident memory
local harness = {}

-- Frames drawn before the timing starts, as on our side.
local settleFrames = 60
local step = 1 / 30

local function median(values)
    local sorted = {}
    for i, v in ipairs(values) do sorted[i] = v end
    table.sort(sorted)
    local n = #sorted
    if n % 2 == 1 then return sorted[(n + 1) / 2] end
    return (sorted[n / 2] + sorted[n / 2 + 1]) / 2
end

local function peakResidentKb()
    local status = io.open("/proc/self/status", "r")
    if not status then return -1 end
    for line in status:lines() do
        local kb = line:match("^VmHWM:%s*(%d+)")
        if kb then
            status:close()
            return tonumber(kb)
        end
    end
    status:close()
    return -1
end

-- A file outside the game's folder, for LÖVE's loaders.
function harness.fileData(path)
    local file = assert(io.open(path, "rb"), "cannot open " .. path)
    local bytes = file:read("*a")
    file:close()
    return love.filesystem.newFileData(bytes, path:match("[^/]*$"))
end

function harness.image(path)
    return love.graphics.newImage(harness.fileData(path))
end

-- scene.load(args) once, then scene.update(dt) and scene.draw() per frame;
-- args are what follows the game's folder on the command line, the last of
-- them the number of timed frames.
function harness.run(scene)
    love.run = function()
        local args = love.arg.parseGameArguments(arg)
        local timedFrames = tonumber(args[#args]) or 300
        scene.load(args)
        local frame = 0
        local times = {}
        return function()
            local begin = love.timer.getTime()
            love.event.pump()
            for name in love.event.poll() do
                if name == "quit" then return 0 end
            end
            -- The first frame is the one the scene starts on.
            if frame > 0 then scene.update(step) end
            love.graphics.origin()
            love.graphics.clear(0, 0, 0, 1)
            scene.draw()
            local stats = love.graphics.getStats()
            love.graphics.present()
            local ms = (love.timer.getTime() - begin) * 1000
            if frame == 0 then
                local name, version, vendor, device = love.graphics.getRendererInfo()
                io.write("@peer first-frame\n@peer gl " .. device .. " (" .. name .. " " .. version .. ")\n")
                io.flush()
            end
            if frame >= settleFrames then times[#times + 1] = ms end
            frame = frame + 1
            if frame == settleFrames + timedFrames then
                local total = 0
                for _, t in ipairs(times) do total = total + t end
                io.write(string.format("@peer frame-ms %.4f\n@peer frame-ms-mean %.4f\n@peer draw-calls %d\n",
                    median(times), total / #times, stats.drawcalls))
                io.write(string.format("@peer peak-kb %d\n", peakResidentKb()))
                io.flush()
                return 0
            end
        end
    end
end

return harness
