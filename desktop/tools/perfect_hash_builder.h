#pragma once

#include "shell/assets/perfect_hash.h"
#include "shell/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarmelo::tools {

struct PerfectHashLayout {
  std::uint64_t key = 0;
  std::vector<assets::Displacement> displacements;
  std::vector<std::size_t> order; // order[slot] = position of that slot's path in the input
};

// Searches a key and displacements (one pair per five paths, rounded up) that put every path on
// a slot of its own. Deterministic for the same paths. Paths must be distinct.
Result<PerfectHashLayout> build_perfect_hash(std::span<const std::string> paths);

} // namespace tarmelo::tools
