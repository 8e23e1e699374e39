#include "engine/ar/vision/feature_index.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::vision {

namespace {

constexpr int kTables = 10;
constexpr int kKeyBits = 16;
// Keys are drawn from this many of the most evenly split descriptor bits.
constexpr int kBalancedBits = 128;
// A bucket holding more features than this is keyed by bits that a repeated pattern (dots,
// grass, print texture) shares everywhere; what it holds would hardly pass the ratio test, and
// measuring it all would cost more than the rest of the query. Queries skip such buckets.
constexpr std::uint32_t kMaxBucket = 32;
// Two features of one target closer than this, in picture pixels, are the same point seen
// in different views: they must not count as each other's rival in the ratio test.
constexpr float kSamePointPixels = 12.0f;

bool Bit(const Descriptor& d, int bit) {
    return ((d.words[static_cast<std::size_t>(bit >> 6)] >> (bit & 63)) & 1u) != 0;
}

// The hot loop of matching. Cloned for CPUs with a popcount instruction, which the baseline
// x86-64 build of the rest of the program cannot assume.
template <typename Entry>
__attribute__((target_clones("popcnt", "default"))) void Measure(const std::vector<Entry>& entries,
                                                                  const std::vector<std::uint32_t>& candidates,
                                                                  const Descriptor& query, std::vector<int>& out) {
    out.resize(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Descriptor& d = entries[candidates[i]].descriptor;
        out[i] = __builtin_popcountll(d.words[0] ^ query.words[0]) + __builtin_popcountll(d.words[1] ^ query.words[1]) +
                 __builtin_popcountll(d.words[2] ^ query.words[2]) + __builtin_popcountll(d.words[3] ^ query.words[3]);
    }
}

}  // namespace

FeatureIndex::FeatureIndex(std::vector<IndexedFeature> features) : features_(std::move(features)) {
    // Fixed bit samples: the index is rebuilt at every load and must behave the same each time.
    std::uint64_t state = 0x1D3A'9C55'0B17ull;
    auto next = [&state]() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>(state >> 33);
    };
    // Keys from bits that split the features evenly fill the buckets evenly; a key of
    // lopsided bits would pile most features into a few buckets and every query would
    // measure them all.
    std::array<std::size_t, 256> ones{};
    for (const IndexedFeature& f : features_) {
        for (int bit = 0; bit < 256; ++bit) ones[static_cast<std::size_t>(bit)] += Bit(f.descriptor, bit) ? 1u : 0u;
    }
    std::array<int, 256> byBalance{};
    std::iota(byBalance.begin(), byBalance.end(), 0);
    const double half = static_cast<double>(features_.size()) / 2.0;
    std::stable_sort(byBalance.begin(), byBalance.end(), [&](int a, int b) {
        return std::abs(static_cast<double>(ones[static_cast<std::size_t>(a)]) - half) <
               std::abs(static_cast<double>(ones[static_cast<std::size_t>(b)]) - half);
    });
    tables_.resize(kTables);
    for (Table& table : tables_) {
        std::array<bool, kBalancedBits> used{};
        for (int i = 0; i < kKeyBits; ++i) {
            int pick = next() % kBalancedBits;
            while (used[static_cast<std::size_t>(pick)]) pick = (pick + 1) % kBalancedBits;
            used[static_cast<std::size_t>(pick)] = true;
            table.bits[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(byBalance[static_cast<std::size_t>(pick)]);
        }
        const std::size_t buckets = std::size_t{1} << kKeyBits;
        std::vector<std::uint32_t> counts(buckets + 1, 0);
        std::vector<std::uint32_t> keys(features_.size());
        for (std::size_t f = 0; f < features_.size(); ++f) {
            keys[f] = KeyOf(table, features_[f].descriptor);
            ++counts[keys[f] + 1];
        }
        std::partial_sum(counts.begin(), counts.end(), counts.begin());
        table.bucketStart = counts;
        table.entries.resize(features_.size());
        for (std::size_t f = 0; f < features_.size(); ++f) {
            table.entries[counts[keys[f]]++] = static_cast<std::uint32_t>(f);
        }
    }
    seenStamp_.assign(features_.size(), 0);
    packed_.reserve(features_.size());
    for (const IndexedFeature& f : features_) packed_.push_back({f.descriptor, f.picturePoint, f.target});
}

std::uint32_t FeatureIndex::KeyOf(const Table& table, const Descriptor& d) const {
    std::uint32_t key = 0;
    for (int i = 0; i < kKeyBits; ++i) {
        key |= static_cast<std::uint32_t>(Bit(d, table.bits[static_cast<std::size_t>(i)])) << i;
    }
    return key;
}

void FeatureIndex::Prefetch(const Descriptor& next) const {
    for (const Table& table : tables_) __builtin_prefetch(table.bucketStart.data() + KeyOf(table, next));
}

bool FeatureIndex::Query(const Descriptor& query, int maxDistance, IndexMatch& match) {
    if (features_.empty()) return false;
    if (++stamp_ == 0) {
        std::fill(seenStamp_.begin(), seenStamp_.end(), 0);
        stamp_ = 1;
    }
    // In stages, so the memory reads of one stage are all under way before any is waited on:
    // every table's bucket bounds, then every bucket's entries, then the candidates'
    // descriptors.
    std::array<std::uint32_t, kTables> begin{};
    std::array<std::uint32_t, kTables> end{};
    for (std::size_t t = 0; t < tables_.size(); ++t) {
        const std::uint32_t key = KeyOf(tables_[t], query);
        begin[t] = tables_[t].bucketStart[key];
        end[t] = tables_[t].bucketStart[key + 1];
        if (end[t] - begin[t] > kMaxBucket) end[t] = begin[t];
        if (end[t] > begin[t]) __builtin_prefetch(tables_[t].entries.data() + begin[t]);
    }
    candidates_.clear();
    for (std::size_t t = 0; t < tables_.size(); ++t) {
        for (std::uint32_t e = begin[t]; e < end[t]; ++e) {
            const std::uint32_t f = tables_[t].entries[e];
            if (seenStamp_[f] == stamp_) continue;
            seenStamp_[f] = stamp_;
            __builtin_prefetch(packed_.data() + f);
            candidates_.push_back(f);
        }
    }
    Measure(packed_, candidates_, query, distances_);
    int best = -1;
    int bestDistance = 257;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (distances_[i] < bestDistance) {
            bestDistance = distances_[i];
            best = static_cast<int>(candidates_[i]);
        }
    }
    if (best < 0 || bestDistance > maxDistance) return false;
    const Candidate& winner = packed_[static_cast<std::size_t>(best)];
    int second = 256;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (distances_[i] >= second) continue;
        const Candidate& f = packed_[candidates_[i]];
        const cv::Point2f gap = f.picturePoint - winner.picturePoint;
        if (f.target == winner.target && gap.dot(gap) < kSamePointPixels * kSamePointPixels) continue;
        second = distances_[i];
    }
    match = {best, bestDistance, second};
    return true;
}

}  // namespace engine::vision
