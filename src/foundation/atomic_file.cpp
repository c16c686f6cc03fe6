/*
 * Builds the new content under a random hidden name beside the target and renames it into place.
 * ReplaceFileAtomically refuses a folder, makes the temporary, has a callback fill it and passes
 * it to Commit, which syncs and renames; WriteFileAtomically is the same path with a callback that
 * writes bytes from memory. Whichever of ReplaceFileAtomically and Commit holds the temporary at a
 * failure unlinks it, so callbacks need only report the error. Messages name the target, not the
 * temporary.
 */
#include "foundation/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

namespace {

// A bare name gives "." and "/x" gives "/", so the temporary shares the target's folder; rename
// cannot cross file systems.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Failure Cannot(const std::string& path, int error) {
  std::string reason;
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      reason = "на диске нет места";
      break;
    case EACCES:
    case EPERM:
      reason = "нет прав на запись";
      break;
    case EROFS:
      reason = "диск только для чтения";
      break;
    case ENOENT:
    case ENOTDIR:
      reason = "нет такой папки";
      break;
    case EISDIR:
      reason = "это папка";
      break;
    case EFBIG:
      reason = "файл слишком велик";
      break;
    default:
      reason = "ошибка ввода-вывода (код " + std::to_string(error) + ")";
  }
  return Fail("Не удалось записать файл «" + path + "»: " + reason);
}

bool SyncPath(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even when the sync failed.
  return ::close(fd) == 0 && synced;
}

// A new empty file beside the target, readable as the target would be: created with mode
// 0666 so that the kernel applies the process umask, never read by changing the umask, which
// is the whole process's and would race with files other threads create.
Expected<std::string> MakeTemporary(const std::string& path) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device entropy;
  const std::string stem = FolderOf(path) + "/." + NameOf(path) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = stem;
    // sizeof counts the closing zero byte, hence the minus one: 36 characters to draw from.
    for (int i = 0; i < 8; ++i) name += kLetters[entropy() % (sizeof kLetters - 1)];
    // O_EXCL refuses a name that exists, so another file is never opened by chance; EEXIST leads
    // to a new name, any other error ends the search.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) return Cannot(path, errno);
  }
  return Cannot(path, EEXIST);
}

Status Commit(const std::string& temporary, const std::string& path) {
  if (!SyncPath(temporary, O_RDONLY)) {
    // Saved first, because unlink may overwrite errno.
    const int error = errno;
    ::unlink(temporary.c_str());
    return Cannot(path, error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Cannot(path, error);
  }
  SyncPath(FolderOf(path), O_RDONLY | O_DIRECTORY);  // the rename itself; best effort
  return Success();
}

}  // namespace

Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
  return ReplaceFileAtomically(path, [&](const std::string& temporary) -> Status {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return Cannot(path, errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
      // Interrupted before anything was written: the same bytes are tried again. A short write is
      // no error either, the loop goes on from where it stopped.
      if (step < 0 && errno == EINTR) continue;
      if (step <= 0) {
        // A return of zero sets no errno, so EIO stands in for it.
        const int error = step < 0 ? errno : EIO;
        ::close(fd);
        return Cannot(path, error);
      }
      written += static_cast<std::size_t>(step);
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) return Cannot(path, errno);
    // Checked after writing: the file must hold every byte before it replaces the old one.
    struct stat written_file {};
    if (::stat(temporary.c_str(), &written_file) != 0) return Cannot(path, errno);
    if (static_cast<std::size_t>(written_file.st_size) != bytes.size()) return Cannot(path, EIO);
    return Success();
  });
}

Status ReplaceFileAtomically(const std::string& path,
                             const std::function<Status(const std::string& temporaryPath)>& write) {
  struct stat existing {};
  // A failing stat is no error here: the target may simply not exist yet.
  if (::stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
    return Cannot(path, EISDIR);
  Expected<std::string> temporary = MakeTemporary(path);
  if (!temporary) return Fail(temporary.Error());
  if (Status written = write(*temporary); !written) {
    ::unlink(temporary->c_str());
    return written;
  }
  return Commit(*temporary, path);
}
