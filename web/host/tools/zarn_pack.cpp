// Build-time content packer: turns the built interface folder into the executable's content table.
//
//   zarn-pack --input DIR --out-dir DIR [--exclude SUBFOLDER]... [--quality 0..11]
//
// Writes content_table.cpp (entries, perfect-hash parameters, script hashes), content.bin (the
// compressed bytes) and content_blob.S (embeds content.bin with .incbin). Files are rewritten only
// when their text changes, so an unchanged folder does not relink the executable.
//
// Decisions: see src/lib/pack.hpp. Fails (exit 1, message on standard error) when the folder is
// missing or has no index.html, so a build never ships a program that cannot show its start page.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "pack.hpp"

int main(int argc, char** argv) {
  std::filesystem::path input, out_dir;
  std::vector<std::string> exclude;
  int quality = 11;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error("missing value after " + a);
      return argv[++i];
    };
    try {
      if (a == "--input") input = value();
      else if (a == "--out-dir") out_dir = value();
      else if (a == "--exclude") exclude.push_back(value());
      else if (a == "--quality") quality = std::stoi(value());
      else throw std::runtime_error("unknown argument " + a);
    } catch (const std::exception& e) {
      std::cerr << "zarn-pack: " << e.what() << "\n";
      return 2;
    }
  }
  if (input.empty() || out_dir.empty()) {
    std::cerr << "usage: zarn-pack --input DIR --out-dir DIR [--exclude SUBFOLDER]... [--quality N]\n";
    return 2;
  }
  try {
    auto files = zarn::read_folder(input, exclude);
    std::size_t raw = 0;
    for (const auto& f : files) raw += f.bytes.size();
    const auto table = zarn::pack_files(std::move(files), quality);
    std::filesystem::create_directories(out_dir);
    const auto blob_path = std::filesystem::absolute(out_dir / "content.bin");
    zarn::write_if_changed(blob_path, std::string(table->blob.begin(), table->blob.end()));
    zarn::write_if_changed(out_dir / "content_table.cpp", zarn::emit_table_source(*table, "zarn_content_blob"));
    zarn::write_if_changed(out_dir / "content_blob.S", zarn::emit_blob_assembly(blob_path.string(), "zarn_content_blob"));
    std::printf("zarn-pack: %zu files, %zu bytes, %zu compressed, %zu displacement pairs, %zu scripts\n",
                table->entries.size(), raw, table->blob.size(), table->displacements.size(),
                table->script_hashes.size());
  } catch (const std::exception& e) {
    std::cerr << "zarn-pack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
