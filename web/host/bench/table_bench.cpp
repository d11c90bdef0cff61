// Benchmark of the packaged-content table: every entry looked up by its path and decompressed,
// repeated for at least a second; prints the lookups per second and the decompressed megabytes
// per second (what the web view's requests cost the host).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "content.hpp"
#include "context.hpp"

int main() {
  const zarn::ContentTable& table = zarn::generated::kPackagedContent.table;
  std::vector<std::string> paths;
  std::size_t total = 0, compressed = 0;
  for (const auto& e : table.entries) {
    paths.emplace_back(e.path());
    total += e.size;
    compressed += e.compressed_size;
  }
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  std::size_t rounds = 0, bytes = 0, lookups = 0;
  while (clock::now() - start < std::chrono::seconds(1) || rounds < 3) {
    for (const auto& p : paths) {
      const zarn::ContentEntry* e = zarn::resolve_path(table, p);
      bytes += zarn::decompress(table, *e).size();
      ++lookups;
    }
    ++rounds;
  }
  const double seconds = std::chrono::duration<double>(clock::now() - start).count();
  std::printf("table: %zu files, %.2f MB packed from %.2f MB\n", paths.size(), compressed / 1e6, total / 1e6);
  std::printf("lookup + decompression: %.1f MB/s, %.0f lookups/s (%zu rounds)\n", bytes / 1e6 / seconds,
              lookups / seconds, rounds);
  return 0;
}
