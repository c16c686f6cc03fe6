#include "foundation/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <utility>

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 8;
constexpr int kMostLinks = 40;  // as many as the kernel follows in one path
constexpr int kNameAttempts = 100;

thread_local const ReadOnlyReplacement* innermostReplacement = nullptr;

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

Failure Cannot(const std::string& path, const std::string& reason) {
  return Fail("Не удалось записать файл «" + path + "»: " + reason);
}

Failure Cannot(const std::string& path, int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return Cannot(path, "на диске нет места");
    case EACCES:
    case EPERM:
      return Cannot(path, "нет прав на запись");
    case EROFS:
      return Cannot(path, "диск только для чтения");
    case ENOENT:
    case ENOTDIR:
      return Cannot(path, "нет такой папки");
    case EISDIR:
      return Cannot(path, "это папка");
    case EFBIG:
      return Cannot(path, "файл слишком велик");
    case ELOOP:
      return Cannot(path, "символические ссылки ведут по кругу");
    default:
      return Cannot(path, "ошибка ввода-вывода (код " + std::to_string(error) + ")");
  }
}

bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file writing `path` lands in: the end of its symbolic links (itself when it is none),
// which need not exist yet. Followed by hand, since a link to no file has no real path.
Expected<std::string> FinalTarget(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    struct stat link {};
    if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return current;
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(current, error);
    if (error) return Cannot(path, error.value());
    current = next.is_absolute() ? next.string() : FolderOf(current) + "/" + next.string();
  }
  return Cannot(path, ELOOP);
}

// Whether this user may not write the file: no write bit at all (which would not stop root),
// or none that lets this user write. A read-only disk is said as such by the write itself.
bool IsReadOnly(const std::string& target, const struct stat& file) {
  if ((file.st_mode & 0222) == 0) return true;
  return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno != EROFS;
}

std::string RandomName(const std::string& stem, std::random_device& entropy) {
  std::string name = stem;
  for (std::size_t i = 0; i < kRandomLetters; ++i)
    name += kLetters[entropy() % (sizeof kLetters - 1)];
  return name;
}

// ".NAME." for the hidden temporary files of the target NAME.
std::string TemporaryStem(const std::string& target) { return "." + NameOf(target) + "."; }

