#pragma once

// The game's rounding rules and its odd-number test.
class Arithmetic {
public:
    // Rounds half up to hundredths.
    static double round2(double n);
    // Rounds half up to a whole number.
    static double roundHalfUp(double n);
    // True when n mod 2 is not zero (odd or fractional values); callers rely on this reading.
    static bool isEven(double n);
};
