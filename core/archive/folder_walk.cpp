// The folder walk behind folder archives, over the platform's folder listing.
#include "core/archive/folder_walk.h"

#include <vector>

#include "core/os/archive_fs.h"
#include "core/text/gbk_text.h"

namespace {

// Top-level entries get just their name as the relative path, so no relative path starts with a
// backslash; deeper ones are joined with one, e.g. "a" and "b.txt" give "a\b.txt".
WalkEntry entryOf(const std::string& folder, const std::string& relativeFolder, const archive_fs::ListedEntry& e) {
  WalkEntry out;
  out.path = gbk::withTrailingBackslash(folder) + e.name;
  out.relative = relativeFolder.empty() ? e.name : relativeFolder + "\\" + e.name;
  out.folder = e.folder;
  out.nameOk = e.nameOk;
  return out;
}

std::size_t countBelow(const std::string& folder, const std::string& relative, std::size_t nameLimit) {
  std::vector<archive_fs::ListedEntry> listing;
  (void)archive_fs::listFolder(folder, listing);  // an unlistable folder counts as empty
  // Every listed entry counts, files and folders alike, before any descent.
  std::size_t count = listing.size();
  for (const archive_fs::ListedEntry& e : listing) {
    // A folder whose name cannot be held is counted but not descended into.
    if (!e.folder || !e.nameOk) continue;
    WalkEntry sub = entryOf(folder, relative, e);
    // Also the guard against links that lead back up the tree: every level makes the name longer.
    if (sub.relative.size() <= nameLimit) count += countBelow(sub.path, sub.relative, nameLimit);
  }
  return count;
}

WalkEnd walkBelow(const std::string& folder, const std::string& relative,
                  const std::function<bool(const WalkEntry&)>& visit, Failure& listingFailure) {
  std::vector<archive_fs::ListedEntry> listing;
  // The first unlistable folder at any depth ends the whole walk: its failure is stored here and
  // kListingFailed passes up through every level via the check after the recursive call.
  if (Status listed = archive_fs::listFolder(folder, listing); !listed) {
    listingFailure = listed.failure();
    return WalkEnd::kListingFailed;
  }
  // Files go in a first pass over the listing so that they come before every subfolder's contents.
  for (const archive_fs::ListedEntry& e : listing) {
    if (!e.folder && !visit(entryOf(folder, relative, e))) return WalkEnd::kStopped;
  }
  for (const archive_fs::ListedEntry& e : listing) {
    if (!e.folder) continue;
    WalkEntry sub = entryOf(folder, relative, e);
    // The subfolder is visited before it is listed, so a visitor that refuses it keeps its
    // contents from being read at all.
    if (!visit(sub)) return WalkEnd::kStopped;
    WalkEnd end = walkBelow(sub.path, sub.relative, visit, listingFailure);
    if (end != WalkEnd::kDone) return end;
  }
  return WalkEnd::kDone;
}

}  // namespace

std::size_t countEntries(const std::string& folder, std::size_t nameLimit) {
  return countBelow(folder, std::string(), nameLimit);
}

WalkEnd walkFolder(const std::string& folder, const std::function<bool(const WalkEntry&)>& visit,
                   Failure& listingFailure) {
  return walkBelow(folder, std::string(), visit, listingFailure);
}
