#pragma once
// The route table of the business dispatcher, built at the composition root
// where every handler is within reach.
#include <vector>

#include "core/dispatcher.h"

namespace vusk::library {

std::vector<core::Route> buildRoutes();

}  // namespace vusk::library
