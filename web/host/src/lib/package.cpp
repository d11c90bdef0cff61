// Unpacking a verified update package (see package.hpp for the decisions).
#include "package.hpp"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <memory>

namespace zarn {

namespace {

UnpackedProgram refuse(std::string why) { return {std::nullopt, "пакет обновления не подходит: " + std::move(why)}; }

struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

UnpackedProgram read_zip(const std::vector<unsigned char>& package, std::size_t max_bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    return refuse("архив не открывается");
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) {
    zip_source_free(source);
    const std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return refuse("архив повреждён (" + text + ")");
  }
  zip_error_fini(&error);
  const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
  if (entries != 1) return refuse("в архиве должен быть ровно один файл, а их " + std::to_string(entries));
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive.get(), 0, 0, &st) != 0) return refuse("файл архива не читается");
  const std::string name = (st.valid & ZIP_STAT_NAME) && st.name ? st.name : "";
  if (name.empty() || name.back() == '/') return refuse("в архиве папка, а не программа");
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive.get(), 0, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
    const unsigned type = (attributes >> 16) & S_IFMT;
    if (type != 0 && type != S_IFREG) return refuse("в архиве не обычный файл (ссылка или папка)");
  }
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
    return refuse("файл в архиве зашифрован");
  }
  if ((st.valid & ZIP_STAT_SIZE) && st.size > max_bytes) return refuse("файл в архиве больше допустимого");
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), 0, 0));
  if (!entry) return refuse("файл архива не читается");
  // Read at most one byte past the declared size: enough to know the entry is longer than it says,
  // without inflating what it does not declare (an entry that claims 1 MiB and inflates to the
  // cap would otherwise cost 512 MiB before it is refused).
  const bool declared = (st.valid & ZIP_STAT_SIZE) != 0;
  const std::size_t limit = declared ? static_cast<std::size_t>(st.size) + 1 : max_bytes + 1;
  std::vector<unsigned char> out;
  std::vector<unsigned char> chunk(1 << 16);
  while (out.size() < limit) {
    const std::size_t want = std::min(chunk.size(), limit - out.size());
    const zip_int64_t n = zip_fread(entry.get(), chunk.data(), want);
    if (n < 0) {
      // libzip reports an entry that inflates past its declared size as a read error.
      if (declared && zip_error_code_zip(zip_file_get_error(entry.get())) == ZIP_ER_INCONS) {
        return refuse("файл архива длиннее заявленного");
      }
      return refuse("файл архива повреждён");
    }
    if (n == 0) break;
    out.insert(out.end(), chunk.begin(), chunk.begin() + n);
  }
  if (out.size() > max_bytes) return refuse("файл в архиве больше допустимого");
  if (declared && out.size() > st.size) return refuse("файл архива длиннее заявленного");
  if (declared && out.size() < st.size) return refuse("файл архива короче заявленного");
  return {std::move(out), {}};
}

}  // namespace

bool is_linux_x86_64_executable(std::span<const unsigned char> b) {
  // ELF magic, 64-bit class, little-endian, machine EM_X86_64 (62), type executable or shared
  // object (a position-independent executable is the latter).
  if (b.size() < 64 || b[0] != 0x7f || b[1] != 'E' || b[2] != 'L' || b[3] != 'F') return false;
  if (b[4] != 2 || b[5] != 1) return false;
  const unsigned type = b[16] | (b[17] << 8);
  const unsigned machine = b[18] | (b[19] << 8);
  return (type == 2 || type == 3) && machine == 62;
}

UnpackedProgram unpack_update(std::vector<unsigned char> package, std::size_t max_bytes) {
  UnpackedProgram out;
  if (package.size() >= 4 && package[0] == 'P' && package[1] == 'K' && package[2] == 3 && package[3] == 4) {
    out = read_zip(package, max_bytes);
    if (!out.program) return out;
  } else {
    if (package.size() > max_bytes) return refuse("пакет больше допустимого");
    out.program = std::move(package);
  }
  if (!is_linux_x86_64_executable(*out.program)) {
    return refuse("это не программа для Linux x86-64");
  }
  return out;
}

}  // namespace zarn
