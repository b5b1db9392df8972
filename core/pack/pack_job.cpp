// runPackJob: one run from settings block to finished output.
#include "core/pack/pack_job.h"

#include "core/archive/archive_builder.h"
#include "core/cipher/data_cipher.h"
#include "core/os/os.h"
#include "core/os/temp_file.h"
#include "core/os/process.h"
#include "core/pack/presentation_path.h"
#include "core/pack/sealed_input.h"
#include "core/pack/settings_step.h"

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace {

// How far a run is at each point, as a fraction of the whole. The archive step takes most of the
// run; the steps around it are quick.
constexpr double kBegun = 0.003;
constexpr double kSettingsWritten = 0.007;
constexpr double kSettingsDone = 0.012;
constexpr double kArchiveFirst = 0.014;  // the archive step's 0 per cent
constexpr double kArchiveLast = 0.987;   // and its 100 per cent
constexpr double kArchived = 0.977;
constexpr double kJoined = 0.980;
constexpr double kSettingsRemoved = 0.984;
constexpr double kDone = 1.0;

double archiveProgress(int percent) { return kArchiveFirst + (kArchiveLast - kArchiveFirst) * percent / 100.0; }

// One run's steps. Every report passes the control point first, so a paused run shows no
// progress and a stopped one shows nothing more.
class Run {
 public:
  Run(const PackJobInputs& inputs, PackJobEvents& events, PackControl& control, Failure* failure)
      : in_(inputs), events_(events), control_(control), failure_(failure) {}
  // A run left any other way than through its own ends (memory running out) still removes its files.
  ~Run() { removeTemporaryFiles(); }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  PackJobResult execute();

 private:
  // How a step ended the run; empty while the run goes on.
  using Ended = std::optional<PackJobResult>;

  Ended writeSettings();
  Ended prepareSealedInputs();
  Ended buildArchive();
  Ended joinParts();
  PackJobResult finish();

  bool step() { return control_.checkpoint(); }
  bool effect(const std::function<void()>& fn) { return control_.whileRunning(fn); }
  bool progress(double fraction) {
    return effect([&] { events_.progress(fraction); });
  }
  std::string programFile(std::string_view name) const { return in_.programFolder + "\\" + std::string(name); }
  // Deciphers the module (when there is one) and the stub into their temporary files on a thread of
  // its own, beside the archive step.
  void startUnsealing();
  // Waits for the deciphering; abandon ends it at its next piece first.
  Status finishUnsealing(bool abandon);
  // Makes prefix + N in the temporary folder and counts it among the run's files.
  Outcome<std::string> makeTemp(std::string_view prefix, const ByteSet& data) {
    return keep(os::createFreeTempFile(in_.tempFolder, prefix, data));
  }
  Outcome<std::string> keep(Outcome<std::string> made) {
    if (made) made_.push_back(*made);
    return made;
  }
  Status joinAndReplace(const std::vector<std::string>& parts, const std::string& line, const std::string& joinPath,
                        const std::string& outputPath);
  PackJobResult fail(std::string_view message, const Failure& why);
  PackJobResult stopped();
  void removeTemporaryFiles() {
    // The deciphering writes into files of the run; it ends before they go.
    static_cast<void>(finishUnsealing(true));
    for (const std::string& path : made_) os::deleteFile(path);
    made_.clear();
  }

  const PackJobInputs& in_;
  PackJobEvents& events_;
  PackControl& control_;
  Failure* failure_;
  std::vector<std::string> made_;  // temporary files of this run, removed unless it finishes
  // Read once from the options, so that the block, the module part and the join agree.
  bool useModule_ = false;
  std::string settingsPath_, modulePath_, stubPath_, archivePath_, separatorPath_;
  SealedInput module_;
  SealedInput stub_;
  std::thread unsealing_;
  std::atomic<bool> abandonUnsealing_{false};
  Status unsealed_;               // the deciphering's outcome, read once it has ended
  bool moduleUnreadable_ = false;  // its failure lies in the module's own file
};

void Run::startUnsealing() {
  abandonUnsealing_ = false;
  unsealing_ = std::thread([this] {
    auto keepGoing = [this] { return !abandonUnsealing_ && !control_.stopped(); };
    bool sourceFailed = false;
    if (useModule_) unsealed_ = module_.decipherInto(modulePath_, keepGoing, sourceFailed);
    moduleUnreadable_ = !unsealed_ && sourceFailed;
    if (unsealed_) unsealed_ = stub_.decipherInto(stubPath_, keepGoing, sourceFailed);
    // Abandoned: the run fails or stops for a reason of its own, which it reports.
    if (abandonUnsealing_) {
      unsealed_ = Status();
      moduleUnreadable_ = false;
    }
  });
}

Status Run::finishUnsealing(bool abandon) {
  if (abandon) abandonUnsealing_ = true;
  if (unsealing_.joinable()) unsealing_.join();
  return unsealed_;
}

PackJobResult Run::stopped() {
  removeTemporaryFiles();
  return PackJobResult::kStopped;
}

PackJobResult Run::fail(std::string_view message, const Failure& why) {
  removeTemporaryFiles();
  if (control_.stopped()) return PackJobResult::kStopped;  // stopped meanwhile: no failure message
  if (failure_) *failure_ = why;
  events_.failed(message, why);
  // A stop made while the failure was being shown has reported itself already.
  if (control_.stopFirst()) events_.stopped();
  return PackJobResult::kFailed;
}

Status Run::joinAndReplace(const std::vector<std::string>& parts, const std::string& line, const std::string& joinPath,
                           const std::string& outputPath) {
  std::uint64_t expected = 0;
  for (const std::string& p : parts) {
    Outcome<std::uint64_t> size = os::fileSize(p);
    if (!size) return size.failure();
    expected += *size;
  }
  // A stop or a pause reaches the join between its pieces.
  if (Status joined = process::runJoin(line, parts, joinPath, [&] { return control_.checkpoint(); }); !joined) {
    return joined;
  }
  Outcome<std::uint64_t> joinedSize = os::fileSize(joinPath);
  if (!joinedSize) return joinedSize.failure();
  if (*joinedSize != expected) {
    return Failure{"the joined output has " + std::to_string(*joinedSize) + " bytes instead of " +
                       std::to_string(expected),
                   joinPath, 0};
  }
  if (!step()) return Failure{"the join was stopped", joinPath, 0};
  if (Status replaced = os::replaceFile(joinPath, outputPath); !replaced) return replaced;
  // The name is the output's now; a later clean-up must not remove whatever takes it next.
  std::erase(made_, joinPath);
  return {};
}

Run::Ended Run::writeSettings() {
  const SettingsFields fields = settingsFieldsOf(*in_.options, *in_.appearance, in_.playerPassword);
  useModule_ = fields.useModule != 0;
  Outcome<std::string> settingsPath = writeSettingsFile(encodeSettingsBlock(fields), in_.tempFolder);
  if (!settingsPath) return fail(pack_text::kFailed, settingsPath.failure());
  settingsPath_ = *settingsPath;
  made_.push_back(settingsPath_);
  if (!progress(kSettingsWritten) || !progress(kSettingsDone)) return stopped();
  return std::nullopt;
}

// The sealed inputs are checked now, so that a missing or damaged one fails before the archive
// step, and deciphered beside it.
Run::Ended Run::prepareSealedInputs() {
  if (useModule_) {
    Status opened = module_.open(programFile(moduleFileName(in_.options->moduleKind())));
    if (!step()) return stopped();
    if (!opened) return fail(pack_text::kModuleError, opened.failure());
    Outcome<std::string> made = makeTemp("bf", {});
    if (!made) return fail(pack_text::kFailed, made.failure());
    modulePath_ = *made;
  }
  if (!step()) return stopped();
  Status opened = stub_.open(programFile("qm.sj"));
  if (!opened) return fail(pack_text::kFailed, opened.failure());
  if (!step()) return stopped();
  Outcome<std::string> made = makeTemp("qm", {});
  if (!made) return fail(pack_text::kFailed, made.failure());
  stubPath_ = *made;
  if (!step()) return stopped();
  startUnsealing();
  return std::nullopt;
}

Run::Ended Run::buildArchive() {
  // The archive's name is taken by an empty file first, so no other run can share it.
  Outcome<std::string> archivePath = makeTemp("db", {});
  if (!archivePath) return fail(pack_text::kFailed, archivePath.failure());
  archivePath_ = *archivePath;
  const PackOptions& options = *in_.options;
  std::string source = options.packWholeFolder() ? options.sourceFolder() : options.sourcePath();
  ArchiveSettings archiveSettings;
  archiveSettings.onProgress = [&](int percent) { progress(archiveProgress(percent)); };
  archiveSettings.control = [&] { return control_.checkpoint(); };
  archiveSettings.threads = in_.archiveThreads;
  Status built = ArchiveBuilder::write(source, archivePath_, archiveSettings);
  Status unsealed = finishUnsealing(!built);
  if (!step()) return stopped();
  // The inputs come before the archive in the run's steps, and so do their failures.
  if (!unsealed) return fail(moduleUnreadable_ ? pack_text::kModuleError : pack_text::kFailed, unsealed.failure());
  if (!built) return fail(pack_text::kFailed, built.failure());
  if (!progress(kArchived)) return stopped();
  return std::nullopt;
}

Run::Ended Run::joinParts() {
  Outcome<std::string> separatorPath = makeTemp("fgf", bytesOf(kBlockSeparator));
  if (!separatorPath) return fail(pack_text::kFailed, separatorPath.failure());
  separatorPath_ = *separatorPath;
  std::string outputPath = in_.options->outputPath();
  std::vector<std::string> parts = {stubPath_, separatorPath_};
  if (useModule_) parts.push_back(modulePath_);
  for (const std::string& p : {separatorPath_, settingsPath_, separatorPath_, archivePath_}) parts.push_back(p);
  if (!step()) return stopped();
  // The join writes a fresh name beside the output, which it replaces only once checked, so a
  // failed or stopped join leaves an earlier output (or the source, when it is the output) untouched.
  Outcome<std::string> joinPath = keep(os::createFreeFileBeside(outputPath, {}));
  if (!joinPath) return fail(pack_text::kFailed, joinPath.failure());
  std::string line = process::joinCommandLine(stubPath_, separatorPath_, modulePath_, settingsPath_, archivePath_,
                                              *joinPath);
  Status joined = joinAndReplace(parts, line, *joinPath, outputPath);
  if (!joined) return fail(pack_text::kFailed, joined.failure());
  if (!step()) return stopped();
  return std::nullopt;
}

PackJobResult Run::finish() {
  if (!progress(kJoined)) return stopped();
  os::deleteFile(settingsPath_);
  if (!progress(kSettingsRemoved)) return stopped();
  os::deleteFile(archivePath_);
  os::deleteFile(separatorPath_);
  if (!modulePath_.empty()) os::deleteFile(modulePath_);
  os::deleteFile(stubPath_);
  made_.clear();
  // The output is complete from here on; a stop now only keeps the page from saying so.
  bool shown = effect([&] {
    events_.progress(kDone);
    events_.caption(pack_text::kFinished);
    events_.finished();
  });
  return shown ? PackJobResult::kFinished : PackJobResult::kStopped;
}

PackJobResult Run::execute() {
  if (in_.beforeSteps) in_.beforeSteps();
  if (!effect([&] {
        events_.started();
        events_.progress(kBegun);
      })) {
    return stopped();
  }
  if (Ended ended = writeSettings()) return *ended;
  if (Ended ended = prepareSealedInputs()) return *ended;
  if (Ended ended = buildArchive()) return *ended;
  if (Ended ended = joinParts()) return *ended;
  return finish();
}

}  // namespace

PackJobResult runPackJob(const PackJobInputs& inputs, PackJobEvents& events, PackControl& control, Failure* failure) {
  return Run(inputs, events, control, failure).execute();
}
