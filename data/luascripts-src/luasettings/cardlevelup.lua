return {
  [1] = { Level = 1, Exp = 0, Gorunexp = 0 },
  [2] = { Level = 2, Exp = 100, Gorunexp = 150 },
  [3] = { Level = 3, Exp = 220, Gorunexp = 330 },
  [4] = { Level = 4, Exp = 360, Gorunexp = 540 },
  [5] = { Level = 5, Exp = 520, Gorunexp = 780 },
}
