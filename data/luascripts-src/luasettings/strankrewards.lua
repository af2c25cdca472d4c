return {
  [1] = { ID = 1, Place = 1, Rewards = "2,300;1,10000", Describe = "First place" },
  [2] = { ID = 2, Place = 2, Rewards = "2,200;1,6000", Describe = "Second place" },
  [3] = { ID = 3, Place = 10, Rewards = "2,100;1,3000", Describe = "Top ten" },
}
