// The range test the model's setters share. Header only; any thread.
#pragma once

// Whether value lies within low..high, both included. A negative value is outside every range
// that starts at 0.
constexpr bool inRange(int value, int low, int high) { return value >= low && value <= high; }

// A range low..high, both included, for a bound that depends on the system type: the setters
// take it for the current type, the project-file reader for the type a file names.
struct Bounds {
    int low;
    int high;
    constexpr bool holds(long long value) const { return value >= low && value <= high; }
};
