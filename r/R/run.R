# Runs one program on many argument lists, at most `workers` at a time, and
# returns for each (in the order given) its exit status, standard output and
# standard error. The outputs go to temporary files, so a long output never
# fills a pipe that nobody reads.
run_programs <- function(program, arg_lists, workers = 1L) {
  workers <- as.integer(workers)
  if (length(workers) != 1 || is.na(workers) || workers < 1) {
    stop("canopy: workers must be a whole number of at least 1", call. = FALSE)
  }
  exe <- canopy_program(program)
  count <- length(arg_lists)
  results <- vector("list", count)
  running <- list()
  next_run <- 1L
  start <- function(i) {
    out <- tempfile("canopy-out-")
    err <- tempfile("canopy-err-")
    list(index = i, out = out, err = err,
         process = processx::process$new(exe, arg_lists[[i]], stdout = out, stderr = err,
                                         cleanup = TRUE))
  }
  finish <- function(run) {
    run$process$wait()
    read <- function(path) {
      text <- if (file.exists(path)) readLines(path, warn = FALSE, encoding = "UTF-8") else character()
      unlink(path)
      text
    }
    list(status = run$process$get_exit_status(), stdout = read(run$out), stderr = read(run$err))
  }
  while (next_run <= count || length(running) > 0) {
    while (next_run <= count && length(running) < workers) {
      running[[length(running) + 1L]] <- start(next_run)
      next_run <- next_run + 1L
    }
    processx::poll(lapply(running, function(run) run$process), 200)
    done <- vapply(running, function(run) !run$process$is_alive(), logical(1))
    for (run in running[done]) results[[run$index]] <- finish(run)
    running <- running[!done]
  }
  results
}

# The program's one-line message: the last line of standard error that names
# the program, else the last line it wrote, else the exit status.
program_message <- function(program, result) {
  lines <- result$stderr[nzchar(result$stderr)]
  own <- lines[startsWith(lines, paste0(program, ":"))]
  if (length(own) > 0) return(own[[length(own)]])
  if (length(lines) > 0) return(lines[[length(lines)]])
  sprintf("%s: ended with exit status %d", program, result$status)
}

# Raises the first failure (in the order of the inputs) as an R error of class
# "canopy_error" holding the program's message and exit status.
stop_on_failure <- function(program, results) {
  for (result in results) {
    if (!identical(result$status, 0L)) {
      condition <- structure(
        class = c("canopy_error", "error", "condition"),
        list(message = program_message(program, result), call = NULL,
             status = result$status, stderr = result$stderr))
      stop(condition)
    }
  }
  invisible(results)
}
