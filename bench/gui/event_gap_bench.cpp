// How long the main window goes without handling an event while a run is in Optimize: the
// window's event loop is probed by a 10 ms timer during a whole "Process" on a generated job
// (500 parts, or as many as --job says) or the sample job, once with Optimize on the window's
// thread and once on the worker thread, alternating (--worker: the worker thread only). Prints
// the medians of the longest gap, of when it ended (seconds before the run's end), of the
// longest gap of the run's last two seconds (the run's end, where the composite is built) and of
// the run's time.
// Run by hand: event_gap_bench [--runs N] [--job sample|generated|PARTS] [--worker]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/median.h"
#include "core/program.h"
#include "gui/qt_ui.h"
#include "gui/windows/mdi_main.h"
#include "nesting/run_driver.h"
#include "testing/generated_job.h"
#include "testing/qt_offscreen.h"
#include "testing/temp_folder.h"
#include "worklist/input_window.h"
#include "worklist/row_builder.h"

namespace fs = std::filesystem;

namespace {

// The Qt Ui as it was before the worker thread: Optimize on the window's own thread.
class SameThreadUi : public tv::gui::QtUi {
 public:
  void RunWhileHandlingEvents(const std::function<void()>& work) override { work(); }
};

struct Sample {
  double longestGapMs = 0;
  double gapEndBeforeRunEnd = 0;  // seconds
  double endGapMs = 0;            // the longest gap of the run's last two seconds
  double runSeconds = 0;
};

// parts: 0 for the sample job.
Sample RunOnce(bool worker, int parts) {
  const bool generated = parts > 0;
  tv::test_support::TempFolder folder;
  fs::copy(fs::path(TAVOLIN_SOURCE_DIR) / "samples", folder.Path(), fs::copy_options::recursive);
  tv::test_support::WriteText(folder.Path() + "Nests/OLD001.DXF", "0\nEOF\n");
  fs::copy(fs::path(TAVOLIN_BUILD_REGISTRY), folder.Path() + "registry", fs::copy_options::recursive);
  if (generated) tv::test_support::GenerateCabinetJob(folder.Path() + "Generated", parts);

  SameThreadUi sameThread;
  tv::gui::QtUi workerThread;
  tv::gui::QtUi& ui = worker ? workerThread : sameThread;
  tv::core::Program program(ui);
  program.RegistryFolder = folder.Path() + "registry";
  tv::gui::MdiMain window(program);
  ui.SetMainWindow(&window);
  if (!window.Start(folder.Path() + "tavolin")) return {};
  // The sample stock holds enough sheets for 500 parts; a larger job gets enough of every full
  // sheet (as the nesting-run benchmark gives it).
  if (parts > 500) {
    for (long r = 1; r <= program.SSList.MaxRows(); ++r) {
      if (program.SSList.CellText(r, 3) == "0" && !program.SSList.CellText(r, 2).empty())
        program.SSList.SetCellText(r, 5, "500");
    }
  }
  tv::worklist::SPath_Change(program, folder.Path() + (generated ? "Generated/" : "Parts/"));
  program.Input.SourceList.Selected.assign(program.Input.SourceList.Items.size(), true);
  tv::worklist::AddFile_Click(program);

  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longest = 0;
  qint64 longestEnd = 0;
  std::vector<std::pair<qint64, qint64>> gaps;  // (end, length) of every gap above 20 ms
  auto note = [&](qint64 now) {
    if (now - last > 20) gaps.push_back({now, now - last});
    if (now - last > longest) {
      longest = now - last;
      longestEnd = now;
    }
    last = now;
  };
  QTimer probe;
  probe.setInterval(10);
  QObject::connect(&probe, &QTimer::timeout, [&] { note(clock.elapsed()); });
  clock.start();
  probe.start();
  tv::nesting::Proc_Click(program);
  probe.stop();
  const qint64 end = clock.elapsed();
  note(end);
  Sample sample;
  sample.longestGapMs = static_cast<double>(longest);
  sample.gapEndBeforeRunEnd = static_cast<double>(end - longestEnd) / 1000.0;
  sample.runSeconds = static_cast<double>(end) / 1000.0;
  for (const auto& [gapEnd, length] : gaps) {
    if (gapEnd >= end - 2000) sample.endGapMs = std::max(sample.endGapMs, static_cast<double>(length));
  }
  window.close();
  return sample;
}

using tv::bench::Median;

}  // namespace

int main(int argc, char** argv) {
  tv::test_support::UseOffscreenQtWhenUnset();
  QApplication application(argc, argv);
  int runs = 3;
  int parts = 500;
  bool workerOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--worker") == 0) {
      workerOnly = true;
    } else if (i + 1 < argc && std::strcmp(argv[i], "--runs") == 0) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (i + 1 < argc && std::strcmp(argv[i], "--job") == 0) {
      const char* job = argv[++i];
      parts = std::strcmp(job, "sample") == 0 ? 0 : std::strcmp(job, "generated") == 0 ? 500 : std::atoi(job);
    }
  }
  std::vector<double> gaps[2], ends[2], endGaps[2], times[2];
  for (int run = 0; run < runs; ++run) {
    for (const bool worker : {false, true}) {
      if (workerOnly && !worker) continue;
      const Sample sample = RunOnce(worker, parts);
      gaps[worker].push_back(sample.longestGapMs);
      ends[worker].push_back(sample.gapEndBeforeRunEnd);
      endGaps[worker].push_back(sample.endGapMs);
      times[worker].push_back(sample.runSeconds);
    }
  }
  if (parts > 0)
    std::printf("job: %d generated parts, %d runs each (medians)\n", parts, runs);
  else
    std::printf("job: sample, %d runs each (medians)\n", runs);
  std::printf("%-28s %18s %22s %12s\n", "Optimize on", "longest gap (ms)", "its end: s before end",
              "run (s)");
  for (const bool worker : {false, true}) {
    if (gaps[worker].empty()) continue;
    std::printf("%-28s %18.0f %22.2f %22.0f %12.2f\n", worker ? "a worker thread" : "the window's thread",
                Median(gaps[worker]), Median(ends[worker]), Median(endGaps[worker]), Median(times[worker]));
  }
  return 0;
}
