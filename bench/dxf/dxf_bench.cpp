// Read and write throughput of the drawing engine. The test drawing is what a big nesting
// run produces: the sample job's part drawings merged at offsets (200 by default), written
// as one R12 file. Prints the median of several runs of each step. With --files, the read
// throughput of the drawings named (or of every .dxf under a folder named) instead.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/median.h"
#include "drawing/drawing.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using tv::bench::Median;

template <class F>
double MedianSeconds(int runs, F&& step) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    step();
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return Median(times);
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Processor seconds of this thread: a read is timed by the work it does, not by how long the
// machine's other processes keep it waiting.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor seconds of one read of the file from disk into a fresh drawing: the reads are
// repeated until they have taken at least a fiftieth of a second, so a small file is timed too.
double ReadSeconds(const std::string& path) {
  int reads = 0;
  std::string error;
  const double start = ThreadSeconds();
  double elapsed = 0;
  do {
    tv::drawing::Drawing d;
    if (!d.ReadDrawing(path, 0, 0, 0, &error)) return -1;
    ++reads;
    elapsed = ThreadSeconds() - start;
  } while (elapsed < 0.02);
  return elapsed / reads;
}

// Read throughput of real drawings, file read included, each the median of runs, slowest
// first, in processor time. Files that do not read are listed with the reason.
int ReadFiles(const std::vector<std::string>& paths, int runs) {
  struct Row {
    std::string path;
    double mb = 0;
    double seconds = 0;
  };
  std::vector<Row> rows;
  for (const std::string& path : paths) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) continue;
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) times.push_back(ReadSeconds(path));
    if (times.front() < 0) {
      tv::drawing::Drawing d;
      std::string error;
      d.ReadDrawing(path, 0, 0, 0, &error);
      std::printf("%s: not read: %s\n", path.c_str(), error.c_str());
      continue;
    }
    rows.push_back({path, static_cast<double>(size) / 1e6, Median(times)});
  }
  std::sort(rows.begin(), rows.end(),
            [](const Row& a, const Row& b) { return a.mb / a.seconds < b.mb / b.seconds; });
  std::printf("%10s %10s %10s  %s  (medians of %d runs, slowest first)\n", "MB/s", "size KB", "ms", "file",
              runs);
  for (const Row& row : rows) {
    std::printf("%10.1f %10.1f %10.3f  %s\n", row.mb / row.seconds, row.mb * 1e3, row.seconds * 1e3,
                row.path.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--files") {
    int runs = 5;
    std::vector<std::string> paths;
    for (int i = 2; i < argc; ++i) {
      if (std::string(argv[i]) == "--runs" && i + 1 < argc) {
        runs = std::max(1, std::atoi(argv[++i]));
      } else if (fs::is_directory(argv[i])) {
        for (const auto& e : fs::recursive_directory_iterator(argv[i])) {
          std::string ext = e.path().extension().string();
          for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
          if (e.is_regular_file() && ext == ".dxf") paths.push_back(e.path().string());
        }
      } else {
        paths.push_back(argv[i]);
      }
    }
    return ReadFiles(paths, runs);
  }
  const int parts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  std::vector<std::string> drawings;
  for (const auto& e : fs::directory_iterator(fs::path(TAVOLIN_SOURCE_DIR) / "samples/Parts"))
    if (e.path().extension() == ".dxf") drawings.push_back(ReadAll(e.path()));
  if (drawings.empty()) {
    std::fprintf(stderr, "no sample part drawings found\n");
    return 1;
  }
  std::sort(drawings.begin(), drawings.end());

  // The merge step as the nesting run does it: part after part at its place.
  tv::drawing::Drawing sheet;
  std::string error;
  const double mergeSeconds = MedianSeconds(runs, [&] {
    for (int i = 0; i < parts; ++i) {
      const std::string& part = drawings[static_cast<std::size_t>(i) % drawings.size()];
      const double dx = (i % 20) * 2500.0, dy = (i / 20) * 2500.0;
      if (!sheet.ReadDrawingFromBytes(part, "part.dxf", i == 0 ? 0 : 1, dx, dy, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
      }
      if (i % 3 == 0) sheet.TransformEntities(sheet.EntityCount(), dx, dy, 600, 0, 90, 1, 1);
    }
  });
  std::size_t inputBytes = 0;
  for (int i = 0; i < parts; ++i)
    inputBytes += drawings[static_cast<std::size_t>(i) % drawings.size()].size();

  std::string written;
  const double writeSeconds = MedianSeconds(runs, [&] { written = sheet.WriteDrawingToString(); });
  const double readSeconds = MedianSeconds(runs, [&] {
    tv::drawing::Drawing d;
    if (!d.ReadDrawingFromBytes(written, "sheet.dxf", 0, 0, 0, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
  });
  tv::drawing::Drawing loaded;
  loaded.ReadDrawingFromBytes(written, "sheet.dxf", 0, 0, 0, &error);
  const double querySeconds = MedianSeconds(runs, [&] {
    auto a = loaded.GetEntities1();
    auto b = loaded.GetEntities2();
    float l, t, r, btm;
    loaded.GetExtents(l, t, r, btm);
  });

  const double mb = static_cast<double>(written.size()) / 1e6;
  std::printf("drawing: %d merged parts, %d entities, %.2f MB as R12; medians of %d runs\n", parts,
              loaded.EntityCount(), mb, runs);
  std::printf("read   %8.1f MB/s  (%.1f ms)\n", mb / readSeconds, readSeconds * 1e3);
  std::printf("write  %8.1f MB/s  (%.1f ms)\n", mb / writeSeconds, writeSeconds * 1e3);
  std::printf("merge  %8.1f MB/s  (%.1f ms for %d part reads with offset, a third of them turned)\n",
              static_cast<double>(inputBytes) / 1e6 / mergeSeconds, mergeSeconds * 1e3, parts);
  std::printf("query  %8.1f ms    (GetEntities1, GetEntities2, GetExtents)\n", querySeconds * 1e3);
  return 0;
}
