// The kernel's high-water mark of this process, reset before each measurement
// (/proc/self/clear_refs), so that a bench reports what one step took beyond
// what the process held already.
#pragma once

#include <fstream>
#include <malloc.h>
#include <string>

// A field of /proc/self/status in KiB: VmRSS (resident now), VmHWM (its peak).
inline long StatusKb(const char *Field)
{
    std::ifstream Status("/proc/self/status");
    std::string Line;
    const std::string Key = std::string(Field) + ":";
    while (std::getline(Status, Line))
        if (Line.compare(0, Key.size(), Key) == 0) return std::stol(Line.substr(Key.size()));
    return 0;
}

// Starts a measurement: freed memory goes back to the system and the
// high-water mark is brought down to what is resident now, which is returned.
inline long ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKb("VmRSS");
}

// The peak since ResetPeak returned Before, in MiB.
inline double PeakMiBSince(long Before)
{
    return double(StatusKb("VmHWM") - Before) / 1024;
}
