#pragma once
// The airport diorama's low-poly models, put together from primitives. Sizes are
// in metres, for a diorama that covers a brochure page (about 0.28 x 0.2) with
// the ground's top at airportGroundTop.

#include <memory>

#include "engine/render/mesh.h"

namespace content {

inline constexpr float airportGroundTop = 0.004f;
// The planes' stands along the apron (x; z is airportStandZ), each at the head of
// the plane's own runway; and the terminal's centre behind them.
inline constexpr float airportStandsX[] = {-0.07f, -0.01f, 0.05f};
inline constexpr float airportStandZ = 0.02f;
inline constexpr float airportTerminalX = -0.02f;

struct AirportModels {
    // Submeshes: 0 grass, 1 tarmac, 2 markings.
    std::shared_ptr<engine::Mesh> ground;
    // Submeshes: 0 walls, 1 glass, 2 roof.
    std::shared_ptr<engine::Mesh> terminal;
    // Submeshes: 0 shaft, 1 glass cab, 2 roof.
    std::shared_ptr<engine::Mesh> tower;
    // Nose along +Z, wheels on y = 0. Submeshes: 0 body, 1 livery.
    std::shared_ptr<engine::Mesh> plane;
    // A flat dark blob under a plane.
    std::shared_ptr<engine::Mesh> shadow;
    // Cargo lift: the truck on y = 0, the deck that rises, the beacon on the cab.
    std::shared_ptr<engine::Mesh> liftTruck;
    std::shared_ptr<engine::Mesh> liftDeck;
    std::shared_ptr<engine::Mesh> beacon;
    // A cargo container with its base on y = 0, and the band painted round it.
    std::shared_ptr<engine::Mesh> container;
    std::shared_ptr<engine::Mesh> containerBand;
    // A runway edge light on a short post, base on y = 0.
    std::shared_ptr<engine::Mesh> edgeLight;
    // The signal pad: a flat strip facing up, texture u along its length (x).
    std::shared_ptr<engine::Mesh> signalPad;
};

AirportModels BuildAirportModels();

}  // namespace content
