#pragma once

// The perfect-hash index of the embedded file table: a 64-bit key and displacement pairs chosen at
// build time so that every path lands on an entry of its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tarmelo::assets {

struct Displacement {
  std::uint32_t d1;
  std::uint32_t d2;
};

struct HashIndex {
  std::uint64_t key;
  std::span<const Displacement> displacements;
};

// The three values a path contributes to the lookup.
struct PathHash {
  std::uint32_t g;
  std::uint32_t f1;
  std::uint32_t f2;
};

PathHash hash_path(std::uint64_t key, std::string_view path);

// (d2 + f1 * d1 + f2) modulo 2^32, then modulo the entry count (which must not be 0).
std::size_t candidate_index(const PathHash &hash, Displacement displacement,
                            std::size_t entry_count);

// The only entry the path can be in; none for an empty table. The caller compares the path.
std::optional<std::size_t> slot_of(const HashIndex &index, std::size_t entry_count,
                                   std::string_view path);

} // namespace tarmelo::assets
