// Processes the pack job and its page start: the join, the output's folder, the output itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/failure.h"

namespace process {

// Joins the parts into output, a regular file the caller has made (a fresh temporary name beside
// the real output, which the caller replaces only once the join is checked). On Windows this runs
// commandLine (the cmd.exe copy line naming output) hidden and waits for it; elsewhere the same
// parts are concatenated in-process. proceed is asked now and then while the join runs; false
// abandons it. Success means the join ran and reported success; the caller still checks the size.
Status runJoin(const std::string& commandLine, const std::vector<std::string>& parts, const std::string& output,
               const std::function<bool()>& proceed);

// The cmd.exe copy line that joins the parts into outputPath; an empty module path means no module.
std::string joinCommandLine(const std::string& stubPath, const std::string& separatorPath,
                            const std::string& modulePath, const std::string& settingsPath,
                            const std::string& archivePath, const std::string& outputPath);

// explorer.exe's line that selects path in its folder; the path is quoted so a blank cannot split it.
std::string showInFolderCommandLine(const std::string& path);

// Shows the output selected in its folder, in a normal window, without waiting for it.
bool showInFolder(const std::string& path);

// Starts the program at path, named explicitly, without waiting for it.
bool startProgram(const std::string& path);

}  // namespace process
