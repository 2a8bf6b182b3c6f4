#include "tools/table_source.h"

#include "tools/brotli_compress.h"
#include "tools/perfect_hash_builder.h"
#include "tools/script_hash.h"

#include <future>
#include <map>
#include <sstream>

namespace tarmelo::tools {
namespace {

constexpr std::size_t bytes_per_line = 80;

// A string literal for any bytes; octal escapes are always three digits, so a digit after one
// cannot extend it.
void write_literal(std::ostream &out, std::string_view bytes, std::string_view indent) {
  out << indent << '"';
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % bytes_per_line == 0) {
      out << "\"\n" << indent << '"';
    }
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
      out << static_cast<char>(c);
    } else {
      const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)),
                            static_cast<char>('0' + ((c >> 3) & 7)),
                            static_cast<char>('0' + (c & 7)), '\0'};
      out << octal;
    }
  }
  out << '"';
}

std::string literal(std::string_view bytes) {
  std::ostringstream out;
  write_literal(out, bytes, "");
  return std::move(out).str();
}

} // namespace

Result<std::string> generate_table_source(std::span<const WebFile> files) {
  // Identical contents share one stored sequence.
  std::map<std::string_view, std::size_t> content_ids;
  std::vector<std::size_t> content_of(files.size());
  std::vector<std::string_view> contents;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const auto [it, added] = content_ids.try_emplace(files[i].content, contents.size());
    if (added) {
      contents.push_back(files[i].content);
    }
    content_of[i] = it->second;
  }
  std::vector<std::future<Result<std::string>>> compressing;
  for (const std::string_view content : contents) {
    compressing.push_back(std::async(std::launch::async, brotli_compress, content));
  }

  std::vector<std::string> paths;
  for (const WebFile &file : files) {
    paths.push_back(file.path);
  }
  const auto layout = build_perfect_hash(paths);
  if (!layout) {
    return fail(layout.error());
  }

  std::ostringstream out;
  out << "// Generated at build time from the web build output; do not edit.\n"
         "#include \"shell/assets/embedded_file_table.h\"\n\n"
         "namespace tarmelo::assets {\nnamespace {\n\n";
  for (std::size_t c = 0; c < compressing.size(); ++c) {
    const auto compressed = compressing[c].get();
    if (!compressed) {
      return fail(compressed.error());
    }
    out << "constexpr char content_" << c << "[] =\n";
    write_literal(out, *compressed, "    ");
    out << ";\n\n";
  }

  out << "constexpr EmbeddedFile files[] = {\n";
  for (const std::size_t i : layout->order) {
    out << "    {" << literal(files[i].path) << ", {content_" << content_of[i]
        << ", sizeof content_" << content_of[i] << " - 1}},\n";
  }
  out << "};\n\n";

  out << "constexpr Displacement displacements[] = {\n";
  for (const assets::Displacement &d : layout->displacements) {
    out << "    {" << d.d1 << "u, " << d.d2 << "u},\n";
  }
  out << "};\n\n";

  std::ostringstream hashes;
  for (const WebFile &file : files) {
    if (is_hashed_script(file.path)) {
      hashes << "    {" << literal(file.path) << ", " << literal(script_hash(file.content))
             << "},\n";
    }
  }
  const bool has_scripts = !hashes.str().empty();
  if (has_scripts) {
    out << "constexpr ScriptHash script_hashes[] = {\n" << hashes.str() << "};\n\n";
  }

  // Pages with inline scripts, each with their hashes, in a perfect-hash table of their own.
  std::vector<std::string> pages;
  std::vector<std::vector<std::string>> page_hashes;
  for (const WebFile &file : files) {
    if (!is_page(file.path))
      continue;
    std::vector<std::string> hashes_of_page;
    for (const std::string_view script : inline_scripts(file.content))
      hashes_of_page.push_back(script_hash(script));
    if (!hashes_of_page.empty()) {
      pages.push_back(file.path);
      page_hashes.push_back(std::move(hashes_of_page));
    }
  }
  std::string inline_table = "{}";
  if (!pages.empty()) {
    const auto page_layout = build_perfect_hash(pages);
    if (!page_layout) {
      return fail(page_layout.error());
    }
    for (std::size_t p = 0; p < pages.size(); ++p) {
      out << "constexpr std::string_view inline_hashes_" << p << "[] = {";
      for (const std::string &hash : page_hashes[p])
        out << literal(hash) << ", ";
      out << "};\n";
    }
    out << "\nconstexpr InlineScriptHashes inline_pages[] = {\n";
    for (const std::size_t p : page_layout->order)
      out << "    {" << literal(pages[p]) << ", inline_hashes_" << p << "},\n";
    out << "};\n\nconstexpr Displacement inline_displacements[] = {\n";
    for (const assets::Displacement &d : page_layout->displacements)
      out << "    {" << d.d1 << "u, " << d.d2 << "u},\n";
    out << "};\n\n";
    std::ostringstream table;
    table << "{{0x" << std::hex << page_layout->key << std::dec
          << "ULL, inline_displacements}, inline_pages}";
    inline_table = std::move(table).str();
  }

  out << "constinit const EmbeddedFileTable table{\n"
      << "    {0x" << std::hex << layout->key << std::dec << "ULL, displacements},\n"
      << "    files,\n"
      << "    " << (has_scripts ? "script_hashes" : "ScriptHashList{}") << ",\n"
      << "    " << inline_table << ",\n"
      << "};\n\n"
      << "} // namespace\n\n"
      << "const EmbeddedFileTable& embedded_file_table() { return table; }\n\n"
      << "} // namespace tarmelo::assets\n";
  return std::move(out).str();
}

} // namespace tarmelo::tools
