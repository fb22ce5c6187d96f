// The resident memory of a benchmark's process, so that each run reports
// its own peak beside its time.
#pragma once

namespace scalebench {

// Gives back to the system what the allocator holds free and starts the
// process's peak anew, so that the next peakResidentMb() is the peak from
// here on; false when the system keeps the peak of the whole process.
bool startPeak();

// The largest resident memory of the process, in MB, since startPeak();
// 0 when the system does not tell it.
double peakResidentMb();

// The resident memory of the process now, in MB, once the allocator has
// given back what it holds free: what a run leaves held is this after it
// less this before it.
double residentMb();

}  // namespace scalebench
