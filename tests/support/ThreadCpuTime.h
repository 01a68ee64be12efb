#pragma once
#include <algorithm>
#include <ctime>

// Milliseconds of processor time this thread has used: what a call costs,
// whatever else the machine runs meanwhile.
inline double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// How many times more processor time large() takes than small(): each the
// least of `runs` calls made in turn, the figure that other work on the
// machine disturbs least. Work in proportion to the input gives about the
// ratio of the sizes; work that grows with its square gives that ratio
// squared, so a bound of twice the ratio of the sizes parts the two.
template <class Small, class Large>
double CpuGrowth(Small &&small, Large &&large, int runs = 3)
{
    double least[2] = {1e300, 1e300};
    for (int run = 0; run < runs; ++run) {
        double start = ThreadCpuMs();
        small();
        least[0] = std::min(least[0], ThreadCpuMs() - start);
        start = ThreadCpuMs();
        large();
        least[1] = std::min(least[1], ThreadCpuMs() - start);
    }
    return least[1] / std::max(least[0], 1e-3);
}
