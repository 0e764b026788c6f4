// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <vector>

// Milliseconds since construction, on the steady clock.
class CStopwatch {
public:
    [[nodiscard]] double Milliseconds() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start)
            .count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// The middle value; the mean of the two middle ones for an even count.
// The values must not be empty.
[[nodiscard]] double Median(std::vector<double> values);

struct CPairedTimes {
    std::vector<double> baselineMs;
    std::vector<double> measuredMs;
    [[nodiscard]] double BaselineMedian() const { return Median(baselineMs); }
    [[nodiscard]] double MeasuredMedian() const { return Median(measuredMs); }
    // The measured median over the baseline median.
    [[nodiscard]] double Ratio() const { return MeasuredMedian() / BaselineMedian(); }
};

// Runs baseline and measured alternately, B M B M ..., `runs` times each
// after one untimed round of both that warms the caches. Each function
// returns the milliseconds of the work it times, so that it can leave its
// clean-up out.
[[nodiscard]] CPairedTimes RunAlternating(int runs, const std::function<double()>& baseline,
                                          const std::function<double()>& measured);
