/*
 * Rounds by adding a half and taking the floor, so -2.5 becomes -2.
 */
#include "base/Arithmetic.h"

#include <cmath>

double Arithmetic::round2(double n) {
    return std::floor(n * 100 + 0.5) / 100;
}

double Arithmetic::roundHalfUp(double n) {
    return std::floor(n + 0.5);
}

bool Arithmetic::isEven(double n) {
    return std::fmod(n, 2) != 0;
}
