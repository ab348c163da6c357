library(testthat)
library(canopy)

test_check("canopy")
