#' Analyse hemispherical photographs
#'
#' Runs `zenora process` on each photograph, as picking it with "Browse Input"
#' does, and returns one row per photograph and zenith ring. Each photograph's
#' results file is written beside it.
#'
#' @param files Paths of photographs (JPEG, PNG, BMP, Targa or raw).
#' @param ... Options of `zenora process`, named as on its command line with `_`
#'   for `-`: `rings = 5`, `centre = c(1305, 1006)`, `thresholds = c(82, 193)`.
#'   `zenora process --help` lists them.
#' @param workers How many photographs to analyse at once.
#' @return A data frame, one row per photograph and ring: `image`,
#'   `results_file`, `ring`, `has_pixels`, `zenith_deg`, `gap_fraction`, `paie`,
#'   `lx`, `lx_corrected`, `qualifying_sectors`, `g`, `g_partial`, `gap_sum`,
#'   `pixel_count`, `min_threshold`, `max_threshold`, the geometry and the
#'   image's `image_paie` and `image_paie_partial` (docs/tables.md).
#' @section Errors: A run that ends with a non-zero exit status raises an error of
#'   class `canopy_error` whose message is the program's one-line message, e.g.
#'   `zenora: /data/b.jpg: is empty (0 bytes)`.
#' @examples
#' \dontrun{
#' rings <- zenora_process(Sys.glob("/data/photos/*.jpg"), rings = 5, workers = 4)
#' aggregate(paie ~ image, rings, mean)
#' }
#' @export
zenora_process <- function(files, ..., workers = 1L) {
  options <- command_options(list(...))
  results_table("zenora", "process",
                lapply(files, function(file) c(file, options)),
                workers = workers)
}

#' Analyse a folder of photographs as one batch
#'
#' Runs `zenora batch` on a folder: every image of the type with the one
#' geometry and pair of thresholds, as the Batch button does.
#'
#' @param folder The folder of photographs.
#' @param ... Options of `zenora batch`: `type = "jpg"`, `pixels180 = 1416`,
#'   `centre = c(1305, 1006)`, `thresholds = c(82, 193)`,
#'   `classified = "out/png"`. `zenora batch --help` lists them.
#' @param workers How many photographs to analyse at once (the batch's `--jobs`).
#' @return A data frame, one row per image and ring in listing order, the
#'   columns of [zenora_process()] (`pixel_count` and `gap_sum` are `NA`); an
#'   image without results has one row holding its name alone.
#' @examples
#' \dontrun{
#' zenora_batch("/data/campaign", type = "jpg", pixels180 = 1416,
#'              centre = c(1305, 1006), thresholds = c(82, 193), workers = 4)
#' }
#' @export
zenora_batch <- function(folder, ..., workers = 1L) {
  stopifnot(length(folder) == 1)
  options <- command_options(list(...))
  results_table("zenora", "batch", list(c(folder, options, "--jobs", as.integer(workers), "--quiet")))
}
