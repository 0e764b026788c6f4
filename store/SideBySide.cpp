// SPDX-License-Identifier: GPL-3.0-or-later
#include "SideBySide.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

// Runs the numbered parts of a job on several threads and works out how many parts a job is worth.
// Each part writes only its own slot of failures, so the slots need no lock, and they are read
// only after the joins. Of several failures, the one of the lowest-numbered part is rethrown. Part
// 0 runs whatever count is, so count must be at least 1.
void RunSideBySide(unsigned count, const std::function<void(unsigned)>& work) {
    std::vector<std::exception_ptr> failures(count);
    const auto run = [&](unsigned i) {
        try {
            work(i);
        } catch (...) {
            // An exception that left a thread's function would end the program.
            failures[i] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < count; ++i) {
        try {
            threads.emplace_back(run, i);
        } catch (const std::system_error&) {
            run(i);
        }
    }
    run(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

unsigned SideBySideParts(std::size_t items, std::size_t perPart, unsigned most) {
    // hardware_concurrency may give 0 when the number is not known.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    // 20000 items at 8192 per part give 2 parts, if the limits allow; 5000 give 0, raised to 1.
    // perPart must not be 0, and most must be at least 1, as clamp needs its bounds in order.
    return static_cast<unsigned>(
        std::clamp<std::size_t>(items / perPart, 1, std::min(hardware, most)));
}
