/*
 * Does complex arithmetic in the form that suits the operator: sums and differences on rectangular
 * parts, products and quotients on modulus and argument. RectOperation and PolarOperation convert
 * their operands when the operator needs the other form, and can convert the result once more at
 * the end. Sums, products and quotients of the operands pass through fpu::Check, so a fault stops
 * the work at that step.
 */
#include "core/complex/DecPol.h"

#include "core/engine/FloatFault.h"

#include <cmath>

namespace {

// Degree/radian factors as the program has always held them.
constexpr Extended kRadToDeg = 57.29577951308232087665L;
constexpr Extended kDegToRad = 0.01745329251994329577L;

// -0 counts as non-negative here, so (-2, -0) lies on the positive side of the
// real axis's reflection and gets 180, like (-2, 0).
bool IsNonNegative(Extended v)
{
    return std::fabs(v) == v;
}

} // namespace

void RectToPolar(Extended re, Extended im, Extended& r, Extended& phi)
{
    fpu::ClearFaults();
    // No scaling against overflow: a square beyond the type's range is a
    // fault the user sees.
    r = fpu::Check(std::sqrt(re * re + im * im));

    Extended angle;
    if (re != 0) {
        // atan covers only -90 to 90 degrees, so a negative re is moved by half a turn below: (-1,
        // 1) gives -45 + 180 = 135 and (-1, -1) gives 45 - 180 = -135.
        Extended slope = fpu::Check(im / re);
        angle = std::atan(slope) * kRadToDeg;
    } else {
        angle = im >= 0 ? 90 : -90;
    }
    if (!IsNonNegative(re))
        angle = IsNonNegative(im) ? angle + 180 : angle - 180;
    phi = angle;
}

void PolarToRect(Extended r, Extended phi, Extended& re, Extended& im)
{
    fpu::ClearFaults();
    Extended x = fpu::Check(phi * kDegToRad);
    re = fpu::Check(r * std::cos(x));
    im = fpu::Check(r * std::sin(x));
}

void RectOperation(char op, bool ConvertResult, Extended re1, Extended im1, Extended re2,
                   Extended im2, Extended& result1, Extended& result2)
{
    fpu::ClearFaults();
    switch (op) {
    case '+':
        result1 = fpu::Check(re1 + re2);
        result2 = fpu::Check(im1 + im2);
        break;
    case '-':
        result1 = fpu::Check(re1 - re2);
        result2 = fpu::Check(im1 - im2);
        break;
    case '*':
    case '/': {
        Extended r1, phi1, r2, phi2;
        // For (1 + j1) * (1 - j1) the moduli are Sqrt(2) and the arguments 45 and -45, which gives
        // 2 at 0 degrees, so 2 + j0 up to rounding.
        RectToPolar(re1, im1, r1, phi1);
        RectToPolar(re2, im2, r2, phi2);
        if (op == '*') {
            Extended r = fpu::Check(r1 * r2);
            PolarToRect(r, fpu::Check(phi1 + phi2), result1, result2);
        } else {
            // A zero divisor has modulus 0 and faults here, before either output is written.
            Extended r = fpu::Check(r1 / r2);
            PolarToRect(r, fpu::Check(phi1 - phi2), result1, result2);
        }
        break;
    }
    default:
        break;
    }
    // Going back to polar form folds the argument: a product at 135 + 135 = 270 degrees comes out
    // at about -90.
    if (ConvertResult)
        RectToPolar(result1, result2, result1, result2);
}

void PolarOperation(char op, bool ConvertResult, Extended r1, Extended phi1, Extended r2,
                    Extended phi2, Extended& result1, Extended& result2)
{
    fpu::ClearFaults();
    switch (op) {
    case '*':
        result1 = fpu::Check(r1 * r2);
        result2 = fpu::Check(phi1 + phi2);
        break;
    case '/':
        result1 = fpu::Check(r1 / r2);
        result2 = fpu::Check(phi1 - phi2);
        break;
    case '+':
    case '-': {
        Extended re1, im1, re2, im2;
        PolarToRect(r1, phi1, re1, im1);
        PolarToRect(r2, phi2, re2, im2);
        if (op == '+') {
            // A statement of its own, as the order in which call arguments are evaluated is not
            // fixed: a fault in the real part comes first.
            Extended re = fpu::Check(re1 + re2);
            RectToPolar(re, fpu::Check(im1 + im2), result1, result2);
        } else {
            Extended re = fpu::Check(re1 - re2);
            RectToPolar(re, fpu::Check(im1 - im2), result1, result2);
        }
        break;
    }
    default:
        break;
    }
    if (ConvertResult)
        PolarToRect(result1, result2, result1, result2);
}
