test_that("a CSV table becomes a data frame: quoted texts, empty fields NA, every digit kept", {
  lines <- c("file,ring,flag,gap_fraction,lx",
             "\"/d/a, \"\"b\"\".jpg\",1,true,0.57372243437817231,",
             "\"/d/a, \"\"b\"\".jpg\",2,false,1e-300,1.25")
  rows <- canopy:::csv_rows(lines)
  expect_equal(names(rows), c("file", "ring", "flag", "gap_fraction", "lx"))
  expect_equal(rows$file, rep('/d/a, "b".jpg', 2))
  expect_equal(rows$ring, 1:2)
  expect_equal(rows$flag, c(TRUE, FALSE))
  expect_identical(rows$gap_fraction, c(0.57372243437817231, 1e-300))
  expect_equal(rows$lx, c(NA, 1.25))
  # A header alone is a table without rows.
  expect_equal(nrow(canopy:::csv_rows("file,ring")), 0)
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
