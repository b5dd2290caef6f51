#pragma once

#include <QtGlobal>
#include <algorithm>
#include <ctime>
#include <vector>

// What the benchmarks print of a series of timings.
namespace bench {

inline qint64 threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct Figures {
    double mean, median, p95, p99, max;
};

// The figures of a series of nanosecond timings, in units of `unitNs` (1000: microseconds).
inline Figures figuresOf(std::vector<qint64> ns, double unitNs) {
    if (ns.empty())
        return {};
    std::sort(ns.begin(), ns.end());
    double sum = 0;
    for (qint64 v : ns)
        sum += double(v);
    auto at = [&](double q) { return double(ns[size_t(q * double(ns.size() - 1))]) / unitNs; };
    return {sum / double(ns.size()) / unitNs, at(0.5), at(0.95), at(0.99),
            double(ns.back()) / unitNs};
}

} // namespace bench
