#include "tools/perfect_hash_builder.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace tarmelo::tools {
namespace {

constexpr std::size_t paths_per_displacement = 5;
constexpr int max_keys_tried = 1000;

// splitmix64: a fixed sequence of keys, so the same input builds the same table.
std::uint64_t next_key(std::uint64_t &state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Hash-and-displace with a fixed key; none when some bucket finds no free displacement.
std::optional<PerfectHashLayout> try_key(std::uint64_t key, std::span<const std::string> paths) {
  const std::size_t n = paths.size();
  const std::size_t bucket_count = (n + paths_per_displacement - 1) / paths_per_displacement;
  std::vector<assets::PathHash> hashes;
  hashes.reserve(n);
  std::vector<std::vector<std::size_t>> buckets(bucket_count);
  for (std::size_t i = 0; i < n; ++i) {
    hashes.push_back(assets::hash_path(key, paths[i]));
    buckets[hashes.back().g % bucket_count].push_back(i);
  }
  std::vector<std::size_t> bucket_order(bucket_count);
  for (std::size_t b = 0; b < bucket_count; ++b) {
    bucket_order[b] = b;
  }
  std::ranges::stable_sort(bucket_order, std::greater{},
                           [&](std::size_t b) { return buckets[b].size(); });

  PerfectHashLayout layout{key, std::vector<assets::Displacement>(bucket_count), {}};
  std::vector<std::optional<std::size_t>> slots(n);
  std::vector<std::size_t> tried_in(n, 0); // the try that last claimed a slot
  std::size_t try_number = 0;
  std::vector<std::size_t> claimed;
  for (const std::size_t b : bucket_order) {
    bool placed = false;
    for (std::uint32_t d1 = 0; d1 < n && !placed; ++d1) {
      for (std::uint32_t d2 = 0; d2 < n && !placed; ++d2) {
        ++try_number;
        claimed.clear();
        placed = std::ranges::all_of(buckets[b], [&](std::size_t i) {
          const std::size_t slot = assets::candidate_index(hashes[i], {d1, d2}, n);
          if (slots[slot] || tried_in[slot] == try_number) {
            return false;
          }
          tried_in[slot] = try_number;
          claimed.push_back(slot);
          return true;
        });
        if (placed) {
          layout.displacements[b] = {d1, d2};
          for (std::size_t k = 0; k < claimed.size(); ++k) {
            slots[claimed[k]] = buckets[b][k];
          }
        }
      }
    }
    if (!placed) {
      return std::nullopt;
    }
  }
  layout.order.reserve(n);
  for (const auto &slot : slots) {
    layout.order.push_back(*slot);
  }
  return layout;
}

} // namespace

Result<PerfectHashLayout> build_perfect_hash(std::span<const std::string> paths) {
  if (paths.empty()) {
    return PerfectHashLayout{};
  }
  std::uint64_t state = 0x7461726d656c6fULL;
  for (int attempt = 0; attempt < max_keys_tried; ++attempt) {
    if (auto layout = try_key(next_key(state), paths)) {
      return *std::move(layout);
    }
  }
  return fail("no perfect hash found for the web build output's paths");
}

} // namespace tarmelo::tools
