#pragma once

#include "app/QueryDlg.h"

// The main dialog whose modal loop the benchmarks run in.
CQueryDlg& BenchDialog();
