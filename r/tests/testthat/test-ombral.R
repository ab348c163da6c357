test_that("ombral_process gives one row per file with the dialog's labels", {
  need_programs()
  folder <- example_folder(c("canopy.omb", "example.omb"))
  files <- file.path(folder, c("canopy.omb", "example.omb"))
  runs <- ombral_process(files, workers = 2)
  expect_equal(runs$file, files)
  expect_equal(runs$report, file.path(folder, c("canopy.lai", "example.lai")))
  # The README's labels of the example canopy: Gap fraction 0.409, Kmean 0.894,
  # OmegaE 0.41, PAIe 1.39, LAI 3.40.
  canopy <- runs[1, ]
  expect_equal(round(canopy$gap_fraction, 3), 0.409)
  expect_equal(round(canopy$kmean, 3), 0.894)
  expect_equal(round(canopy$omega_e, 2), 0.41)
  expect_equal(round(canopy$paie, 2), 1.39)
  expect_equal(round(canopy$lai, 2), 3.40)
  expect_equal(ombral_process(rev(files))$gap_fraction, rev(runs$gap_fraction))
})

test_that("ombral_process_segments gives one row per segment", {
  need_programs()
  folder <- example_folder("canopy.omb")
  rows <- ombral_process_segments(file.path(folder, "canopy.omb"), segments = "1-2")
  expect_equal(rows$row, c("segment", "segment", "combined"))
  segments <- rows[rows$row == "segment", ]
  expect_equal(segments$segment, 1:2)
  expect_equal(segments$report, file.path(folder, c("canopy_1.lai", "canopy_2.lai")))
  combined <- rows[rows$row == "combined", ]
  expect_true(is.na(combined$segment))
  expect_equal(combined$segments, "1 2")
})

test_that("ombral_series gives one row per angle with the numbers of the table", {
  need_programs()
  folder <- example_folder("hemiphoto.jpg")
  status <- system2(Sys.getenv("CANOPY_ZENORA"),
                    c("transects", file.path(folder, "hemiphoto.jpg"), "--from", "50", "--to", "60",
                      "--step", "5", "-q"), stdout = FALSE, stderr = FALSE)
  expect_equal(status, 0)
  angles <- ombral_series(file.path(folder, "OmbralWin.zen"))
  expect_equal(angles$angle, c(50L, 55L, 60L))
  table <- readLines(file.path(folder, "OmbralWin.tab"), warn = FALSE)
  rows <- grep("^ +(50|55|60)\t", table, value = TRUE)
  columns <- lapply(strsplit(rows, "\t"), function(cells) as.numeric(trimws(cells)))
  expect_equal(round(angles$gap_fraction, 3), sapply(columns, `[`, 2))
  expect_equal(round(angles$paie, 3), sapply(columns, `[`, 7))
  expect_equal(round(angles$lai_clx, 2), sapply(columns, `[`, 10))
})

test_that("ombral_series turns a missing exchange file into an error", {
  need_programs()
  expect_error(ombral_series(file.path(tempdir(), "none", "OmbralWin.zen")),
               "^ombralwin: .*OmbralWin.zen", class = "canopy_error")
})

# The CSV table of each command against its --json object: the same numbers.
json_object <- function(program, args) {
  jsonlite::fromJSON(paste(program_text(program, c(args, "--json")), collapse = "\n"))
}

test_that("the CSV of process, process-segments and series holds the --json numbers", {
  need_programs()
  folder <- example_folder(c("canopy.omb", "hemiphoto.jpg"))
  file <- file.path(folder, "canopy.omb")
  run <- ombral_process(file)
  json <- json_object("ombralwin", c("process", file))
  for (key in c("gap_fraction", "kmean", "w_from_data_mm", "zenith_angle_deg", "omega_e",
                "omega_e_used", "mean_width_used_mm", "paie", "pai", "lai", "element_width_mm")) {
    expect_equal(run[[key]], json[[key]], tolerance = 0, info = key)
  }
  rows <- ombral_process_segments(file)
  json <- json_object("ombralwin", c("process-segments", file))
  segments <- rows[rows$row == "segment", ]
  for (key in c("segment", "gap_fraction", "paie", "omega_e", "lai", "report")) {
    expect_equal(segments[[key]], json$segments[[key]], tolerance = 0, info = key)
  }
  combined <- rows[rows$row == "combined", ]
  for (key in c("gap_fraction", "paie", "mean_paie", "mean_pai", "omega_cc", "omega_lx",
                "omega_clx", "omega_m")) {
    expect_equal(combined[[key]], json[[key]], tolerance = 0, info = key)
  }
  expect_equal(combined$lai, json$lai_clx, tolerance = 0)

  status <- system2(Sys.getenv("CANOPY_ZENORA"),
                    c("transects", file.path(folder, "hemiphoto.jpg"), "--from", "50", "--to", "60",
                      "--step", "5", "-q"), stdout = FALSE, stderr = FALSE)
  expect_equal(status, 0)
  zen <- file.path(folder, "OmbralWin.zen")
  angles <- ombral_series(zen)
  json <- json_object("ombralwin", c("series", zen, "-q"))
  for (key in c("angle", "gap_fraction", "ci_cc", "ci_lx", "ci_clx", "ci_ccw", "paie", "lai_cc",
                "lai_lx", "lai_clx", "lai_ccw", "g_clx", "w")) {
    expect_equal(angles[[key]], json$angles[[key]], tolerance = 0, info = key)
  }
})
