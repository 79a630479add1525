// The range test the model's setters share. Header only; any thread.
#pragma once

// Whether value lies within low..high, both included. A negative value is outside every range
// that starts at 0.
constexpr bool inRange(int value, int low, int high) { return value >= low && value <= high; }
