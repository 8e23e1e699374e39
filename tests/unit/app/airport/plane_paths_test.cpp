#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/scenes/airport/airport_scene.h"
#include "engine/anim/bound_clip.h"
#include "engine/render/mesh_filter.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

using engine::Animator;
using engine::Vec3;

// Where a plane's meshes (body and ground shadow) are at one moment of one of its clips.
struct Sample {
    Vec3 lo, hi;
    std::string state;
    float time;
};

bool Overlap(const Sample& a, const Sample& b) {
    return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y && a.lo.z < b.hi.z &&
           b.lo.z < a.hi.z;
}

// Placement of `o` in the space of `root`, one of its parents. Local placements, since a
// diorama that is growing in scales the world from 0.
engine::Mat4 PlacementIn(const engine::GameObject& root, const engine::GameObject& o) {
    engine::Mat4 m(1.0f);
    for (const engine::GameObject* at = &o; at != &root; at = at->parent()) {
        const engine::Transform& t = at->transform();
        m = glm::translate(engine::Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
            glm::scale(engine::Mat4(1.0f), t.localScale()) * m;
    }
    return m;
}

// The box round a plane's meshes, in the space of the planes' common parent.
Sample Measure(engine::GameObject& plane) {
    Sample s{Vec3(1e9f), Vec3(-1e9f), {}, 0.0f};
    for (auto* filter : plane.GetBehavioursInChildren<engine::MeshFilter>(true)) {
        const engine::Mat4 m = PlacementIn(*plane.parent(), filter->object());
        for (const Vec3& v : filter->sharedMesh->vertices()) {
            const Vec3 w = Vec3(m * engine::Vec4(v, 1.0f));
            s.lo = glm::min(s.lo, w);
            s.hi = glm::max(s.hi, w);
        }
    }
    return s;
}

// Every place a plane can be: each of its states' clips sampled over its whole length.
// A state change jumps from one clip's pose to another's, so this covers every phase.
std::vector<Sample> SweptPlaces(Animator& plane) {
    std::vector<Sample> places;
    for (const auto& state : plane.controller()->states()) {
        if (!state.clip) continue;
        std::vector<std::string> problems;
        const engine::BoundClip bound(*state.clip, plane.object(), nullptr, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        const float length = state.clip->length();
        const int steps = static_cast<int>(std::ceil(length * 60.0f));
        for (int k = 0; k <= steps; ++k) {
            const float t = std::min(static_cast<float>(k) / 60.0f, length);
            bound.Apply(t);
            Sample s = Measure(plane.object());
            s.state = state.name;
            s.time = t;
            places.push_back(s);
        }
    }
    return places;
}

class PlanePathsTest : public AppFixture, public ::testing::Test {};

TEST_F(PlanePathsTest, NoTwoPlanesEverShareAPlaceWhateverTheirPhases) {
    Frames(1);
    controller->page = pageStatus::airport;
    Frames(1);
    AirportScene* airport = controller->pageCell->GetBehaviour<AirportScene>();
    ASSERT_EQ(airport->planeAnim.size(), 3u);

    std::vector<std::vector<Sample>> planes;
    for (auto& plane : airport->planeAnim) planes.push_back(SweptPlaces(*plane));
    for (std::size_t i = 0; i < planes.size(); ++i) {
        ASSERT_GT(planes[i].size(), 3u * 60u) << "plane " << i << " has almost no movement to check";
        for (std::size_t j = i + 1; j < planes.size(); ++j) {
            for (const Sample& a : planes[i]) {
                for (const Sample& b : planes[j]) {
                    ASSERT_FALSE(Overlap(a, b)) << "plane " << i << " in " << a.state << " at " << a.time
                                                << " s meets plane " << j << " in " << b.state << " at " << b.time
                                                << " s";
                }
            }
        }
    }
}

}  // namespace
}  // namespace app::testing