bool IsTemporaryName(const std::string& entry, const std::string& stem) {
  if (entry.size() != stem.size() + kRandomLetters || entry.compare(0, stem.size(), stem) != 0)
    return false;
  for (std::size_t i = stem.size(); i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Removes what killed writes of this target left beside it: its temporary files that no live
// writer holds locked. Best effort: what cannot be opened or locked stays.
void RemoveLeftovers(const std::string& target) {
  DIR* folder = ::opendir(FolderOf(target).c_str());
  if (!folder) return;
  const int folderFd = ::dirfd(folder);
  const std::string stem = TemporaryStem(target);
  while (const dirent* entry = ::readdir(folder)) {
    if (!IsTemporaryName(entry->d_name, stem)) continue;
    const int fd =
        ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {
    }, named{};
    // Still the file just opened: a writer may have renamed it into place meanwhile.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(opened, named)) {
      ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(folder);
}

// The new content while it is written: a file without a name where the file system allows it,
// else a hidden one beside the target. Locked for as long as it lives, so that no other write
// takes it for a leftover; discarded unless committed.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() {
    if (!name_.empty()) ::unlink(name_.c_str());
    if (fd_ >= 0) ::close(fd_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Created readable as the target would be: with mode 0666, so that the kernel applies the
  // process umask, never read by changing the umask, which is the whole process's and would
  // race with files other threads create.
  Status Create(const std::string& target, const std::string& shown) {
    if (CreateUnnamed(target)) return Success();
    const std::string stem = FolderOf(target) + "/" + TemporaryStem(target);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      std::string name = RandomName(stem, entropy_);
      const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        return Cannot(shown, errno);
      }
      // Where locks are not supported no write can lock it either, and none removes it.
      const bool heldByAnother = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
      struct stat opened {
      }, named{};
      if (!heldByAnother && ::fstat(fd, &opened) == 0 && ::stat(name.c_str(), &named) == 0 &&
          SameFile(opened, named)) {
        fd_ = fd;
        name_ = name;
        writerPath_ = std::move(name);
        return Success();
      }
      ::close(fd);  // taken for a leftover by another write before it was locked
    }
    return Cannot(shown, EEXIST);
  }

  int Fd() const { return fd_; }
  const std::string& WriterPath() const { return writerPath_; }

  // Gives it the mode (and, where the user may, the owner) of the file it replaces, syncs it
  // and renames it over the target.
  Status Commit(const std::string& target, const struct stat* replaced, const std::string& shown) {
    if (replaced) {
      // Best effort: only root, or the owner for a group of theirs, may set them.
      [[maybe_unused]] const int owned = ::fchown(fd_, replaced->st_uid, replaced->st_gid);
      if (::fchmod(fd_, replaced->st_mode & 0777) != 0) return Cannot(shown, errno);
    }
    if (::fsync(fd_) != 0) return Cannot(shown, errno);
    if (name_.empty()) {
      // No file can be linked in over another, so it takes a hidden name for the moment
      // before the rename.
      const std::string stem = FolderOf(target) + "/" + TemporaryStem(target);
      for (int attempt = 0; name_.empty(); ++attempt) {
        std::string name = RandomName(stem, entropy_);
        if (::linkat(AT_FDCWD, writerPath_.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) ==
            0) {
          name_ = std::move(name);
        } else if (errno != EEXIST || attempt + 1 == kNameAttempts) {
          return Cannot(shown, errno);
        }
      }
    }
    if (::rename(name_.c_str(), target.c_str()) != 0) return Cannot(shown, errno);
    name_.clear();                 // the target's name now
    SyncFolder(FolderOf(target));  // the rename itself; best effort
    return Success();
  }

 private:
  // A file of the target's folder that has no name until it is linked in: nothing to leave
  // behind however the process ends. Writers reach it through /proc, so it is used only where
  // that shows it.
  bool CreateUnnamed(const std::string& target) {
    const int fd = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::string proc = "/proc/self/fd/" + std::to_string(fd);
    struct stat direct {
    }, viaProc{};
    if (::fstat(fd, &direct) != 0 || ::stat(proc.c_str(), &viaProc) != 0 ||
        !SameFile(direct, viaProc) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return false;
    }
    fd_ = fd;
    writerPath_ = std::move(proc);
    return true;
  }

  int fd_ = -1;
  std::string name_;  // its name in the folder; empty while it has none
  std::string writerPath_;
  std::random_device entropy_;
};

Status Replace(const std::string& path,
               const std::function<Status(const TemporaryFile& temporary)>& write) {
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return Cannot(path, EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) return Cannot(path, "это не обычный файл");
  const Expected<std::string> target = FinalTarget(path);
  if (!target) return Fail(target.Error());
  if (exists && IsReadOnly(*target, existing) &&
      !(innermostReplacement && innermostReplacement->Allows(path))) {
    return Cannot(path, "файл только для чтения");
  }
  RemoveLeftovers(*target);
  TemporaryFile temporary;
  if (Status created = temporary.Create(*target, path); !created) return created;
  if (Status written = write(temporary); !written) return written;
  return temporary.Commit(*target, exists ? &existing : nullptr, path);
}

}  // namespace

Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
  return Replace(path, [&](const TemporaryFile& temporary) -> Status {
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t step = ::write(temporary.Fd(), bytes.data() + written, bytes.size() - written);
      if (step < 0 && errno == EINTR) continue;
      if (step <= 0) return Cannot(path, step < 0 ? errno : EIO);
      written += static_cast<std::size_t>(step);
    }
    // Checked after writing: the file must hold every byte before it replaces the old one.
    struct stat written_file {};
    if (::fstat(temporary.Fd(), &written_file) != 0) return Cannot(path, errno);
    if (static_cast<std::size_t>(written_file.st_size) != bytes.size()) return Cannot(path, EIO);
    return Success();
  });
}

Status ReplaceFileAtomically(const std::string& path,
                             const std::function<Status(const std::string& temporaryPath)>& write) {
  return Replace(path,
                 [&](const TemporaryFile& temporary) { return write(temporary.WriterPath()); });
}

ReadOnlyReplacement::ReadOnlyReplacement(std::function<bool(const std::string& path)> replace)
    : replace_(std::move(replace)), outer_(innermostReplacement) {
  innermostReplacement = this;
}

ReadOnlyReplacement::~ReadOnlyReplacement() { innermostReplacement = outer_; }
