return {
  [1] = { Num = 3 },
  [2] = { Num = 6 },
  [3] = { Num = 10 },
}
