/*
 * Checks the hash layout that lets an embedded file be found by its path. Layouts built at run
 * time from synthetic paths show that build_perfect_hash() and slot_of() agree on each slot, and
 * that EmbeddedFileTable::find() rejects paths it does not hold. The final test does the same for
 * the table generated from the fixture folder.
 */
#include "shell/assets/embedded_file_table.h"
#include "tools/perfect_hash_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using tarmelo::assets::embedded_file_table;
using tarmelo::assets::EmbeddedFile;
using tarmelo::assets::EmbeddedFileTable;
using tarmelo::assets::InlineScriptHashTable;
using tarmelo::assets::slot_of;
using tarmelo::tools::build_perfect_hash;

// Spreads the numbers instead of counting up: i = 1 gives 7919 and i = 13 gives 102947 mod 100003
// = 2944. As 100003 is prime, the paths stay distinct for any count up to that.
std::vector<std::string> synthetic_paths(std::size_t count) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < count; ++i) {
    paths.push_back("/assets/chunk-" + std::to_string(i * 7919 % 100003) + ".js");
  }
  return paths;
}

TEST(PerfectHash, PutsEveryPathOnItsOwnSlot) {
  // 5 and 6 sit on either side of a step in the number of displacements.
  for (const std::size_t count : {1u, 2u, 5u, 6u, 51u, 600u}) {
    const std::vector<std::string> paths = synthetic_paths(count);
    const auto built = build_perfect_hash(paths);
    ASSERT_TRUE(built) << built.error();
    const auto &layout = *built;
    // One displacement for every five paths, rounded up: 5 paths need 1, 6 need 2 and 51 need 11.
    EXPECT_EQ(layout.displacements.size(), (count + 4) / 5) << count;
    ASSERT_EQ(layout.order.size(), count);
    const tarmelo::assets::HashIndex index{layout.key, layout.displacements};
    for (std::size_t slot = 0; slot < count; ++slot) {
      // order maps a slot to the index of its path, so hashing that path must lead back to the
      // slot.
      EXPECT_EQ(slot_of(index, count, paths[layout.order[slot]]), slot) << count;
    }
    // As many distinct indices as paths means no path was dropped or placed twice.
    EXPECT_EQ(std::set(layout.order.begin(), layout.order.end()).size(), count);
  }
}

TEST(PerfectHash, FindsEveryPathOfABuiltTableAndRejectsOthers) {
  const std::vector<std::string> paths = synthetic_paths(200);
  const auto built = build_perfect_hash(paths);
  ASSERT_TRUE(built) << built.error();
  const auto &layout = *built;
  std::vector<EmbeddedFile> files;
  // The files must be stored in slot order, because a lookup uses the slot as an index into them.
  for (const std::size_t i : layout.order) {
    files.push_back({paths[i], "x"});
  }
  const EmbeddedFileTable table{{layout.key, layout.displacements}, files, {}, {}};
  for (const std::string &path : paths) {
    const EmbeddedFile *found = table.find(path);
    ASSERT_NE(found, nullptr) << path;
    EXPECT_EQ(found->path, path);
  }
  // Near misses of /assets/chunk-0.js, which is in the table. An unknown path can hash to an
  // occupied slot as well, so find() has to compare the stored path.
  for (const std::string_view absent : {"", "/", "/assets/chunk-0.js/", "/assets/chunk-00.js",
                                        "assets/chunk-0.js", "/ASSETS/chunk-0.js"}) {
    EXPECT_EQ(table.find(absent), nullptr) << absent;
  }
}

// The key and order must not vary between runs, or the same input would yield a different layout.
TEST(PerfectHash, IsTheSameForTheSameInput) {
  const std::vector<std::string> paths = synthetic_paths(51);
  const auto first = build_perfect_hash(paths);
  const auto second = build_perfect_hash(paths);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->key, second->key);
  EXPECT_EQ(first->order, second->order);
}

TEST(PerfectHash, EmptyTablesFindNothing) {
  const EmbeddedFileTable empty{};
  EXPECT_EQ(empty.find("/index.html"), nullptr);
  const InlineScriptHashTable no_pages{};
  EXPECT_EQ(slot_of(no_pages.index, no_pages.pages.size(), "/index.html"), std::nullopt);
}

TEST(EmbeddedFileTable, FindsEveryFileOfTheGeneratedTable) {
  const EmbeddedFileTable &table = embedded_file_table();
  std::vector<std::string> expected;
  // The expected paths come from walking the fixture folder, so a new fixture file needs no edit
  // here.
  for (const auto &entry : std::filesystem::recursive_directory_iterator(FIXTURE_WEB_DIR)) {
    if (entry.is_regular_file()) {
      expected.push_back("/" + std::filesystem::relative(entry.path(), FIXTURE_WEB_DIR).string());
    }
  }
  ASSERT_EQ(table.files.size(), expected.size());
  EXPECT_EQ(table.index.displacements.size(), (expected.size() + 4) / 5);
  for (const std::string &path : expected) {
    const EmbeddedFile *found = table.find(path);
    ASSERT_NE(found, nullptr) << path;
    EXPECT_EQ(found->path, path);
  }
  for (const std::string_view absent : {"/missing.js", "/index.htm", "/INDEX.HTML", "index.html"}) {
    EXPECT_EQ(table.find(absent), nullptr) << absent;
  }
}

} // namespace
