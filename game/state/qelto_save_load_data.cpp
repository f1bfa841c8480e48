// The saved-data store over the engine's preference store, and its shift cipher.
#include "game/state/qelto_save_load_data.h"

#include <cstdint>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/durable_file.h"
#include "engine/platform/platform.h"
#include "game/state/game_settings.h"

namespace bruvask {

namespace {

static_assert(QeltoSaveLoadData::InAlphabet(settings::kInitialCipherKey),
              "the initial cipher key must use alphabet characters only");

constexpr std::string_view kCopySuffix = "mh";

engine::PreferenceStore* Store() {
  engine::Platform* p = engine::Platform::Current();
  if (!p) {
    engine::Log::Error("saved data: no platform, so no preference store");
    return nullptr;
  }
  return &p->Prefs();
}

// The copy's key, in a buffer kept for the next save.
const std::string& CopyKey(std::string_view varName) {
  static std::string k;
  k.assign(varName).append(kCopySuffix);
  return k;
}

// Scratch the cipher works in, kept between saves. Room for the longest values the
// game writes (the mission and challenge lists), made at the first use: the start-up load.
struct CipherScratch {
  std::string text;
  std::vector<int> key;
  CipherScratch() {
    text.reserve(1024);
    key.reserve(1024);
  }
};
CipherScratch& Scratch() {
  static CipherScratch s;
  return s;
}

// Whether copy deciphers to value exactly.
bool CopyMatches(std::string_view copy, std::string_view value) {
  std::string& plain = Scratch().text;
  QeltoSaveLoadData::GiaiMaVigenere(copy, QeltoSaveLoadData::khoaBiMat, plain);
  return plain == value;
}

std::array<std::string, QeltoSaveLoadData::kAlphabetSize> MakeAlphabet() {
  std::array<std::string, QeltoSaveLoadData::kAlphabetSize> a;
  for (size_t i = 0; i < a.size(); ++i) a[i] = std::string(1, QeltoSaveLoadData::kAlphabet[i]);
  return a;
}

}  // namespace

std::string QeltoSaveLoadData::khoaBiMat(settings::kInitialCipherKey);
const std::array<std::string, QeltoSaveLoadData::kAlphabetSize> QeltoSaveLoadData::banKyTu = MakeAlphabet();

void QeltoSaveLoadData::SaveData(std::string_view varName, std::string_view data, bool MaHoa) {
  engine::PreferenceStore* store = Store();
  if (!store) return;
  KeepAsideBeforeOverwriting(varName);
  store->SetString(varName, data);
  if (MaHoa) {
    std::string& copy = Scratch().text;
    MaHoaVigenere(data, khoaBiMat, copy);
    store->SetString(CopyKey(varName), copy);
  }
  Flush();
}

std::string QeltoSaveLoadData::LoadData(std::string_view varName, bool MaHoa) {
  engine::PreferenceStore* store = Store();
  if (!store) return {};
  std::string value = store->GetString(varName, "");
  if (!MaHoa) return value;
  std::string copy = store->GetString(CopyKey(varName), "");
  if (value.empty() || copy.empty() || GiaiMaVigenere(copy, khoaBiMat) != value) return {};
  return value;
}

void QeltoSaveLoadData::DeleteVar(std::string_view varName) {
  engine::PreferenceStore* store = Store();
  if (!store) return;
  KeepAsideBeforeOverwriting(varName);
  store->DeleteKey(varName);
  store->DeleteKey(CopyKey(varName));
  Flush();
}

void QeltoSaveLoadData::DeleteAllVar() {
  engine::PreferenceStore* store = Store();
  if (!store) return;
  store->DeleteAll();
  Flush();
}

bool QeltoSaveLoadData::FailsCheck(std::string_view varName) {
  engine::PreferenceStore* store = Store();
  if (!store || !store->HasKey(varName)) return false;
  // Read in place: the check runs before every save.
  const std::string* valueText = store->FindString(varName);
  const std::string* copyText = store->FindString(CopyKey(varName));
  const std::string_view value = valueText ? std::string_view(*valueText) : std::string_view();
  const std::string_view copy = copyText ? std::string_view(*copyText) : std::string_view();
  if (value.empty() && copy.empty()) return false;
  return value.empty() || copy.empty() || !CopyMatches(copy, value);
}

void QeltoSaveLoadData::KeepAsideBeforeOverwriting(std::string_view varName) {
  if (keptAside_ || !FailsCheck(varName)) return;
  engine::PreferenceStore* store = Store();
  std::error_code ec;
  if (!store || store->File().empty() || !std::filesystem::exists(store->File(), ec)) return;
  // A copy that does not own the folder writes nothing there (its saves stay in memory).
  if (store->ReadOnly()) return;
  // Once per start: no value has been written over yet, so this copy holds them all.
  keptAside_ = true;
  const std::filesystem::path aside = engine::KeepCopyAside(store->File(), "saved data");
  if (aside.empty()) {
    engine::Log::Error(engine::LogLine("saved data: ", varName, " does not verify and is about to be overwritten; ",
                                       "the store could not be kept aside"));
    return;
  }
  engine::Log::Info(engine::LogLine("saved data: ", varName, " does not verify (another device id?); the store as it ",
                                    "was is kept in ", aside.string(), " before it is overwritten"));
}

void QeltoSaveLoadData::Flush() {
  if (openGroups_ > 0) {
    pendingFlush_ = true;
    return;
  }
  engine::PreferenceStore* store = Store();
  if (!store) return;
  store->Flush();
  if (afterFlush) afterFlush();
}

QeltoSaveLoadData::SaveGroup::~SaveGroup() {
  if (--openGroups_ > 0 || !pendingFlush_) return;
  pendingFlush_ = false;
  Flush();
}

void QeltoSaveLoadData::ViTriPhanTuKhoa(std::string_view chuoi, std::string_view khoa, std::vector<int>& out) {
  const size_t n = chuoi.size();
  const size_t k = khoa.size();
  // The key is repeated and cut to the length of chuoi (an empty key shifts nothing).
  // A key character outside the alphabet stores nothing: later indexes move one entry
  // forward and the tail stays 0. Stored copies depend on this exact behaviour.
  out.assign(n, 0);
  if (k == 0) return;
  size_t w = 0;
  for (size_t i = 0; i < n; ++i) {
    int idx = IndexOf(khoa[i % k]);
    if (idx >= 0) out[w++] = idx;
  }
}

std::vector<int> QeltoSaveLoadData::ViTriPhanTuKhoa(std::string_view chuoi, std::string_view khoa) {
  std::vector<int> out;
  ViTriPhanTuKhoa(chuoi, khoa, out);
  return out;
}

void QeltoSaveLoadData::MaHoaVigenere(std::string_view banro, std::string_view khoa, std::string& out) {
  std::vector<int>& key = Scratch().key;
  ViTriPhanTuKhoa(banro, khoa, key);
  out.clear();
  for (size_t i = 0; i < banro.size(); ++i) {
    int p = IndexOf(banro[i]);
    if (p < 0) continue;  // dropped, but its position still uses up a key index
    out += kAlphabet[static_cast<size_t>((p + key[i]) % kAlphabetSize)];
  }
}

std::string QeltoSaveLoadData::MaHoaVigenere(std::string_view banro, std::string_view khoa) {
  std::string out;
  out.reserve(banro.size());
  MaHoaVigenere(banro, khoa, out);
  return out;
}

void QeltoSaveLoadData::GiaiMaVigenere(std::string_view banma, std::string_view khoa, std::string& out) {
  std::vector<int>& key = Scratch().key;
  ViTriPhanTuKhoa(banma, khoa, key);
  out.clear();
  for (size_t i = 0; i < banma.size(); ++i) {
    int p = IndexOf(banma[i]);
    if (p < 0) continue;
    int q = p - key[i];
    if (q < 0) q += kAlphabetSize;
    out += kAlphabet[static_cast<size_t>(q)];
  }
}

std::string QeltoSaveLoadData::GiaiMaVigenere(std::string_view banma, std::string_view khoa) {
  std::string out;
  out.reserve(banma.size());
  GiaiMaVigenere(banma, khoa, out);
  return out;
}

std::string QeltoSaveLoadData::DeviceKey(std::string_view deviceId) {
  if (deviceId.size() >= kDeviceKeyLength) {
    std::string_view head = deviceId.substr(0, kDeviceKeyLength);
    if (InAlphabet(head) && head != "00000") return std::string(head);
  }
  // 64-bit FNV-1a of the whole id, spelled in the alphabet (base 67).
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : deviceId) {
    h ^= c;
    h *= 1099511628211ull;
  }
  std::string key;
  for (size_t i = 0; i < kDeviceKeyLength; ++i) {
    key += kAlphabet[static_cast<size_t>(h % kAlphabetSize)];
    h /= kAlphabetSize;
  }
  if (key == "00000") key[0] = '1';
  return key;
}

}  // namespace bruvask
