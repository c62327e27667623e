#pragma once

// Library-internal helpers of vxNumeric.

#include "vxnumeric.h"

#include <cmath>

namespace vxnumeric_detail {

// Gauss–Legendre quadrature over any callable, without the allocation a
// std::function may need; the same nodes, weights and order of operations
// as vxNumeric::integrate.
template <typename F> double integrate(const F& f, double a, double b, int n)
{
    const double* x = vxNumeric::abscissas[n - 2];
    const double* w = vxNumeric::weights[n - 2];
    const double h = (b - a) * 0.5;
    const double m = a + h;
    int j = 0;
    double sum = 0;
    if (n % 2 == 1) {
        sum = w[0] * f(m);
        j = 1;
    }
    for (; j < (n + 1) / 2; ++j) {
        const double dx = h * x[j];
        const double right = f(m + dx);
        sum += w[j] * (right + f(m - dx));
    }
    return h * sum;
}

// Bracketed Newton iteration over any callables; the same steps as
// vxNumeric::findRoot.
template <typename F, typename DF>
double findRoot(const F& f, const DF& df, double x, double a, double b, int n, double tolerance)
{
    for (int i = 0; i < n; ++i) {
        const double fx = f(x);
        const double dx = fx / df(x);
        const double nx = x - dx;
        if (std::abs(dx) < tolerance)
            return nx;
        if (fx > 0) {
            b = x;
            x = nx <= a ? (a + b) / 2 : nx;
        } else {
            a = x;
            x = nx >= b ? (a + b) / 2 : nx;
        }
    }
    return x;
}

} // namespace vxnumeric_detail
