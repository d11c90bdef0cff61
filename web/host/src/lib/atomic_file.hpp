// Writing a whole file so that it is either entirely the new bytes or still entirely the old
// file, probing whether a folder takes new files, and the text of a system error that every
// message of the host carrying one uses.
//
// Decisions:
// - The bytes go to a temporary file in the target's own folder (a rename across file systems
//   would not be atomic), are flushed with fsync, and the temporary file is renamed over the
//   target; then the folder itself is flushed. A failed write (a full disk, a quota, a file-size
//   limit) removes the temporary file and leaves the file the person chose to overwrite whole.
//   Writing in place would truncate it first and lose it on the first error.
// - The temporary file is named ".zarn-<random>.part", independent of the target's name, so a
//   long target name cannot push it past the file system's name limit, and O_EXCL makes sure it
//   is a new file of ours, never a link someone placed there.
// - Permissions: an existing target keeps its permission bits (a file shared with colleagues
//   stays shared); a new one gets 0666 (or the given mode) less the umask, as any program's new
//   file would. The umask is applied by the kernel at creation, never read (reading it means
//   changing it, which is not safe with other threads running).
// - Errors name the target file and carry the system's text and number:
//   "не удалось записать файл «/home/…/отчёт.xlsx»: No space left on device (os error 28)".
// - folder_takes_files creates and removes a probe file rather than asking access(): access()
//   answers yes for root on a read-only mount and knows nothing of ACLs. The updater asks it
//   before every check, so a system install (a folder the person may not write) never fetches.
// - POSIX only: a Windows layer would bring its own (ReplaceFileW).
#pragma once

#include <sys/types.h>

#include <optional>
#include <span>
#include <string>

namespace zarn {

// The reason the file was not written, or nothing when it was.
std::optional<std::string> write_file_atomically(const std::string& path, std::span<const unsigned char> bytes,
                                                 mode_t new_file_mode = 0666);

bool folder_takes_files(const std::string& folder);

// The folder a path names a file in: "/home/a" for "/home/a/b", "/" for "/b", "." for "b".
std::string folder_of(const std::string& path);

// "No space left on device (os error 28)": the system's text and the error's number.
std::string system_error_text(int error);

}  // namespace zarn
