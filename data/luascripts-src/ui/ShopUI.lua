-- The shop panel of the sample: opened with [nothing, shop number], it asks the shop service for
-- that shop's goods and lists them in its six rows as the shop cache holds them ("goods for
-- price", "(sold out)" after a sold good); a row's buy button buys that good through the shop
-- service, and an answered purchase asks for the shop again, so that the list shows it sold.
local ShopUI = { opened = {}, rows = {}, shown = 0, bought = 0 }

local bus = yarv.EventCenter.Instance()
local keys = yarv.EEventKey
local panel = ShopUI
local kRows = 6

local function child(path)
  return yarv.LuaTools.GetChild(self.gameObject.transform, path, true)
end

local function rewardText(r)
  local text = r:ToString()
  if text == "" then text = tostring(r.Type) .. " x" .. tostring(r.Value) end
  return text
end

-- The rows from the cache's shop; rows without a good are hidden.
local function fill()
  local shop = yarv.ClientShopData.Instance().ShopData
  local goods = shop and shop.Commodities or {}
  panel.shown = panel.shown + 1
  panel.rows = {}
  for i = 1, kRows do
    local row = child("Root/Goods/Good" .. (i - 1))
    local good = goods[i]
    if row then yarv.UIComponents.SetVisible(row, good ~= nil) end
    if good then
      local text = rewardText(good.Goods) .. " for " .. rewardText(good.Price) .. (good.Soldout and " (sold out)" or "")
      panel.rows[i] = text
      local label = child("Root/Goods/Good" .. (i - 1) .. "/Label")
      if label then yarv.UIComponents.SetUIText(label, text) end
    end
  end
  local refreshes = child("Root/Refreshes")
  if refreshes and shop then
    yarv.UIComponents.SetUIText(refreshes, tostring(shop.RemainRefreshCount) .. " of " ..
                                tostring(shop.TotalRefreshCount) .. " refreshes left")
  end
end

local function onShop() fill() end
local function onBought() bus:SendNotifyFromLua(keys.GetCommodities, panel.tab) end

local function bind()
  if panel.bound then return end
  for i = 1, kRows do
    local button = child("Root/Goods/Good" .. (i - 1) .. "/BuyButton")
    if button then
      yarv.ClickListener.Get(button):AddListener(function()
        local shop = yarv.ClientShopData.Instance().ShopData
        local good = shop and shop.Commodities[i]
        if good and not good.Soldout then bus:SendNotifyFromLua(keys.GetBuyCommodity, panel.tab, i - 1) end
      end, nil)
    end
  end
  local close = child("Root/CloseButton")
  if close then
    yarv.ClickListener.Get(close):AddListener(function() yarv.UIManager.Instance():Close("ShopUI") end, nil)
  end
  panel.bound = true
end

function ShopUI.OpenWindow(args)
  panel.tab = tonumber(args and args[2]) or 1
  table.insert(panel.opened, panel.tab)
  bind()
  local title = child("Root/Title")
  if title then yarv.UIComponents.SetUIText(title, "Shop " .. tostring(panel.tab)) end
  bus:RegisterFromLua(keys.OnGetShopSuccessful, onShop)
  bus:RegisterFromLua(keys.OnBuyCommodity, onBought)
  bus:SendNotifyFromLua(keys.GetCommodities, panel.tab)
end

function ShopUI.CloseWindow()
  bus:UnRegisterFromLua(keys.OnGetShopSuccessful, onShop)
  bus:UnRegisterFromLua(keys.OnBuyCommodity, onBought)
end

return ShopUI
