// Building the content table from a folder (build time only; the running program never packs),
// and the file writing both build-time generators share.
//
// Decisions:
// - Files are keyed by their path under the folder with a leading "/", in UTF-8 as the file system
//   spells it, sorted before the perfect hash, so the same folder always gives the same table.
// - Folders named in `exclude` (e.g. "images") are left out: the unused image library would add
//   hundreds of files nobody requests.
// - brotli at the highest quality on all cores: the build pays once, every start reads less.
// - Each script's SHA-256 (.js, .mjs) is listed as "'sha256-<Base64>'" for a content security
//   policy; with none configured it is carried, not used.
// - Without /index.html packing fails, since no address could be answered.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content.hpp"

namespace zarn {

struct SourceFile {
  std::string path;  // "/index.html"
  std::vector<unsigned char> bytes;
};

struct PackedTable {
  PackedTable() = default;
  PackedTable(const PackedTable&) = delete;
  PackedTable& operator=(const PackedTable&) = delete;

  std::uint64_t hash_key = 0;
  std::vector<Displacement> displacements;
  std::vector<std::string> keys;  // slot order
  std::vector<ContentEntry> entries;
  std::vector<unsigned char> blob;
  std::vector<std::string> script_hashes;
  std::vector<std::string_view> script_hash_views;

  ContentTable view() const { return {hash_key, displacements, entries, blob.data()}; }
  PackagedContent record() const { return {view(), script_hash_views, {}}; }
};

std::vector<SourceFile> read_folder(const std::filesystem::path& root,
                                    const std::vector<std::string>& exclude);

// Throws std::runtime_error when /index.html is missing or compression fails.
std::unique_ptr<PackedTable> pack_files(std::vector<SourceFile> files, int quality = 11);

// A C++ string literal holding exactly `bytes` (octal escapes for anything but printable ASCII).
std::string cpp_literal(std::string_view bytes);

std::string script_hash(const std::vector<unsigned char>& bytes);

// C++ source of the table; the blob itself is embedded separately under `blob_symbol`.
std::string emit_table_source(const PackedTable& table, const std::string& blob_symbol);
// Assembler source embedding `blob_path` as `blob_symbol` (one .incbin).
std::string emit_blob_assembly(const std::string& blob_path, const std::string& blob_symbol);

// Writes `text` to `path` (creating its folder) unless the file already holds exactly it, so an
// unchanged input rebuilds and relinks nothing. Throws std::runtime_error when it cannot write.
void write_if_changed(const std::filesystem::path& path, const std::string& text);

}  // namespace zarn
