/*
 * Wraps a file descriptor as a ReadSeek: open checks the path and opens the file read-only, the
 * object owns the descriptor until it is destroyed, read retries interrupted calls, and seek maps
 * SeekOrigin onto lseek.
 */
#include "datapack/file_read_seek.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace pawforge {

std::expected<std::unique_ptr<FileReadSeek>, IoError> FileReadSeek::open(const std::string& path) {
  // The system would read only up to the first NUL and open another file.
  if (path.find('\0') != std::string::npos) {
    return std::unexpected(IoError::custom(IoErrorKind::InvalidInput, "file path contains a NUL byte"));
  }
  // O_CLOEXEC keeps the descriptor from passing to programs this process starts through exec.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    return std::unexpected(IoError::from_os(errno));
  }
  // Uses new rather than make_unique, since the constructor is private.
  return std::unique_ptr<FileReadSeek>(new FileReadSeek(descriptor));
}

FileReadSeek::~FileReadSeek() { ::close(descriptor_); }

std::expected<std::size_t, IoError> FileReadSeek::read(std::span<std::byte> buffer) {
  for (;;) {
    // May return fewer bytes than asked; 0 means end of file.
    const ssize_t count = ::read(descriptor_, buffer.data(), buffer.size());
    if (count >= 0) {
      return static_cast<std::size_t>(count);
    }
    if (errno != EINTR) {
      return std::unexpected(IoError::from_os(errno));
    }
  }
}

std::expected<std::uint64_t, IoError> FileReadSeek::seek(std::int64_t offset, SeekOrigin origin) {
  int whence = SEEK_SET;
  switch (origin) {
    case SeekOrigin::Start: whence = SEEK_SET; break;
    case SeekOrigin::Current: whence = SEEK_CUR; break;
    case SeekOrigin::End: whence = SEEK_END; break;
  }
  // The result is the new offset counted from the file's start.
  const off_t position = ::lseek(descriptor_, static_cast<off_t>(offset), whence);
  if (position < 0) {
    return std::unexpected(IoError::from_os(errno));
  }
  return static_cast<std::uint64_t>(position);
}

}  // namespace pawforge
