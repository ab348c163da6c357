#' Where the programs are
#'
#' The package runs the executables `ombralwin` and `zenora`. Each is looked
#' up, in this order, in the R option `canopy.ombralwin` / `canopy.zenora`, in
#' the environment variable `CANOPY_OMBRALWIN` / `CANOPY_ZENORA`, and on the
#' `PATH`.
#'
#' @param program `"ombralwin"` or `"zenora"`.
#' @return The path of the executable; an error when it cannot be found.
#' @examples
#' \dontrun{
#' options(canopy.zenora = "/opt/canopy/bin/zenora")
#' canopy_program("zenora")
#' }
#' @export
canopy_program <- function(program = c("ombralwin", "zenora")) {
  program <- match.arg(program)
  path <- getOption(paste0("canopy.", program), "")
  if (!nzchar(path)) path <- Sys.getenv(paste0("CANOPY_", toupper(program)), "")
  if (!nzchar(path)) path <- unname(Sys.which(program))
  if (!nzchar(path) || !file.exists(path)) {
    stop(sprintf("canopy: cannot find the program %s (set option canopy.%s or CANOPY_%s)",
                 program, program, toupper(program)), call. = FALSE)
  }
  normalizePath(path)
}

# Turns the R arguments of a call into the program's options: `rings = 5` gives
# "--rings 5", `ring_list = "1-9"` gives "--ring-list 1-9", `centre = c(1305, 1006)`
# gives "--centre 1305,1006", `north = TRUE` gives "--north"; FALSE and NULL leave
# the option out.
command_options <- function(options) {
  if (length(options) == 0) return(character())
  names <- names(options)
  if (is.null(names) || any(!nzchar(names))) {
    stop("canopy: every option must be named (rings = 5)", call. = FALSE)
  }
  args <- character()
  for (i in seq_along(options)) {
    value <- options[[i]]
    flag <- paste0("--", gsub("_", "-", names[[i]], fixed = TRUE))
    if (is.null(value) || identical(value, FALSE)) next
    if (isTRUE(value)) {
      args <- c(args, flag)
    } else {
      text <- if (is.numeric(value)) format(value, digits = 17, scientific = FALSE, trim = TRUE)
              else as.character(value)
      args <- c(args, flag, paste(text, collapse = ","))
    }
  }
  args
}
