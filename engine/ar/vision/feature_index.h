#pragma once
// Nearest-neighbour search over the features of every target, by Hamming distance.
//
// Brute force over tens of thousands of model features would cost more than the whole frame
// budget, so the features are hashed into several tables, each keyed by a different sample
// of descriptor bits; a query measures only the features in its own bucket of every table.
// Near neighbours share most bits, so they share a bucket in at least one table with high
// probability, and the many views of each picture point give every point several chances.

#include <cstdint>
#include <vector>

#include "engine/ar/vision/binary_feature.h"

namespace engine::vision {

struct IndexedFeature {
    Descriptor descriptor;
    cv::Point2f picturePoint;
    int orientationBin = 0;
    int target = 0;
};

struct IndexMatch {
    int feature = -1;
    int distance = 0;
    // The nearest feature that is not the same picture point of the same target; 256 when
    // there is none among the candidates.
    int secondDistance = 256;
};

class FeatureIndex {
public:
    FeatureIndex() = default;
    explicit FeatureIndex(std::vector<IndexedFeature> features);

    const std::vector<IndexedFeature>& features() const { return features_; }

    // The nearest candidate within `maxDistance`, or false when none is.
    bool Query(const Descriptor& query, int maxDistance, IndexMatch& match);

    // Starts loading the bucket bounds that a query for `next` will read. The index is larger
    // than a core's cache and a query waits mostly on memory: a caller that announces its
    // next query while it handles the current one overlaps those waits.
    void Prefetch(const Descriptor& next) const;

private:
    struct Table {
        std::array<std::uint16_t, 16> bits{};
        std::vector<std::uint32_t> bucketStart;  // size 2^keyBits + 1
        std::vector<std::uint32_t> entries;
    };

    // What a query reads of a candidate, on one cache line.
    struct alignas(64) Candidate {
        Descriptor descriptor;
        cv::Point2f picturePoint;
        int target = 0;
    };

    std::uint32_t KeyOf(const Table& table, const Descriptor& d) const;

    std::vector<IndexedFeature> features_;
    // The same features, packed for queries.
    std::vector<Candidate> packed_;
    std::vector<Table> tables_;
    // Per feature, the query that last measured it, so each is measured once per query.
    std::vector<std::uint32_t> seenStamp_;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> candidates_;
    std::vector<int> distances_;
};

}  // namespace engine::vision
