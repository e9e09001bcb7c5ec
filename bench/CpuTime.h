#pragma once

// The CPU time the whole process has used so far (user and system), in seconds.
double CpuSeconds();
