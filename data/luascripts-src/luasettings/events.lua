return {
  [1] = { id = 1, ShowTitle = "Abandoned Cart", ShowPic = "ev_cart", ShowIcon = "evi_cart", ShowTitleIcon = "evt_cart",
          type = 1, ChooseInfo = "3*Search;0*Leave", Des = "A cart lies on its side.", changeSupplies = "5", getItem = "53001,1",
          closeEvent = 1, defaultVisible = 1 },
  [2] = { id = 2, ShowTitle = "Ambush", ShowPic = "ev_ambush", ShowIcon = "evi_ambush", ShowTitleIcon = "evt_ambush",
          type = 2, ChooseInfo = "0*Fight", Des = "Bandits block the road.", dungeonID = 3101, dungeonFC = 1500,
          changeWill = "-10", closeEvent = 1, defaultVisible = 0 },
  [3] = { id = 3, ShowTitle = "Quiet Spring", ShowPic = "ev_spring", ShowIcon = "evi_spring", ShowTitleIcon = "evt_spring",
          type = 3, ChooseInfo = "0*Rest", Des = "Clear water, cool shade.", cureCard = "1001|1002|1003", closeEvent = 0,
          defaultVisible = 1 },
}
