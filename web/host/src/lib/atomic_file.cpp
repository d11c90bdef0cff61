// Atomic whole-file writes (see atomic_file.hpp for the decisions).
#include "atomic_file.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zarn {

// Works on the text alone and never asks the file system. A bare name yields "." and not an empty
// string, because callers append "/" to the result or open it as a folder.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

namespace {

// Callers must have run sodium_init first. Eight random bytes become 16 hex digits, and hex[17]
// leaves room for the NUL. The root folder is turned into an empty prefix so the name starts with
// "/" and not "//".
std::string temporary_name(const std::string& folder) {
  unsigned char raw[8];
  randombytes_buf(raw, sizeof raw);
  char hex[17];
  sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
  return (folder == "/" ? std::string() : folder) + "/.zarn-" + hex + ".part";
}

// On success the caller owns both the descriptor and the file called `name`, which it must rename
// or unlink. On failure the result is -1 and errno holds the reason.
int open_new(const std::string& folder, std::string& name, mode_t mode) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    name = temporary_name(folder);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    // Only a name already taken is worth another draw; an error such as a missing folder would
    // just repeat.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// write() may take fewer bytes than asked, so the loop resumes at `done`. An interrupted call is
// retried, and on false errno still holds the cause.
bool write_all(int fd, std::span<const unsigned char> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string system_error_text(int error) {
  return std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")";
}

std::optional<std::string> write_file_atomically(const std::string& path, std::span<const unsigned char> bytes,
                                                 mode_t new_file_mode) {
  const auto failure = [&](int error) {
    return "не удалось записать файл «" + path + "»: " + system_error_text(error);
  };
  if (path.empty()) return failure(ENOENT);
  if (sodium_init() < 0) return failure(EIO);
  const std::string folder = folder_of(path);
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return failure(EISDIR);

  std::string temporary;
  const int fd = open_new(folder, temporary, new_file_mode & 07777);
  if (fd < 0) return failure(errno);
  int error = 0;
  // Unlike the mode given to open, fchmod ignores the umask, so the old bits come back exactly.
  // From here each step runs only while `error` is 0, so the first failure is the one reported.
  if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) error = errno;
  if (error == 0 && !write_all(fd, bytes)) error = errno;
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on incomplete contents.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return failure(error);
  }
  // The rename is what makes the new file visible; flushing the folder makes it last. A file
  // system that cannot flush a folder has still got the file.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

bool folder_takes_files(const std::string& folder) {
  if (folder.empty() || sodium_init() < 0) return false;
  std::string probe;
  const int fd = open_new(folder, probe, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace zarn
