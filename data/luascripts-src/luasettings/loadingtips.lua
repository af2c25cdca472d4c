return {
  [1] = { ID = 1, Tips = "Heroes of one suit fight better together." },
  [2] = { ID = 2, Tips = "Stamina refills while you rest." },
  [3] = { ID = 3, Tips = "A giant's arms fall before its head." },
}
