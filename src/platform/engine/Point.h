#pragma once

// A point or vector in some display space.
struct Point {
    double x = 0;
    double y = 0;
};
