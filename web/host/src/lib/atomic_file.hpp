// Writing a whole file so it is either entirely the new bytes or still entirely the old file,
// probing whether a folder takes new files, and the system-error text every host message uses.
//
// Decisions:
// - Bytes go to a temporary file in the target's folder (a rename across file systems is not
//   atomic), fsync, rename over the target, then the folder is flushed; a failed write removes the
//   temporary and leaves the target whole, since writing in place truncates it first.
// - The temporary is ".zarn-<random>.part" (no long target name pushes it past the name limit),
//   opened O_EXCL, so it is never a link someone placed there.
// - An existing target keeps its permission bits; a new one gets 0666 (or the mode) less the
//   umask, applied by the kernel, never read (reading it changes it, unsafe with threads).
// - Errors name the target with the system's text and number ("…: No space left on device (os
//   error 28)"). folder_takes_files creates and removes a probe (access() says yes for root on a
//   read-only mount, ignores ACLs), so a system install never fetches. POSIX only (ReplaceFileW).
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
