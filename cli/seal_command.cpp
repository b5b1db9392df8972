// seal / unseal: a whole file into or out of the enciphered container under the fixed pass phrase.
#include "cli/commands.h"
#include "core/cipher/data_cipher.h"
#include "core/os/os.h"
#include "core/os/temp_file.h"

namespace {

int transform(const Arguments& args, bool seal) {
  const char* name = seal ? "seal" : "unseal";
  if (args.size() != 2) {
    printError(std::string("usage: tervalo-pack ") + name + " IN OUT");
    return kExitUsage;
  }
  std::string in, out;
  if (!os::internalPath(args[0], in) || !os::internalPath(args[1], out)) {
    printError("tervalo-pack: a path holds a backslash, which this system cannot name");
    return kExitUsage;
  }
  const std::vector<TypedPath> typed = {{in, args[0]}, {out, args[1]}};
  Outcome<ByteSet> read = os::readWholeFile(in, kSealedFileReadLimit);
  if (!read) {
    printFailure(name, read.failure(), typed);
    return kExitFailed;
  }
  ByteSet& data = *read;
  const std::string prefix = std::string("tervalo-pack ") + name + ": ";
  if (seal && data.empty()) {
    printError(prefix + args[0] + " is empty; an empty file cannot be sealed");
    return kExitFailed;
  }
  // Within the read limit a file always fits the container, so sealing fails only when memory
  // runs out; unsealing in place needs no more memory, so it fails only for an invalid file.
  ByteSet result;
  if (seal) {
    result = DataCipher::encrypt(data, kFixedPassPhrase);
  } else {
    DataCipher::decryptInPlace(data, kFixedPassPhrase);
    result = std::move(data);
  }
  if (result.empty()) {
    printError(prefix + args[0] + (seal ? " could not be sealed: not enough memory" : " is not a valid sealed file"));
    return kExitFailed;
  }
  // Written under a fresh name beside OUT, which it replaces only when whole: a failure leaves
  // nothing of its own, and an earlier OUT (or a name that is no regular file) as it was.
  Outcome<std::string> temp = os::createFreeFileBeside(out, result);
  if (!temp) {
    printFailure(name, Failure{"cannot write the file", out, temp.failure().systemError}, typed);
    return kExitFailed;
  }
  if (Status replaced = os::replaceFile(*temp, out); !replaced) {
    os::deleteFile(*temp);
    printFailure(name, replaced.failure(), typed);
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

int runSeal(const Arguments& args) { return transform(args, true); }

int runUnseal(const Arguments& args) { return transform(args, false); }
