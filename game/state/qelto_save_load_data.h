// The saved-data store: every progress value goes through here to the preference
// store, optionally with an enciphered copy that makes hand edits read as "no value".
//
// The stored layout (value under K, copy under K + "mh", the 67-character alphabet and
// the shift cipher) is a file format: saves written by any build must read back in
// every later build, so none of it may change.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bruvask {

class QeltoSaveLoadData {
 public:
  QeltoSaveLoadData() = delete;

  static constexpr int kAlphabetSize = 67;
  // Digits, lowercase, uppercase, then the five separators, in this order.
  static constexpr std::string_view kAlphabet =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ;-.,/";
  static_assert(kAlphabet.size() == kAlphabetSize);

  // The cipher key; the start-up load replaces it with the device-bound key.
  static std::string khoaBiMat;
  // The alphabet as one-character texts, index = alphabet index.
  static const std::array<std::string, kAlphabetSize> banKyTu;

  // Writes data under varName (and, with MaHoa, its copy under varName + "mh"); flushes.
  static void SaveData(std::string_view varName, std::string_view data, bool MaHoa);
  // The value under varName; with MaHoa only when its copy deciphers back to it exactly.
  static std::string LoadData(std::string_view varName, bool MaHoa);
  // Removes varName and its copy; flushes.
  static void DeleteVar(std::string_view varName);
  // Removes every key of the store; flushes.
  static void DeleteAllVar();
  // Whether varName holds a value or copy that fails the check (an edit, or a copy
  // made with another key). An absent key and a saved empty value are no mismatch.
  static bool FailsCheck(std::string_view varName);

  // The start-up load calls this once it has bound the key: the first save or deletion
  // after it over a value that fails the check first keeps the store file as it was
  // beside it (prefs.dat.bad-<time>), so a lost or changed device id costs no progress.
  static void NewStart() { keptAside_ = false; }

  // Writes the store to disk now, or at the end of the open save group.
  static void Flush();

  // While one is alive, saves and deletions stay in memory; the outermost group's end
  // flushes them once. The store replaces its file whole, so a kill leaves all of a
  // group's keys or none of them: use one for values that only make sense together.
  class SaveGroup {
   public:
    SaveGroup() { ++openGroups_; }
    ~SaveGroup();
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;
  };

  // Runs after every flush that reaches the disk; tests read the file there to act
  // out a kill between two writes.
  static inline std::function<void()> afterFlush;

  static std::string MaHoaVigenere(std::string_view banro, std::string_view khoa);
  static std::string GiaiMaVigenere(std::string_view banma, std::string_view khoa);
  // The key's alphabet indexes stretched to the length of chuoi.
  static std::vector<int> ViTriPhanTuKhoa(std::string_view chuoi, std::string_view khoa);
  // The same into buffers the caller keeps: a save in a frame of play allocates nothing
  // once they have grown to the values' length.
  static void MaHoaVigenere(std::string_view banro, std::string_view khoa, std::string& out);
  static void GiaiMaVigenere(std::string_view banma, std::string_view khoa, std::string& out);
  static void ViTriPhanTuKhoa(std::string_view chuoi, std::string_view khoa, std::vector<int>& out);

  // Alphabet index of c, or -1 when c is outside the alphabet.
  static constexpr int IndexOf(char c) {
    for (int i = 0; i < kAlphabetSize; ++i)
      if (kAlphabet[static_cast<size_t>(i)] == c) return i;
    return -1;
  }
  static constexpr bool InAlphabet(std::string_view s) {
    for (char c : s)
      if (IndexOf(c) < 0) return false;
    return true;
  }

  // The five-character key for a device id: its first five characters when they are
  // all alphabet members and not the do-nothing key "00000"; otherwise a stable hash of
  // the whole id spelled in the alphabet, so short or odd ids still give a full key.
  static std::string DeviceKey(std::string_view deviceId);
  static constexpr size_t kDeviceKeyLength = 5;

 private:
  static inline int openGroups_ = 0;
  static inline bool pendingFlush_ = false;
  static inline bool keptAside_ = false;
  static void KeepAsideBeforeOverwriting(std::string_view varName);
};

}  // namespace bruvask
