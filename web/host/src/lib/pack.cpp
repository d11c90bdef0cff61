// Packing a folder into the content table (see pack.hpp for the decisions).
#include "pack.hpp"

#include <brotli/encode.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "config_check.hpp"
#include "phf.hpp"

namespace zarn {

namespace fs = std::filesystem;

std::vector<SourceFile> read_folder(const fs::path& root, const std::vector<std::string>& exclude) {
  if (!fs::is_directory(root)) throw std::runtime_error("content folder not found: " + root.string());
  std::vector<SourceFile> out;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink);
       it != fs::recursive_directory_iterator(); ++it) {
    const fs::path rel = fs::relative(it->path(), root);
    if (it->is_directory()) {
      if (std::find(exclude.begin(), exclude.end(), rel.generic_string()) != exclude.end()) {
        it.disable_recursion_pending();
      }
      continue;
    }
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + it->path().string());
    SourceFile f;
    f.path = "/" + rel.generic_string();
    f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    out.push_back(std::move(f));
  }
  return out;
}

std::string script_hash(const std::vector<unsigned char>& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, bytes.data(), bytes.size());
  return "'sha256-" + base64_encode(digest, sizeof digest) + "'";
}

namespace {

bool is_script(const std::string& path) {
  auto ends = [&](std::string_view s) {
    return path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0;
  };
  return ends(".js") || ends(".mjs");
}

BrotliEncoderMode mode_for(const std::string& path) {
  const std::string type = content_type_for(path, {});
  if (type.rfind("font/", 0) == 0) return BROTLI_MODE_FONT;
  if (type.find("charset=utf-8") != std::string::npos) return BROTLI_MODE_TEXT;
  return BROTLI_MODE_GENERIC;
}

std::vector<unsigned char> compress(const SourceFile& f, int quality) {
  std::size_t size = BrotliEncoderMaxCompressedSize(f.bytes.size());
  if (size == 0) size = f.bytes.size() + 1024;
  std::vector<unsigned char> out(size);
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, mode_for(f.path), f.bytes.size(),
                             f.bytes.data(), &size, out.data())) {
    throw std::runtime_error("brotli could not compress " + f.path);
  }
  out.resize(size);
  return out;
}

}  // namespace

std::unique_ptr<PackedTable> pack_files(std::vector<SourceFile> files, int quality) {
  std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  if (!std::any_of(files.begin(), files.end(), [](const SourceFile& f) { return f.path == "/index.html"; })) {
    throw std::runtime_error("the content folder has no index.html");
  }
  for (const SourceFile& f : files) {
    if (f.bytes.size() > 0xffffffffULL) throw std::runtime_error("file too large to pack: " + f.path);
  }

  std::vector<std::vector<unsigned char>> compressed(files.size());
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failure_lock;
  const unsigned workers = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), 16));
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w) {
    pool.emplace_back([&] {
      for (std::size_t i; (i = next++) < files.size();) {
        try {
          compressed[i] = compress(files[i], quality);
        } catch (...) {
          std::lock_guard lock(failure_lock);
          failure = std::current_exception();
        }
      }
    });
  }
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);

  std::vector<std::string> keys;
  keys.reserve(files.size());
  for (const SourceFile& f : files) keys.push_back(f.path);
  PhfLayout layout = build_phf(keys);

  auto table = std::make_unique<PackedTable>();
  table->hash_key = layout.hash_key;
  table->displacements = layout.displacements;
  table->keys.reserve(files.size());
  for (std::size_t slot = 0; slot < layout.order.size(); ++slot) table->keys.push_back(keys[layout.order[slot]]);
  for (std::size_t slot = 0; slot < layout.order.size(); ++slot) {
    const std::size_t i = layout.order[slot];
    ContentEntry e{};
    e.key = table->keys[slot].data();
    e.key_size = static_cast<std::uint32_t>(table->keys[slot].size());
    e.offset = table->blob.size();
    e.compressed_size = static_cast<std::uint32_t>(compressed[i].size());
    e.size = static_cast<std::uint32_t>(files[i].bytes.size());
    table->blob.insert(table->blob.end(), compressed[i].begin(), compressed[i].end());
    table->entries.push_back(e);
  }
  for (const SourceFile& f : files) {
    if (is_script(f.path)) table->script_hashes.push_back(script_hash(f.bytes));
  }
  for (const auto& h : table->script_hashes) table->script_hash_views.emplace_back(h);
  return table;
}

