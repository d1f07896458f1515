#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace demogen {

// xoshiro256** seeded through splitmix64. Our own generator and our own
// distributions, so that one seed gives the same database with every standard
// library (the std:: distributions are allowed to differ between them).
class Random {
public:
    explicit Random(uint64_t seed)
    {
        uint64_t x = seed;
        for (auto& s : m_s) {
            x += 0x9E3779B97F4A7C15ull;
            uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }

    uint64_t next()
    {
        const uint64_t result = rotl(m_s[1] * 5, 7) * 9;
        const uint64_t t = m_s[1] << 17;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = rotl(m_s[3], 45);
        return result;
    }

    // 0 <= result < n (n > 0).
    uint64_t below(uint64_t n) { return static_cast<uint64_t>((static_cast<unsigned __int128>(next()) * n) >> 64); }
    // lo <= result <= hi.
    int range(int lo, int hi) { return lo + static_cast<int>(below(static_cast<uint64_t>(hi - lo + 1))); }
    // 0 <= result < 1.
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return uniform() < p; }

    // Box-Muller; the second value of each pair is kept for the next call.
    double normal()
    {
        if (m_haveSpare) {
            m_haveSpare = false;
            return m_spare;
        }
        double u = uniform();
        while (u <= 0.0)
            u = uniform();
        const double r = std::sqrt(-2.0 * std::log(u));
        const double a = 6.283185307179586 * uniform();
        m_spare = r * std::sin(a);
        m_haveSpare = true;
        return r * std::cos(a);
    }
    double logNormal(double sigma) { return std::exp(sigma * normal()); }

    template <class T> const T& pick(const std::vector<T>& v) { return v[below(v.size())]; }
    template <class T, size_t N> const T& pick(const T (&a)[N]) { return a[below(N)]; }

    // Index chosen with probability proportional to its weight.
    size_t weighted(const std::vector<double>& cumulative)
    {
        const double r = uniform() * cumulative.back();
        size_t lo = 0, hi = cumulative.size() - 1;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (cumulative[mid] > r)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    }

private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t m_s[4];
    double m_spare = 0;
    bool m_haveSpare = false;
};

// Running sums of weights, for Random::weighted.
inline std::vector<double> cumulate(const std::vector<double>& weights)
{
    std::vector<double> c(weights.size());
    double sum = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        c[i] = (sum += weights[i]);
    return c;
}

}
