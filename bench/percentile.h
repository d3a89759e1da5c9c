#pragma once
// The q-quantile (0 to 1) of a set of timings, nearest rank.
#include <algorithm>
#include <vector>

inline double percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}
