#pragma once
// The airport diorama's materials and the signal pads' textures. Everything that
// fades or blends draws with the transparent shader, so its "_Color" alpha shows.

#include <memory>

#include "engine/render/material.h"

namespace content {

struct AirportMaterials {
    std::shared_ptr<engine::Material> grass, tarmac, marking;
    std::shared_ptr<engine::Material> wall, glass, roof;
    std::shared_ptr<engine::Material> planeBody;
    // One livery per plane, so the three can be told apart.
    std::shared_ptr<engine::Material> livery[3];
    std::shared_ptr<engine::Material> shadow;
    std::shared_ptr<engine::Material> liftBody, liftDeck, beacon;
    std::shared_ptr<engine::Material> container, containerBand;
    std::shared_ptr<engine::Material> edgeLight;
    // The running pad shows arrows that move when its texture scrolls; the stopped
    // pad shows a red stop bar that looks the same at every horizontal offset.
    std::shared_ptr<engine::Material> padRunning, padStopped;
};

AirportMaterials BuildAirportMaterials();

}  // namespace content
