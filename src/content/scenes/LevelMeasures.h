#pragma once

// The measures of the level models, metres. Heights are from the top of the rails (the track's
// centre line); "across" is from the centre line to the right of the direction of travel.
namespace cr::measures {

// Track.
constexpr float kRailHeight = 0.16f;
constexpr float kRailWidth = 0.07f;
constexpr float kRailOffset = 0.75f; // from the centre line to each rail's middle
constexpr float kSleeperLength = 2.6f;
constexpr float kSleeperDepth = 0.16f;
constexpr float kSleeperStrip = 12.0f; // a sleeper strip's length at most: its picture shows 20 ties
constexpr float kBallastWidth = 3.4f;
constexpr float kBallastDepth = 0.3f;
constexpr float kBedDepth = kRailHeight + kSleeperDepth + kBallastDepth; // rail top to ballast foot
constexpr float kGroundBelowRails = 0.5f; // the ballast's foot sinks a little into the ground
constexpr float kGroundMargin = 1600.0f;  // beyond the track on every side: out to the horizon

// Points at a junction.
constexpr float kSwitchBladeLength = 8.0f;
constexpr float kPointLeverOffset = 2.4f; // across, beside the track

// Bridges and embankments: the track stands on an embankment where it is this high above the
// ground, and on a bridge where it is higher.
constexpr float kEmbankmentFrom = 0.35f;
constexpr float kBridgeFrom = 2.5f;
constexpr float kBridgeSpan = 20.0f; // between piers
constexpr float kBridgeDeckWidth = 4.6f;
constexpr float kBridgeDeckDepth = 0.6f;
constexpr float kGirderHeight = 1.5f;
constexpr float kGirderWidth = 0.3f;
constexpr float kRiverWidth = 36.0f;
constexpr float kRiverLength = 900.0f;

// Stations.
constexpr float kPlatformEdge = 1.75f; // from the centre line, clear of an open door leaf
constexpr float kPlatformWidth = 4.0f;
constexpr float kPlatformHeight = 0.9f;
constexpr float kPlatformTile = 10.0f; // a platform piece's length at most: its paving picture
constexpr float kEdgeLineWidth = 0.35f;
constexpr float kCanopyLength = 48.0f;
constexpr float kCanopyHeight = 3.3f; // over the platform
constexpr float kCanopyWidth = 3.4f;

// Buffer stops at the road blockers.
constexpr float kBufferBeam[3] = {3.0f, 0.6f, 0.5f}; // across, high, along the track
constexpr float kBufferBeamHeight = 1.0f;

// Level crossings.
constexpr float kRoadLength = 40.0f; // across the track
constexpr float kRoadWidth = 7.0f;
constexpr float kRoadDepth = 0.3f;
constexpr float kRoadReach = 260.0f;   // how far the road runs on beyond each end of the crossing's piece
constexpr float kGateArmLength = 4.0f; // from the pivot over one lane of the road
constexpr float kGateArmThickness = 0.12f;
constexpr float kGateArmHeight = 1.0f;
constexpr float kGateArmRaised = 85.0f;       // degrees up from level while the road is open
constexpr float kGatePost[2] = {0.25f, 1.2f}; // diameter, height

// Passengers and the station point.
constexpr float kPassenger[2] = {0.5f, 1.75f}; // width, height
constexpr float kPassengerFrontRow = 1.0f;     // beyond the platform edge
constexpr float kPassengerBackRow = 2.5f;
constexpr float kMarker = 3.0f;        // the station point's size
constexpr float kMarkerHeight = 0.05f; // over the rails

// Signals and junction arrows. A signal's head (the lamp board and the arm over it) stands high
// and big enough to read from braking distance: the board is 2.4 m tall, about ten pixels of a
// 720-pixel-high picture from 150 m at the chase camera's 60 degrees.
constexpr float kSignalPost[2] = {0.25f, 6.2f}; // diameter, height (the arm's pivot at its top)
constexpr float kSignalLampSize = 0.55f;
constexpr float kSignalRedLampHeight = 5.3f; // the red lamp over the green one
constexpr float kSignalGreenLampHeight = 4.1f;
constexpr float kSignalBoard[3] = {0.9f, 2.4f, 0.08f}; // across, up, along the track
constexpr float kSignalBoardMiddle = 4.7f;
constexpr float kSignalLampAhead = -0.25f; // towards the approaching train
// The arm's blade: along it, across it, thick; it starts a little out from the pivot and reaches
// away from the track: level for stop, raised upright for clear.
constexpr float kSignalArm[3] = {2.2f, 0.45f, 0.06f};
constexpr float kSignalArmFromPivot = 0.15f;
constexpr float kArrow[3] = {0.5f, 0.5f, 0.1f}; // an arrow board over the arm zone
constexpr float kArrowHeight = 4.5f;
constexpr float kArrowSpacing = 0.8f;

} // namespace cr::measures
