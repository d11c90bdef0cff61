// Update packages after their signature was verified: a zip must hold exactly one regular file
// within the cap, its name is never used, and what is installed must be a Linux x86-64 program.
// The archives are written at test time with libzip.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "package.hpp"

namespace zarn {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes program(std::size_t size = 4096, unsigned machine = 62) {
  Bytes b(size, 0x90);
  const unsigned char head[20] = {0x7f, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0,
                                  static_cast<unsigned char>(machine & 0xff), static_cast<unsigned char>(machine >> 8)};
  std::copy(std::begin(head), std::end(head), b.begin());
  return b;
}

struct Entry {
  std::string name;
  Bytes bytes;
  bool directory = false;
  bool symlink = false;
};

Bytes zip_of(const std::vector<Entry>& entries) {
  const fs::path file = fs::temp_directory_path() / ("zarn-package-" + std::to_string(::getpid()) + ".zip");
  fs::remove(file);
  int error = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  EXPECT_NE(z, nullptr);
  std::vector<Bytes> keep;  // libzip reads the buffers when the archive is closed
  for (const Entry& e : entries) {
    if (e.directory) {
      zip_dir_add(z, e.name.c_str(), 0);
      continue;
    }
    keep.push_back(e.bytes);
    zip_source_t* s = zip_source_buffer(z, keep.back().data(), keep.back().size(), 0);
    const zip_int64_t i = zip_file_add(z, e.name.c_str(), s, ZIP_FL_OVERWRITE);
    EXPECT_GE(i, 0);
    if (e.symlink) zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
  }
  EXPECT_EQ(zip_close(z), 0);
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  fs::remove(file);
  const std::string text = s.str();
  return Bytes(text.begin(), text.end());
}

TEST(Package, ZipTable) {
  const Bytes p = program();
  Bytes truncated = zip_of({{"zarn", p}});
  truncated.resize(truncated.size() / 2);
  struct Case {
    const char* what;
    Bytes package;
    std::size_t cap;
    std::optional<std::string> refusal;
  };
  const Case cases[] = {
      {"one entry", zip_of({{"zarn", p}}), 1 << 20, std::nullopt},
      {"a name that climbs out is only a name", zip_of({{"../../../usr/bin/zarn", p}}), 1 << 20, std::nullopt},
      {"two entries", zip_of({{"zarn", p}, {"README", {'h', 'i'}}}), 1 << 20,
       "в архиве должен быть ровно один файл, а их 2"},
      {"a directory entry", zip_of({{"zarn/", {}, true}}), 1 << 20, "в архиве папка, а не программа"},
      {"a link", zip_of({{"zarn", Bytes{'/', 'b', 'i', 'n'}, false, true}}), 1 << 20,
       "в архиве не обычный файл (ссылка или папка)"},
      {"an oversized entry", zip_of({{"zarn", program(5000)}}), 4096, "файл в архиве больше допустимого"},
      {"an empty archive", zip_of({}), 1 << 20, "это не программа для Linux x86-64"},
      {"truncated archive", truncated, 1 << 20, "архив повреждён"},
      {"a text file inside", zip_of({{"zarn", Bytes{'#', '!', '/', 'b', 'i', 'n'}}}), 1 << 20,
       "это не программа для Linux x86-64"},
  };
  for (const Case& c : cases) {
    const UnpackedProgram u = unpack_update(c.package, c.cap);
    if (!c.refusal) {
      ASSERT_TRUE(u.program) << c.what << ": " << u.error;
      EXPECT_EQ(*u.program, p) << c.what;
    } else {
      EXPECT_FALSE(u.program) << c.what;
      EXPECT_NE(u.error.find(*c.refusal), std::string::npos) << c.what << ": " << u.error;
    }
  }
}

// The archive's entry claims `declared` bytes in both of its headers but holds `bytes`.
Bytes with_declared_size(const Bytes& bytes, std::uint32_t declared) {
  Bytes zip = zip_of({{"zarn", bytes}});
  auto put = [&](std::size_t at) {
    for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<unsigned char>(declared >> (8 * i));
  };
  put(22);  // the local header's uncompressed size
  for (std::size_t i = 0; i + 4 < zip.size(); ++i) {
    if (zip[i] == 'P' && zip[i + 1] == 'K' && zip[i + 2] == 1 && zip[i + 3] == 2) put(i + 24);  // the central one
  }
  return zip;
}

TEST(Package, AnEntryIsReadOnlyUpToItsDeclaredSize) {
  const Bytes big = program(4 << 20);  // compresses to a few kilobytes
  // Declares 1 KiB, inflates to 4 MiB, the cap is 2 MiB: refused as longer than declared, before
  // reading up to the cap (which would have said "больше допустимого").
  EXPECT_EQ(unpack_update(with_declared_size(big, 1024), 2 << 20).error,
            "пакет обновления не подходит: файл архива длиннее заявленного");
  EXPECT_EQ(unpack_update(with_declared_size(program(4096), 8192), 1 << 20).error,
            "пакет обновления не подходит: файл архива короче заявленного");
  EXPECT_TRUE(unpack_update(with_declared_size(program(4096), 4096), 1 << 20).program);
}

TEST(Package, BarePrograms) {
  EXPECT_TRUE(unpack_update(program()).program);
  EXPECT_FALSE(unpack_update(program(4096, 183)).program) << "an arm64 program";
  Bytes setup(4096, 0);
  setup[0] = 'M', setup[1] = 'Z';
  EXPECT_EQ(unpack_update(setup).error, "пакет обновления не подходит: это не программа для Linux x86-64");
  EXPECT_EQ(unpack_update(program(5000), 4096).error, "пакет обновления не подходит: пакет больше допустимого");
  EXPECT_FALSE(unpack_update({}).program);
}

}  // namespace
}  // namespace zarn
