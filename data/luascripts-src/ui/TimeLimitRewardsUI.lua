-- The time-limited gifts window of the sample: opened with a group number, it lists the group's
-- gifts (rewards, price, times bought of the limit) in its three rows; a row's button buys that
-- gift through the activity's cache, and the close button closes the window.
local TimeLimitRewardsUI = { opened = {}, rows = {} }

local panel = TimeLimitRewardsUI
local kRows = 3

local function child(path)
  return yarv.LuaTools.GetChild(self.gameObject.transform, path, true)
end

local function rewardsText(list)
  local parts = {}
  for i = 1, #(list or {}) do parts[#parts + 1] = tostring(list[i].Type) .. " x" .. tostring(list[i].Value) end
  return table.concat(parts, ", ")
end

-- Fills the rows from the group `index`; rows without a gift are hidden.
local function fill(index)
  local cache = yarv.ClientTimeLimitRewardsData.Instance()
  local group = cache:GetStateInfoByIndex(index)
  local gifts = group and group.tlRewards or {}
  panel.group = group
  panel.rows = {}
  for i = 1, kRows do
    local row = child("Root/Gifts/Gift" .. (i - 1))
    local gift = gifts[i]
    if row then yarv.UIComponents.SetVisible(row, gift ~= nil) end
    if gift then
      local text = rewardsText(gift.lisRewards) .. " for " .. rewardsText(gift.lisCosts) .. " (" .. gift.curTimes .. "/" ..
                   gift.timeLimit .. ")"
      panel.rows[i] = text
      local label = child("Root/Gifts/Gift" .. (i - 1) .. "/Label")
      if label then yarv.UIComponents.SetUIText(label, text) end
    end
  end
  local title = child("Root/Title")
  if title then yarv.UIComponents.SetUIText(title, "Timed gifts " .. tostring(index)) end
end

local function bind()
  if panel.bound then return end
  for i = 1, kRows do
    local button = child("Root/Gifts/Gift" .. (i - 1) .. "/BuyButton")
    if button then
      yarv.ClickListener.Get(button):AddListener(function()
        local group = panel.group
        local gift = group and group.tlRewards[i]
        if gift then yarv.ClientTimeLimitRewardsData.Instance():OnSendBuyGift(group.act_id, gift.id) end
      end, nil)
    end
  end
  local close = child("Root/CloseButton")
  if close then
    yarv.ClickListener.Get(close):AddListener(function() yarv.UIManager.Instance():Close("TimeLimitRewardsUI") end, nil)
  end
  panel.bound = true
end

function TimeLimitRewardsUI.OpenWindow(args)
  local index = args and args[1] or 0
  table.insert(panel.opened, index)
  bind()
  fill(index)
end

function TimeLimitRewardsUI.CloseWindow() end

return TimeLimitRewardsUI
