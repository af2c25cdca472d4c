return {
  [1] = { ID = 1, content = "Ready when you are." },
  [2] = { ID = 2, content = "Wait for me!" },
  [3] = { ID = 3, content = "Well fought." },
}
