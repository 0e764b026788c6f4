// SPDX-License-Identifier: GPL-3.0-or-later
#include "Alternating.h"

#include <algorithm>

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // Five sorted values give the one at index 2, four the mean of those at 1 and 2.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

CPairedTimes RunAlternating(int runs, const std::function<double()>& baseline,
                            const std::function<double()>& measured) {
    (void)baseline();
    (void)measured();
    CPairedTimes times;
    // Both sides run within each round, so a machine that slows down over time weighs on both
    // alike.
    for (int i = 0; i < runs; ++i) {
        times.baselineMs.push_back(baseline());
        times.measuredMs.push_back(measured());
    }
    return times;
}
