// 2D affine transforms: position, rotation (degrees, clockwise on screen with
// y down) and scale, composed parent after child.
#pragma once

#include <cmath>

namespace kv {

struct Point {
    double x = 0;
    double y = 0;
};

struct Affine {
    // x' = a*x + c*y + tx, y' = b*x + d*y + ty
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine of(double x, double y, double rotationDeg, double xScale, double yScale) {
        double cs = 1, sn = 0;
        // Quarter turns are exact, so that a point carried into the landscape
        // frame and back lands on itself: a touch on an edge stays on it.
        const double turn = std::fmod(rotationDeg, 360);
        if (turn == 90 || turn == -270) {
            cs = 0;
            sn = 1;
        } else if (turn == 180 || turn == -180) {
            cs = -1;
        } else if (turn == 270 || turn == -90) {
            cs = 0;
            sn = -1;
        } else if (turn != 0) {
            const double rad = rotationDeg * (M_PI / 180.0);
            cs = std::cos(rad);
            sn = std::sin(rad);
        }
        return {cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
    }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // this after other: (this * other)(p) == this(other(p))
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    double determinant() const { return a * d - b * c; }

    // A scale of 0 has no inverse; it maps everything onto nothing, so the
    // caller treats such an object as untouchable.
    bool invertible() const { return determinant() != 0; }

    Affine inverse() const {
        const double det = determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

} // namespace kv
