// One archive build as the tests look at it: its result, every progress report, and why it failed.
#pragma once

#include <string>
#include <vector>

#include "core/archive/archive_builder.h"

struct BuildRun {
  int result = 99;
  std::vector<int> reports;
  Failure failure;
};

inline BuildRun build(const std::string& source, const std::string& target, ArchiveSettings settings,
                      const ArchiveControl& control = {}) {
  BuildRun run;
  settings.onProgress = [&](int percent) { run.reports.push_back(percent); };
  settings.control = control;
  run.result = ArchiveBuilder::build(source, target, settings, &run.failure);
  return run;
}

inline BuildRun build(const std::string& source, const std::string& target, const ArchiveControl& control = {}) {
  return build(source, target, ArchiveSettings{}, control);
}
