-- The boot script: the client runs Init once the script host is up, and Startup when the
-- game logic starts (the last start-up queue).
local M = {}

-- The fight states' entry points, found by path (fightstatemanager.CreateFightState, ...).
fightstatemanager = require("fightstatemanager")

function Init()
  M.started = true
end

function Startup()
  M.logicStarted = true
end

return M
