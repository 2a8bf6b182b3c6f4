/*
 * Computes the one slot a path can occupy: part of its hash picks a displacement pair, which is
 * then combined with the other two parts.
 */
#include "shell/assets/perfect_hash.h"

#include "shell/assets/siphash.h"

namespace tarmelo::assets {

PathHash hash_path(std::uint64_t key, std::string_view path) {
  const SipHash128 h = siphash13_128(0, key, path);
  return {static_cast<std::uint32_t>(h.low >> 32), static_cast<std::uint32_t>(h.low),
          static_cast<std::uint32_t>(h.high)};
}

std::size_t candidate_index(const PathHash &hash, Displacement displacement,
                            std::size_t entry_count) {
  // Unsigned arithmetic wraps without overflow errors. With d2 = 1, f1 = 2, d1 = 3, f2 = 4 and 5
  // entries, the sum is 11 and the slot is 1.
  const std::uint32_t wrapped = displacement.d2 + hash.f1 * displacement.d1 + hash.f2;
  return wrapped % entry_count;
}

std::optional<std::size_t> slot_of(const HashIndex &index, std::size_t entry_count,
                                   std::string_view path) {
  // Both sizes serve as divisors below, so neither may be zero.
  if (entry_count == 0 || index.displacements.empty()) {
    return std::nullopt;
  }
  const PathHash hash = hash_path(index.key, path);
  const Displacement displacement = index.displacements[hash.g % index.displacements.size()];
  return candidate_index(hash, displacement, entry_count);
}

} // namespace tarmelo::assets
