#' Process light transects
#'
#' Runs `ombralwin process` on each transect file, as the Process button does,
#' and returns one row per file. The `.lai`, `.fmr` and `.pfl` reports are
#' written beside each transect (or where `output` names them, for one file).
#'
#' @param files Paths of transect files (`.omb`).
#' @param ... Options of `ombralwin process`, named as on its command line with
#'   `_` for `-`: `segments = "1-3"`, `element_width = 30`, `north = TRUE`.
#'   `TRUE` gives a switch, `FALSE` or `NULL` leaves the option out, a vector is
#'   joined with commas. `ombralwin process --help` lists them.
#' @param workers How many files to process at once.
#' @return A data frame, one row per file (the `--csv` table): `file`, the
#'   settings used, `report`, `segments`, `gap_fraction`, `kmean`,
#'   `w_from_data_mm`, `zenith_angle_deg`, `omega_e`, `paie`, `pai`, `lai` and
#'   the other results of the run; `NA` where the program cannot compute a value.
#'   docs/tables.md lists every column and its unit.
#' @section Errors: A run that ends with a non-zero exit status raises an error of
#'   class `canopy_error` whose message is the program's one-line message, e.g.
#'   `ombralwin: /data/a.omb: no such file`.
#' @examples
#' \dontrun{
#' ombral_process(c("site1.omb", "site2.omb"), element_width = 30, workers = 2)
#' }
#' @export
ombral_process <- function(files, ..., workers = 1L) {
  options <- command_options(list(...))
  results_table("ombralwin", "process",
                lapply(files, function(file) c(file, options)),
                workers = workers)
}

#' Process one segment at a time
#'
#' Runs `ombralwin process-segments` on each transect file: every chosen segment
#' alone, then the whole selection.
#'
#' @inheritParams ombral_process
#' @param ... Options of `ombralwin process-segments`, as for [ombral_process()].
#' @return A data frame, one row per segment and file (`row` "segment") and
#'   one for the whole selection (`row` "combined"): `file`, the settings used,
#'   `segment`, `segments`, `report`, `gap_fraction`, `paie`, `omega_e`, `lai`
#'   and the combined row's `mean_paie`, `mean_pai`, `omega_cc`, `omega_lx`,
#'   `omega_clx`, `omega_m`.
#' @export
ombral_process_segments <- function(files, ..., workers = 1L) {
  options <- command_options(list(...))
  results_table("ombralwin", "process-segments",
                lapply(files, function(file) c(file, options)),
                workers = workers)
}

#' Analyse a series of view angles
#'
#' Runs `ombralwin series` on an exchange file (`OmbralWin.zen`, written by
#' `zenora transects` or `zenora batch`): one Process run per angle.
#'
#' @param zen_file Path of the exchange file.
#' @param ... Options of `ombralwin series`, as for [ombral_process()].
#' @return A data frame, one row per angle analysed: `file`, `angle`, `alpha`,
#'   `gamma_e`,
#'   `gap_fraction`, the clumping indices `ci_cc`, `ci_lx`, `ci_clx`, `ci_ccw`,
#'   `paie`, the LAI estimates `lai_cc`, `lai_lx`, `lai_clx`, `lai_ccw`,
#'   `g_clx` and `w` (mm).
#' @examples
#' \dontrun{
#' ombral_series("/data/photo/OmbralWin.zen")
#' }
#' @export
ombral_series <- function(zen_file, ...) {
  stopifnot(length(zen_file) == 1)
  options <- command_options(list(...))
  results_table("ombralwin", "series", list(c(zen_file, options, "--quiet")))
}
