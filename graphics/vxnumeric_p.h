#pragma once

// Library-internal helpers of vxNumeric.

#include "vxnumeric.h"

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

} // namespace vxnumeric_detail
