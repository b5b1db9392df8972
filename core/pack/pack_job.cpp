// runPackJob and its session: one run from settings block to finished output.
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

void PackControl::pause() {
  std::lock_guard lock(mutex_);
  paused_ = true;
}

void PackControl::resume() {
  {
    std::lock_guard lock(mutex_);
    paused_ = false;
  }
  wake_.notify_all();
}

void PackControl::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_all();
}

bool PackControl::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

bool PackControl::stopped() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}

bool PackControl::whileRunning(const std::function<void()>& effect) {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return !paused_ || stopped_; });
  if (stopped_) return false;
  effect();
  return true;
}

bool PackControl::stopFirst() {
  bool first;
  {
    std::lock_guard lock(mutex_);
    first = !stopped_;
    stopped_ = true;
  }
  wake_.notify_all();
  return first;
}

bool PackControl::checkpoint() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return !paused_ || stopped_; });
  return !stopped_;
}

std::string joinCommandLine(const std::string& stubPath, const std::string& separatorPath,
                            const std::string& modulePath, const std::string& settingsPath,
                            const std::string& archivePath, const std::string& outputPath) {
  std::string line = "cmd /C copy /b \"" + stubPath;
  auto add = [&](const std::string& path) { line += "\"+\"" + path; };
  add(separatorPath);
  if (!modulePath.empty()) add(modulePath);
  add(separatorPath);
  add(settingsPath);
  add(separatorPath);
  add(archivePath);
  line += "\" \"" + outputPath + "\"";
  return line;
}

namespace {

// The options with useModule taken once, so the block, the module part and the join agree.
class FixedModuleOptions final : public PackOptions {
 public:
  FixedModuleOptions(const PackOptions& inner, bool useModule) : inner_(inner), useModule_(useModule) {}
  std::string sourcePath() const override { return inner_.sourcePath(); }
  std::string sourceFolder() const override { return inner_.sourceFolder(); }
  int moduleKind() const override { return inner_.moduleKind(); }
  std::string outputPath() const override { return inner_.outputPath(); }
  bool usePassword() const override { return inner_.usePassword(); }
  std::string password() const override { return inner_.password(); }
  std::string passwordAgain() const override { return inner_.passwordAgain(); }
  bool packWholeFolder() const override { return inner_.packWholeFolder(); }
  bool useModule() const override { return useModule_; }
  int interfaceMode() const override { return inner_.interfaceMode(); }
  std::string startSlide() const override { return inner_.startSlide(); }
  std::string title() const override { return inner_.title(); }
  std::string author() const override { return inner_.author(); }

 private:
  const PackOptions& inner_;
  bool useModule_;
};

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
  bool step() { return control_.checkpoint(); }
  bool effect(const std::function<void()>& fn) { return control_.whileRunning(fn); }
  bool progress(double fraction) {
    return effect([&] { events_.progress(fraction); });
  }
  std::string programFile(std::string_view name) const { return in_.programFolder + "\\" + std::string(name); }
  // Deciphers the module (when there is one) and the stub into their temporary files on a thread of
  // its own, beside the archive step.
  void startUnsealing(bool useModule, const std::string& modulePath, const std::string& stubPath);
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
  SealedInput module_;
  SealedInput stub_;
  std::thread unsealing_;
  std::atomic<bool> abandonUnsealing_{false};
  Status unsealed_;               // the deciphering's outcome, read once it has ended
  bool moduleUnreadable_ = false;  // its failure lies in the module's own file
};

