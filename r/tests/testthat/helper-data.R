# The tests run the built programs on the repo's examples and on generated
# photographs. They find them through CANOPY_OMBRALWIN, CANOPY_ZENORA,
# CANOPY_EXAMPLES (the examples folder) and CANOPY_MAKE_HEMIPHOTO (the photo
# generator); the test command sets all four and CANOPY_REQUIRE_PROGRAMS=1, which
# turns a missing program into a failure instead of a skip.
need_programs <- function() {
  paths <- Sys.getenv(c("CANOPY_OMBRALWIN", "CANOPY_ZENORA", "CANOPY_EXAMPLES",
                        "CANOPY_MAKE_HEMIPHOTO"), "")
  missing <- !nzchar(paths) | !file.exists(paths)
  if (any(missing)) {
    what <- paste(names(paths)[missing], collapse = ", ")
    if (nzchar(Sys.getenv("CANOPY_REQUIRE_PROGRAMS"))) stop("not set or missing: ", what)
    skip(paste("the programs are not available:", what))
  }
}

# A fresh folder holding copies of the named example files.
example_folder <- function(files, env = parent.frame()) {
  folder <- tempfile("canopy-test-")
  dir.create(folder)
  withr::defer(unlink(folder, recursive = TRUE), envir = env)
  file.copy(file.path(Sys.getenv("CANOPY_EXAMPLES"), files), folder)
  normalizePath(folder)
}

# Writes `count` generated photographs plot1.jpg ... into `folder`.
make_photos <- function(folder, count) {
  for (i in seq_len(count)) {
    status <- system2(Sys.getenv("CANOPY_MAKE_HEMIPHOTO"),
                      c("--output", file.path(folder, sprintf("plot%d.jpg", i)),
                        "--seed", i, "--clumping", "0.7", "--lai", "2", "--format", "jpeg"),
                      stdout = FALSE, stderr = FALSE)
    stopifnot(status == 0)
  }
  file.path(folder, sprintf("plot%d.jpg", seq_len(count)))
}

# The program's own text output of a run, for comparing with the data frames.
program_text <- function(program, args) {
  exe <- Sys.getenv(paste0("CANOPY_", toupper(program)))
  suppressWarnings(system2(exe, args, stdout = TRUE, stderr = FALSE))
}