// Octal escapes never take more than three digits, so a following digit or letter cannot join
// them (a \x escape would swallow it).
std::string cpp_literal(std::string_view bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f && c != '?') {
      out += static_cast<char>(c);
    } else {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  return out + "\"";
}

std::string emit_table_source(const PackedTable& t, const std::string& blob_symbol) {
  std::ostringstream o;
  o << "// Generated by the content packer from the built interface folder. Do not edit: the\n"
       "// build writes it again whenever a file of the folder changes.\n"
       "#include \"context.hpp\"\n\n"
       "extern \"C\" const unsigned char "
    << blob_symbol << "[];\n\nnamespace zarn::generated {\nnamespace {\n\n";
  o << "constexpr Displacement kDisplacements[] = {\n";
  for (const auto& d : t.displacements) o << "    {" << d.d1 << "u, " << d.d2 << "u},\n";
  o << "};\n\n";
  o << "constexpr char kKeys[] =\n";
  std::vector<std::size_t> key_offsets;
  std::size_t at = 0;
  for (const auto& k : t.keys) {
    key_offsets.push_back(at);
    o << "    " << cpp_literal(k) << "\n";
    at += k.size();
  }
  if (t.keys.empty()) o << "    \"\"\n";
  o << "    ;\n\n";
  o << "const ContentEntry kEntries[] = {\n";
  for (std::size_t i = 0; i < t.entries.size(); ++i) {
    const ContentEntry& e = t.entries[i];
    o << "    {kKeys + " << key_offsets[i] << ", " << e.key_size << "u, " << e.offset << "u, "
      << e.compressed_size << "u, " << e.size << "u},\n";
  }
  o << "};\n\n";
  if (!t.script_hashes.empty()) {
    o << "constexpr std::string_view kScriptHashes[] = {\n";
    for (const auto& h : t.script_hashes) o << "    " << cpp_literal(h) << ",\n";
    o << "};\n\n";
  }
  o << "}  // namespace\n\n";
  o << "const PackagedContent kPackagedContent = {\n"
    << "    ContentTable{0x" << std::hex << t.hash_key << std::dec << "ULL, kDisplacements, kEntries, "
    << blob_symbol << "},\n"
    << "    " << (t.script_hashes.empty() ? "{}" : "kScriptHashes") << ",\n"
    << "    {},  // page hashes: none, no content security policy is configured\n"
    << "};\n\n}  // namespace zarn::generated\n";
  return o.str();
}

std::string emit_blob_assembly(const std::string& blob_path, const std::string& blob_symbol) {
  std::ostringstream o;
  o << "/* Generated by the content packer: embeds the compressed interface as one read-only\n"
       "   blob. An .incbin keeps the compiler out of it; a C array of several megabytes would\n"
       "   take the compiler minutes. */\n"
       "    .section .rodata." << blob_symbol << ",\"a\",@progbits\n"
       "    .balign 16\n"
       "    .globl " << blob_symbol << "\n"
       "    .type " << blob_symbol << ", @object\n"
    << blob_symbol << ":\n"
       "    .incbin \"" << blob_path << "\"\n"
       "    .byte 0\n"
       "    .size " << blob_symbol << ", . - " << blob_symbol << "\n"
       "    .section .note.GNU-stack,\"\",@progbits\n";
  return o.str();
}

void write_if_changed(const fs::path& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::ostringstream old;
    old << in.rdbuf();
    if (old.str() == text) return;
  }
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace zarn
