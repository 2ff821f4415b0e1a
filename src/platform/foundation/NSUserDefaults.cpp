/*
 * Keeps user defaults as one JSON object, both in memory and in one file. Two process slots make
 * the standard store lazily. The folder slot starts at defaultFolder(). The instance slot's
 * factory builds a store on that folder's defaults.json on the first request, and again after
 * resetStandardUserDefaults empties the slot. The constructor loads the file and sets aside any
 * file it cannot use. Each setter then changes values_ and rewrites the whole file while holding
 * mutex_, so a change and its write happen as one step.
 */
#include "platform/foundation/NSUserDefaults.h"

#include <system_error>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/JsonParsing.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/ProcessSlot.h"
#include "platform/foundation/ReadFile.h"
#include "platform/foundation/UserDirectories.h"

namespace {

using platform::ProcessSlot;

constexpr const char* kFileName = "defaults.json";

ProcessSlot<std::filesystem::path>& standardFolder() {
  // Made on the first call, so the environment is read at that moment; later changes to
  // XDG_CONFIG_HOME or HOME do not move it unless the store is reset.
  static ProcessSlot<std::filesystem::path> folder(NSUserDefaults::defaultFolder());
  return folder;
}

ProcessSlot<std::shared_ptr<NSUserDefaults>>& standardInstance() {
  // The factory reads the folder slot, which is a different slot, so it may run under this slot's
  // lock. An empty pointer here makes the next get() build a fresh store.
  static ProcessSlot<std::shared_ptr<NSUserDefaults>> instance(
      [] { return std::make_shared<NSUserDefaults>(standardFolder().get() / kFileName); });
  return instance;
}

}  // namespace

std::filesystem::path NSUserDefaults::defaultFolder() {
  return platform::configDirectory() / "weather-app";
}

std::shared_ptr<NSUserDefaults> NSUserDefaults::standardUserDefaults() {
  return standardInstance().get();
}

void NSUserDefaults::resetStandardUserDefaults(const std::filesystem::path& folder) {
  // The folder first, so that the next store made reads the new one; a store
  // already handed out keeps its own file.
  standardFolder().set(folder);
  standardInstance().set(nullptr);
}

std::filesystem::path NSUserDefaults::standardFolderPath() {
  return standardFolder().get();
}

NSUserDefaults::NSUserDefaults(std::filesystem::path file) : file_(std::move(file)) {
  load();
}

void NSUserDefaults::load() {
  platform::removeStaleTemporaries(file_);
  std::error_code error;
  // An error from exists() also counts as absent, so the store starts empty and nothing is set
  // aside.
  if (!std::filesystem::exists(file_, error)) {
    return;  // No file yet: an empty store.
  }
  const auto text = platform::readFile(file_);
  if (!text) {
    // The next write would replace a file that could not be read.
    setAsideDamagedFile("cannot be read");
    return;
  }
  if (platform::jsonNestingDepth(*text) > platform::kMaximumJsonDepth) {
    // Every later write of such a value would overflow the stack.
    setAsideDamagedFile("nested too deeply");
    return;
  }
  // Parsing without exceptions yields a discarded value on malformed text. A valid array or number
  // parses but is still refused below.
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    setAsideDamagedFile(parsed.is_discarded() ? "not JSON" : "not a JSON object");
    return;
  }
  values_ = std::move(parsed);
}

// Keeps the damaged file under a name no later write uses, so nothing the user
// stored is lost when the store starts afresh.
void NSUserDefaults::setAsideDamagedFile(const std::string& reason) {
  std::filesystem::path aside;
  // Tries name.damaged, then name.damaged.1, name.damaged.2 and so on, stopping at the first that
  // does not exist. For example, if defaults.json.damaged is already present, the file goes to
  // defaults.json.damaged.1.
  for (int n = 0;; ++n) {
    std::string suffix = ".damaged";
    if (n > 0) {
      suffix += '.';
      suffix += std::to_string(n);
    }
    aside = file_;
    aside += suffix;
    std::error_code error;
    if (!std::filesystem::exists(aside, error)) {
      break;
    }
  }
  std::error_code error;
  // If the rename fails, values_ stays empty, the damaged file stays in place, and the message
  // says so.
  std::filesystem::rename(file_, aside, error);
  const std::string outcome =
      error ? "could not be moved to " + aside.string() + " (" + error.message() + ")"
            : "moved to " + aside.string();
  NSLog("User defaults file " + file_.string() + " is damaged (" + reason + "); " + outcome +
        "; starting empty");
}

float NSUserDefaults::floatForKey(const std::string& key) const {
  return static_cast<float>(doubleForKey(key));
}

double NSUserDefaults::doubleForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  // Only JSON numbers count: a text such as "12" gives 0.0, as does an absent key.
  if (it == values_.end() || !it->is_number()) {
    return 0.0;
  }
  return it->get<double>();
}

std::optional<NSUserDefaults::Object> NSUserDefaults::objectForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) {
    return std::nullopt;
  }
  if (it->is_number()) {
    return Object(it->get<double>());
  }
  if (it->is_string()) {
    return Object(it->get<std::string>());
  }
  // Booleans, null, arrays and objects stay in values_ but read as absent.
  return std::nullopt;
}

std::optional<std::string> NSUserDefaults::stringForKey(const std::string& key) const {
  auto object = objectForKey(key);
  if (!object || !std::holds_alternative<std::string>(*object)) {
    return std::nullopt;
  }
  return std::get<std::string>(*object);
}

void NSUserDefaults::setObjectForKey(const std::optional<Object>& object, const std::string& key) {
  std::lock_guard lock(mutex_);
  // Removing a key that was never set still rewrites the file.
  if (!object) {
    values_.erase(key);
  } else if (const double* number = std::get_if<double>(&*object)) {
    values_[key] = *number;
  } else {
    values_[key] = std::get<std::string>(*object);
  }
  // The change stays in memory even when the write fails; synchronize() can write it again later.
  writeLocked();
}

void NSUserDefaults::setDoubleForKey(double value, const std::string& key) {
  setObjectForKey(Object(value), key);
}

void NSUserDefaults::removeObjectForKey(const std::string& key) {
  setObjectForKey(std::nullopt, key);
}

bool NSUserDefaults::synchronize() {
  std::lock_guard lock(mutex_);
  return writeLocked();
}

bool NSUserDefaults::writeLocked() {
  // Texts that are not valid UTF-8 are written with replacement characters
  // rather than failing the whole store.
  const std::string text =
      values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  const bool ok = platform::writeFileAtomically(file_, text, 0600);
  // Logs only when a write fails after a success, so a run of failures logs once. For example, the
  // sequence ok, fail, fail, ok, fail logs twice.
  if (!ok && lastWriteSucceeded_) {
    NSLog("Could not write user defaults to " + file_.string());
  }
  lastWriteSucceeded_ = ok;
  return ok;
}
