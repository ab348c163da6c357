# The one reader of the programs' results. Each command is run with `--csv -`:
# its table (a header row and one row per observation, docs/tables.md) comes on
# standard output and is read with read.csv; the tables of all runs are bound
# in the order of the runs. Empty fields are NA, "true" and "false" logical.
results_table <- function(program, command, arg_lists, workers = 1L) {
  runs <- run_programs(program, lapply(arg_lists, function(args) c(command, args, "--csv", "-")),
                       workers)
  stop_on_failure(program, runs)
  table <- do.call(rbind, lapply(runs, function(run) csv_rows(run$stdout)))
  rownames(table) <- NULL
  table
}

# One table from the lines of a --csv output; a column of texts stays text.
# The program writes each number as the shortest text that reads back to its
# double, so a 17-digit field is no loss of the value it came from.
# The programs write a flag as "true" or "false"; such a column is logical.
csv_rows <- function(lines) {
  table <- utils::read.csv(text = paste(lines, collapse = "\n"), stringsAsFactors = FALSE,
                           check.names = FALSE, na.strings = "")
  for (key in names(table)) {
    values <- table[[key]]
    if (is.character(values) && all(values %in% c("true", "false", NA))) table[[key]] <- values == "true"
  }
  table
}
