test_that("objects become rows: null is NA, arrays of numbers are joined, nested objects left out", {
  object <- jsonlite::fromJSON(
    '{"program":"zenora","command":"process","image":"/d/a.jpg","series":{"from_deg":10},
      "rings":[{"ring":1,"lx":null,"gap":0.5},{"ring":2,"lx":1.25,"gap":0.25}],
      "messages":["m"],"files_written":["/d/a.txt"],"exit_code":0}',
    simplifyVector = FALSE)
  rows <- canopy:::object_rows(object, "rings", "image")
  expect_equal(names(rows), c("image", "ring", "lx", "gap"))
  expect_equal(rows$image, c("/d/a.jpg", "/d/a.jpg"))
  expect_equal(rows$lx, c(NA, 1.25))
  expect_equal(rows$gap, c(0.5, 0.25))

  whole <- canopy:::object_rows(
    jsonlite::fromJSON('{"program":"ombralwin","file":"/d/t.omb","segments_chosen":[1,3],
                         "kmean":null,"exit_code":0}', simplifyVector = FALSE), NULL, character())
  expect_equal(names(whole), c("file", "segments_chosen", "kmean"))
  expect_equal(whole$segments_chosen, "1,3")
  expect_true(is.na(whole$kmean))
})

test_that("R arguments become the programs' options", {
  cases <- list(
    list(list(rings = 5), c("--rings", "5")),
    list(list(ring_list = "1-9"), c("--ring-list", "1-9")),
    list(list(centre = c(1305, 1006)), c("--centre", "1305,1006")),
    list(list(gamma = 1.2345678901234567), c("--gamma", "1.2345678901234567")),
    list(list(north = TRUE, south = FALSE, results = NULL), "--north"))
  for (case in cases) expect_equal(canopy:::command_options(case[[1]]), case[[2]])
  expect_error(canopy:::command_options(list(5)), "must be named")
})