void Run::startUnsealing(bool useModule, const std::string& modulePath, const std::string& stubPath) {
  abandonUnsealing_ = false;
  unsealing_ = std::thread([this, useModule, modulePath, stubPath] {
    auto keepGoing = [this] { return !abandonUnsealing_ && !control_.stopped(); };
    bool sourceFailed = false;
    if (useModule) unsealed_ = module_.decipherInto(modulePath, keepGoing, sourceFailed);
    moduleUnreadable_ = !unsealed_ && sourceFailed;
    if (unsealed_) unsealed_ = stub_.decipherInto(stubPath, keepGoing, sourceFailed);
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

PackJobResult Run::execute() {
  if (in_.beforeSteps) in_.beforeSteps();
  if (!effect([&] {
        events_.started();
        events_.progress(kBegun);
      })) {
    return stopped();
  }

  const bool useModule = in_.options->useModule();
  FixedModuleOptions options(*in_.options, useModule);
  Outcome<std::string> settingsPath = createSettingsFile(options, *in_.appearance, in_.playerPassword, in_.tempFolder);
  if (!settingsPath) return fail(pack_text::kFailed, settingsPath.failure());
  made_.push_back(*settingsPath);
  if (!progress(kSettingsWritten) || !progress(kSettingsDone)) return stopped();

  // The sealed inputs are checked now, so that a missing or damaged one fails before the archive
  // step, and deciphered beside it.
  std::string modulePath;
  if (useModule) {
    Status opened = module_.open(programFile(moduleFileName(options.moduleKind())));
    if (!step()) return stopped();
    if (!opened) return fail(pack_text::kModuleError, opened.failure());
    Outcome<std::string> made = makeTemp("bf", {});
    if (!made) return fail(pack_text::kFailed, made.failure());
    modulePath = *made;
  }
  if (!step()) return stopped();

  std::string stubPath;
  {
    Status opened = stub_.open(programFile("qm.sj"));
    if (!opened) return fail(pack_text::kFailed, opened.failure());
    if (!step()) return stopped();
    Outcome<std::string> made = makeTemp("qm", {});
    if (!made) return fail(pack_text::kFailed, made.failure());
    stubPath = *made;
  }
  if (!step()) return stopped();
  startUnsealing(useModule, modulePath, stubPath);

  // The archive's name is taken by an empty file first, so no other run can share it.
  Outcome<std::string> archivePath = makeTemp("db", {});
  if (!archivePath) return fail(pack_text::kFailed, archivePath.failure());
  std::string source = options.packWholeFolder() ? options.sourceFolder() : options.sourcePath();
  Failure archiveFailure;
  ArchiveSettings archiveSettings;
  archiveSettings.threads = in_.archiveThreads;
  int built = ArchiveBuilder::build(
      source, *archivePath,
      [&](int percent) { progress(archiveProgress(percent)); },
      [&] { return control_.checkpoint(); }, archiveFailure, archiveSettings);
  Status unsealed = finishUnsealing(built != ArchiveBuilder::kWritten);
  if (!step()) return stopped();
  // The inputs come before the archive in the run's steps, and so do their failures.
  if (!unsealed) return fail(moduleUnreadable_ ? pack_text::kModuleError : pack_text::kFailed, unsealed.failure());
  if (built != ArchiveBuilder::kWritten) return fail(pack_text::kFailed, archiveFailure);
  if (!progress(kArchived)) return stopped();

  Outcome<std::string> separatorPath = makeTemp("fgf", bytesOf(kBlockSeparator));
  if (!separatorPath) return fail(pack_text::kFailed, separatorPath.failure());
  std::string outputPath = options.outputPath();
  std::vector<std::string> parts = {stubPath, *separatorPath};
  if (useModule) parts.push_back(modulePath);
  for (const std::string& p : {*separatorPath, *settingsPath, *separatorPath, *archivePath}) parts.push_back(p);
  if (!step()) return stopped();
  // The join writes a fresh name beside the output, which it replaces only once checked, so a
  // failed or stopped join leaves an earlier output (or the source, when it is the output) untouched.
  Outcome<std::string> joinPath = keep(os::createFreeFileBeside(outputPath, {}));
  if (!joinPath) return fail(pack_text::kFailed, joinPath.failure());
  std::string line = joinCommandLine(stubPath, *separatorPath, modulePath, *settingsPath, *archivePath, *joinPath);
  Status joined = joinAndReplace(parts, line, *joinPath, outputPath);
  if (!joined) return fail(pack_text::kFailed, joined.failure());
  if (!step()) return stopped();

  if (!progress(kJoined)) return stopped();
  os::deleteFile(*settingsPath);
  if (!progress(kSettingsRemoved)) return stopped();
  os::deleteFile(*archivePath);
  os::deleteFile(*separatorPath);
  if (!modulePath.empty()) os::deleteFile(modulePath);
  os::deleteFile(stubPath);
  made_.clear();
  // The output is complete from here on; a stop now only keeps the page from saying so.
  bool shown = effect([&] {
    events_.progress(kDone);
    events_.caption(pack_text::kFinished);
    events_.finished();
  });
  return shown ? PackJobResult::kFinished : PackJobResult::kStopped;
}

}  // namespace

PackJobResult runPackJob(const PackJobInputs& inputs, PackJobEvents& events, PackControl& control, Failure* failure) {
  return Run(inputs, events, control, failure).execute();
}

PackSession::~PackSession() {
  currentControl()->stop();
  if (thread_.joinable()) thread_.join();
}

std::shared_ptr<PackControl> PackSession::currentControl() const {
  std::lock_guard lock(mutex_);
  return control_;
}

void PackSession::start(PackJobInputs inputs) {
  if (thread_.joinable()) {
    currentControl()->stop();
    thread_.join();
  }
  auto control = std::make_shared<PackControl>();
  {
    std::lock_guard lock(mutex_);
    control_ = control;
    running_ = true;
  }
  thread_ = std::thread([this, control, inputs = std::move(inputs)] {
    Failure failure;
    PackJobResult result = runPackJob(inputs, events_, *control, &failure);
    std::lock_guard lock(mutex_);
    lastResult_ = result;
    lastFailure_ = failure;
    running_ = false;
  });
}

void PackSession::pause() { currentControl()->pause(); }

void PackSession::resume() { currentControl()->resume(); }

bool PackSession::paused() const {
  std::shared_ptr<PackControl> control = currentControl();
  return control->paused() && !control->stopped();
}

void PackSession::stop() {
  currentControl()->stop();
  events_.stopped();
}

void PackSession::wait() {
  if (thread_.joinable()) thread_.join();
}

bool PackSession::jobRunning() const {
  std::lock_guard lock(mutex_);
  return running_;
}

PackJobResult PackSession::lastResult() const {
  std::lock_guard lock(mutex_);
  return lastResult_;
}

Failure PackSession::lastFailure() const {
  std::lock_guard lock(mutex_);
  return lastFailure_;
}

bool openOutputFolder(const std::string& outputPath) { return process::showInFolder(outputPath); }

bool runOutput(const std::string& outputPath) { return process::startProgram(outputPath); }
