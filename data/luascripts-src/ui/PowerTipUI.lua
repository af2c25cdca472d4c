-- The battle-power pop-up. It keeps what it was opened with, in order: the giant team's
-- change arrives as {nil, old, new}; a card's gain arrives with no arguments (the gains wait in
-- UIComponents.PowerTipUICache).
local PowerTipUI = { opened = {} }

function PowerTipUI.OpenWindow(args)
  local n = args and #args or 0
  table.insert(PowerTipUI.opened, { count = n, old = args and args[2], new = args and args[3] })
end

function PowerTipUI.CloseWindow() end

return PowerTipUI
