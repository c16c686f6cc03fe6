/*
 * Replaces a file by preparing a temporary one in the same folder and renaming it over the target,
 * so readers see either the old content or the new. One entry point writes given bytes, the other
 * lets a callback fill the temporary file by its path. Both finish in Commit, which flushes the
 * data, sets the mode and renames. A failure before the rename leaves the target as it was, and
 * the temporary file is removed.
 */
#include "bill_of_materials/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The folder part of a path: "/a/b" gives "/a", "/a" gives "/", and a bare name gives the current
// folder.
std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

Status CannotWrite(const std::string& path) {
  return Fail("Не удалось записать файл «" + path + "»: " + std::strerror(errno));
}

// A new empty file beside the target, open for writing.
int CreateTemporary(const std::string& path, std::string& temporaryPath) {
  // Staying in the target's folder keeps both names on one file system as a rule, which rename
  // needs.
  std::string name = Folder(path) + "/.metal-calculator-XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  // mkstemp rewrites the X's in place, so it needs a writable, null-terminated buffer.
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd >= 0) temporaryPath.assign(buffer.data());
  return fd;
}

// One write may take only part of the bytes, so the rest is sent again until none is left. An
// interrupted call is repeated, and a call that writes nothing counts as failure to avoid an
// endless loop.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Flushes the temporary file and renames it over the target; removes it on failure.
Status Commit(const std::string& temporaryPath, const std::string& path) {
  const int fd = open(temporaryPath.c_str(), O_RDWR | O_CLOEXEC);
  // The content is flushed before the rename, so that after a crash the target's name does not
  // lead to data that never reached the disk.
  const bool synced = fd >= 0 && fsync(fd) == 0;
  // The replaced file keeps its mode; a new one is readable by all (mkstemp makes it 0600).
  struct stat existing {};
  const mode_t mode = stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644;
  const bool moded = fd >= 0 && fchmod(fd, mode) == 0;
  const bool closed = fd >= 0 && close(fd) == 0;
  if (!synced || !moded || !closed || std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
    const Status failure = CannotWrite(path);
    std::remove(temporaryPath.c_str());
    return failure;
  }
  // The rename itself reaches the disk with the folder.
  const int folder = open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place here, so a failure to open or flush the folder is not
  // reported.
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return Success();
}

}  // namespace

Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string temporaryPath;
  const int fd = CreateTemporary(path, temporaryPath);
  if (fd < 0) return CannotWrite(path);
  const bool written = WriteAll(fd, bytes);
  // The message is built before close, which could overwrite the errno left by a failed write.
  const Status failure = CannotWrite(path);
  if (close(fd) != 0 || !written) {
    std::remove(temporaryPath.c_str());
    return failure;
  }
  return Commit(temporaryPath, path);
}

Status ReplaceFileFromWriter(const std::string& path,
                             const std::function<Status(const std::string& temporaryPath)>& write) {
  std::string temporaryPath;
  const int fd = CreateTemporary(path, temporaryPath);
  if (fd < 0) return CannotWrite(path);
  // Only the reserved name is needed, since the callback opens the file by path itself. Its own
  // error is returned unchanged if it fails.
  close(fd);
  if (Status written = write(temporaryPath); !written) {
    std::remove(temporaryPath.c_str());
    return written;
  }
  return Commit(temporaryPath, path);
}
