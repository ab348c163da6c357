# The one reader of the programs' results. Each command is run with --json and
# its object flattened into rows: `rows` names the array holding one object per
# observation (NULL: the object itself is the one row), `keep` the keys of the
# whole object repeated on every row. Reading the programs' CSV instead only
# changes this file.
results_table <- function(program, command, arg_lists, rows = NULL, keep = character(),
                          workers = 1L) {
  runs <- run_programs(program, lapply(arg_lists, function(args) c(command, args, "--json")),
                       workers)
  stop_on_failure(program, runs)
  tables <- lapply(runs, function(run) {
    object <- jsonlite::fromJSON(paste(run$stdout, collapse = "\n"), simplifyVector = FALSE)
    object_rows(object, rows, keep)
  })
  table <- do.call(rbind, tables)
  rownames(table) <- NULL
  table
}

# The bookkeeping keys every object has; they are not results.
common_keys <- c("program", "version", "command", "messages", "files_written", "exit_code")

object_rows <- function(object, rows, keep) {
  if (is.null(rows)) {
    return(flat_row(object[setdiff(names(object), common_keys)]))
  }
  items <- lapply(object[[rows]], flat_row)
  if (length(items) == 0) return(NULL)
  table <- do.call(rbind, items)
  if (length(keep) == 0) return(table)
  shared <- flat_row(object[keep])
  cbind(shared[rep(1L, nrow(table)), , drop = FALSE], table)
}

# One data frame row from a flat object: null is NA, an array of numbers is
# written as "1,2,3", a nested object is left out.
flat_row <- function(values) {
  columns <- list()
  for (key in names(values)) {
    value <- values[[key]]
    if (is.null(value)) {
      columns[[key]] <- NA
    } else if (is.list(value)) {
      if (length(value) == 0 || all(vapply(value, function(v) is.atomic(v) && length(v) == 1, logical(1)))) {
        columns[[key]] <- paste(unlist(value), collapse = ",")
      }
    } else {
      columns[[key]] <- value
    }
  }
  as.data.frame(columns, stringsAsFactors = FALSE, optional = TRUE)
}
