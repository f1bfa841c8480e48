// The barrier kinds the route builder has a look for, in the order of its table
// (route_builder.cpp checks the two agree as it compiles). The tuning's kinds must be
// these. The names stand apart from the builder so the data loaders link without it
// and the engine, as their fuzz targets do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content {

inline constexpr std::string_view kBarrierLookNames[] = {
    "fence", "bar", "block", "parkedCar", "train", "bus", "oncomingTrain", "oncomingBus", "ramp", "wall", "barrels"};

bool HasBarrierLook(const std::string& kind);
std::vector<std::string> BarrierLookNames();

}  // namespace content
