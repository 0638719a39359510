// Time and peak memory of decoding hostile sheet files: each file is decoded
// in a fresh child process, several times over, and the program prints the
// median time of one decode and the child's peak resident memory.
//
// Expected: the 45-byte file with a lying sPLT length fails in well under
// 100 ms with a peak below 64 MB; compressed text chunks add nothing.

#include "datapack/span_read_seek.hpp"
#include "renderer/png_decoder.hpp"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int RUNS = 9;

void append_be32(Bytes& out, std::uint32_t value) {
  out.insert(out.end(), {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                         static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

void append_chunk(Bytes& out, const char* type, const Bytes& data) {
  const std::size_t start = out.size();
  append_be32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  append_be32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start + 4, static_cast<uInt>(out.size() - start - 4))));
}

const Bytes LYING_SPLT = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                          0x52, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x06, 0x08, 0x06, 0x00, 0x00, 0x00, 0xe0,
                          0xcc, 0xef, 0x48, 0x7f, 0xff, 0xff, 0xff, 0x73, 0x50, 0x4c, 0x54, 0x6b, 0x00, 0x00, 0x00};

// A 1 x 1 image after 40 zTXt chunks that each inflate to 7 MB.
Bytes text_chunk_bomb() {
  Bytes file(LYING_SPLT.begin(), LYING_SPLT.begin() + 8);
  append_chunk(file, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
  const Bytes text(7'000'000, 'a');
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  Bytes compressed = {'k', 0, 0};
  compressed.resize(3 + size);
  compress2(compressed.data() + 3, &size, text.data(), static_cast<uLong>(text.size()), 9);
  compressed.resize(3 + size);
  for (int i = 0; i < 40; ++i) {
    append_chunk(file, "zTXt", compressed);
  }
  const Bytes row = {0, 1, 2, 3, 4};
  uLongf row_size = compressBound(static_cast<uLong>(row.size()));
  Bytes deflated(row_size);
  compress2(deflated.data(), &row_size, row.data(), static_cast<uLong>(row.size()), 9);
  deflated.resize(row_size);
  append_chunk(file, "IDAT", deflated);
  append_chunk(file, "IEND", {});
  return file;
}

// A header of the largest accepted size and no image data.
Bytes largest_header_only() {
  Bytes file(LYING_SPLT.begin(), LYING_SPLT.begin() + 8);
  append_chunk(file, "IHDR", {0, 0, 0x20, 0, 0, 0, 0x20, 0, 8, 6, 0, 0, 0});
  append_chunk(file, "IDAT", {});
  append_chunk(file, "IEND", {});
  return file;
}

// Decodes the file RUNS times; returns the median milliseconds of one decode
// and what the last one said.
std::pair<double, std::string> decode_runs(const Bytes& file) {
  std::vector<double> times;
  std::string outcome;
  for (int run = 0; run < RUNS; ++run) {
    const auto start = std::chrono::steady_clock::now();
    pawforge::SpanReadSeek stream(file);
    pawforge::PngDecoder decoder(stream);
    auto header = decoder.read_header();
    if (!header) {
      outcome = "fails: " + header.error().message;
    } else if (auto pixels = decoder.decode(); !pixels) {
      outcome = "fails: " + pixels.error().message;
    } else {
      outcome = "loads " + std::to_string(header->width) + " x " + std::to_string(header->height);
    }
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], outcome};
}

void measure(const char* name, const Bytes& file) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) {
    std::perror("pipe");
    return;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    const auto [median_ms, outcome] = decode_runs(file);
    const std::string line = std::to_string(median_ms) + " " + outcome;
    const ssize_t written = write(pipe_ends[1], line.data(), line.size());
    _exit(written == static_cast<ssize_t>(line.size()) ? 0 : 1);
  }
  close(pipe_ends[1]);
  std::string line;
  char buffer[512];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    line.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_ends[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const auto space = line.find(' ');
  std::printf("%-28s %7zu bytes  median %9s ms  peak RSS %6.1f MB  %s\n", name, file.size(),
              line.substr(0, space).c_str(), static_cast<double>(usage.ru_maxrss) / 1024.0,
              space == std::string::npos ? "(no result)" : line.substr(space + 1).c_str());
}

}  // namespace

int main() {
  measure("lying sPLT length (45 B)", LYING_SPLT);
  measure("compressed text chunks", text_chunk_bomb());
  measure("8192 x 8192, no image data", largest_header_only());
  return 0;
}
