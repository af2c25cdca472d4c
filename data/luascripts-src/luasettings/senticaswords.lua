return {
  [1] = { Index = 1, Content = "curseword,foulword" },
  [2] = { Index = 2, Content = "badword" },
}
