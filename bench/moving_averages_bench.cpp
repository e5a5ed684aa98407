// Update cost through the handle of the moving averages and price transforms, at typical parameters.
#include "indicator_bench.hpp"

TOLVANE_INDICATOR_BENCHMARKS(moving_averages, {
                                                  {"Sma", {14}},
                                                  {"Ema", {14}},
                                                  {"Wma", {14}},
                                              });
