test_that("zenora_process gives one row per ring with the numbers of the results list", {
  need_programs()
  folder <- example_folder("hemiphoto.jpg")
  photo <- file.path(folder, "hemiphoto.jpg")
  rings <- zenora_process(photo)
  expect_equal(nrow(rings), 10)
  expect_equal(rings$ring, 1:10)
  expect_equal(unique(rings$image), photo)
  expect_true(file.exists(file.path(folder, "hemiphoto.txt")))
  # "1) Gap(4.5)=   0.574   PAIe: 1.108   G:0.364 T: 82 - 193"
  text <- grep("^[0-9]+\\) Gap", program_text("zenora", c("process", photo)), value = TRUE)
  numbers <- regmatches(text, gregexpr("[0-9.]+", text))
  expect_equal(rings$zenith_deg, as.numeric(sapply(numbers, `[`, 2)))
  expect_equal(round(rings$gap_fraction, 3), as.numeric(sapply(numbers, `[`, 3)))
  expect_equal(round(rings$paie, 3), as.numeric(sapply(numbers, `[`, 4)))
  expect_equal(rings$max_threshold, as.integer(sapply(numbers, `[`, 7)))
})

test_that("zenora_process with workers gives the rows of a serial run, in the order of the files", {
  need_programs()
  folder <- example_folder(character())
  photos <- rev(make_photos(folder, 4))
  serial <- zenora_process(photos, rings = 5)
  parallel <- zenora_process(photos, rings = 5, workers = 4)
  expect_identical(parallel, serial)
  expect_equal(unique(serial$image), photos)
  expect_equal(nrow(serial), 4 * 5)
})

test_that("a failed run is an R error holding the program's one-line message", {
  need_programs()
  folder <- example_folder("hemiphoto.jpg")
  file.create(file.path(folder, "empty.jpg"))
  cases <- list(
    list(file.path(folder, "none.jpg"), list(), 1L, "zenora: %s/none.jpg: no such file"),
    list(file.path(folder, "empty.jpg"), list(), 1L, "zenora: %s/empty.jpg: is empty (0 bytes)"),
    list(file.path(folder, "hemiphoto.jpg"), list(rings = 11), 2L,
         "zenora: --rings: Please enter an integer between 1 and 10."))
  for (case in cases) {
    error <- tryCatch(do.call(zenora_process, c(list(case[[1]]), case[[2]])),
                      canopy_error = function(e) e)
    expect_s3_class(error, "canopy_error")
    expect_equal(error$status, case[[3]])
    expect_equal(conditionMessage(error), sprintf(case[[4]], folder))
  }
  # One bad file among good ones fails the call, in parallel too.
  expect_error(zenora_process(file.path(folder, c("hemiphoto.jpg", "none.jpg")), workers = 2),
               "none.jpg: no such file", class = "canopy_error")
})

test_that("zenora_batch gives one row per image and ring in listing order, averaging to the summary", {
  need_programs()
  folder <- example_folder(character())
  make_photos(folder, 3)
  settings <- list(type = "jpg", pixels180 = 1416, centre = c(1305, 1006),
                   thresholds = c(82, 193), from = 10, to = 30, step = 10)
  rings <- do.call(zenora_batch, c(list(folder), settings, workers = 3))
  expect_equal(unique(rings$image), file.path(folder, c("plot1.jpg", "plot2.jpg", "plot3.jpg")))
  expect_equal(rings$ring, rep(1:10, 3))
  expect_equal(unique(rings$min_threshold), 82L)
  expect_equal(unique(rings$max_threshold), 193L)
  # The same rows for one job at a time.
  expect_identical(do.call(zenora_batch, c(list(folder), settings, workers = 1)), rings)
  # The summary of the same batch as text: "LAI(LX):  1.979   1.979 ( 3 of  3)", ring 7's.
  ring7 <- rings[rings$ring == 7, ]
  text <- program_text("zenora", c("batch", folder, canopy:::command_options(settings), "-q"))
  expect_match(text, sprintf("LAI\\(LX\\): +%.3f +%.3f \\( 3 of  3\\)", mean(ring7$lx),
                             mean(ring7$lx_corrected)), all = FALSE)
  # The numbers of --json: each image's ring-7 LX and its PAIe.
  json <- jsonlite::fromJSON(paste(program_text("zenora", c("batch", folder,
    canopy:::command_options(settings), "-q", "--json")), collapse = "\n"))
  expect_equal(ring7$lx, json$images$lx, tolerance = 0)
  expect_equal(ring7$image_paie, json$images$paie, tolerance = 0)
})

test_that("the CSV of zenora process holds the --json numbers of every ring", {
  need_programs()
  folder <- example_folder("hemiphoto.jpg")
  photo <- file.path(folder, "hemiphoto.jpg")
  rings <- zenora_process(photo)
  json <- jsonlite::fromJSON(paste(program_text("zenora", c("process", photo, "--json")), collapse = "\n"))
  for (key in c("ring", "zenith_deg", "has_pixels", "gap_fraction", "paie", "lx", "lx_corrected",
                "qualifying_sectors", "g", "g_partial", "gap_sum", "pixel_count", "min_threshold",
                "max_threshold")) {
    expect_equal(rings[[key]], json$rings[[key]], tolerance = 0, info = key)
  }
  expect_equal(unique(rings$image_paie), json$paie, tolerance = 0)
  expect_equal(unique(rings$results_file), json$results_file)
})
