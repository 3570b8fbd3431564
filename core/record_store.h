#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// The tab's stored records: settings, the remembered login, automation settings, downloaded game
// data with its versions and cached images and music. One file per record name in the tab's
// record folder (tab 2 in its "second" subfolder).
//
// Every operation works on the tab bound to the calling thread and is safe from any thread: file
// access is guarded per tab, writes are atomic (temporary file, then rename), and a missing,
// truncated or unreadable record reads as absent.
//
// Record names are plain file names. A name with a separator, a leading dot (so "." and ".."), a
// NUL or a control character, or longer than 200 bytes, is refused (a save stores nothing, a load
// yields nothing). Names that carry a part received from the server must be built with safeName().
// The key store's key file lives beside the data folder, never in a record folder.
//
// Password records ("pass", "passAo" + server, "accManager") are kept only sealed by the key
// store; a clear-text one left by an older version is read once and rewritten sealed. One that
// cannot be opened (damaged, or sealed under a key that is gone) reads as absent, and the player
// is told. While the key file is refused they are kept in memory only.
//
// A record that cannot be stored (a full disk, a folder that refuses writes, a key file that
// cannot be made) is kept in the tab's memory for the rest of the session, up to
// kUnsavedLimit bytes in all, so that the game plays on as if it were stored; the save still
// reports false, and the trouble waits in takeTrouble for the player to be told.
class RecordStore {
 public:
  using Bytes = std::vector<uint8_t>;

  static constexpr std::size_t kUnsavedLimit = std::size_t{64} << 20;

  // What kept a save from reaching the disk, or a stored password from being read.
  enum class Trouble {
    None,
    Full,          // no space left
    Unwritable,    // read-only, not permitted, or the folder cannot be made
    KeyRefused,    // the key file is not the player's alone: passwords are kept in memory only
    KeyReplaced,   // the key file was damaged, set aside and replaced: stored passwords are lost
    PasswordLost,  // a stored password could not be opened (damaged, or sealed by another key)
  };
  // The trouble of this tab's saves that the player has not been told of, each kind once per
  // session; None when there is nothing new.
  static Trouble takeTrouble();

  // The folder of the current tab's records.
  static std::filesystem::path storeDirectory();
  // The record folder of a tab: tab 1 the data folder itself, tab 2 its "second" subfolder.
  static std::filesystem::path folderOfTab(int tabNumber);

  static bool isValidName(std::string_view name);
  // prefix + a name part from the server, mapped so that the result is always a valid record
  // name: bytes other than letters, digits, '-', '_' and '.' (and a leading '.') are written as
  // %XX, and an overlong result is shortened and ends with a hash of the whole.
  static std::string safeName(std::string_view prefix, std::string_view fromServer);

  // Byte records. saveData reports whether the record was stored.
  static bool saveData(std::string_view name, const Bytes& bytes);
  static std::optional<Bytes> loadData(std::string_view name);
  static bool saveBytes(std::string_view name, const Bytes& bytes) { return saveData(name, bytes); }
  static std::optional<Bytes> loadBytes(std::string_view name) { return loadData(name); }

  // Text records: a 16-bit big-endian byte count, then the UTF-8 bytes (at most 32767).
  static bool saveString(std::string_view name, std::string_view text);
  // Text records that mean something only together (an account and its password): all are
  // stored, or none is and all are kept in memory as a failed save is. False when not stored.
  static bool saveStrings(
      std::initializer_list<std::pair<std::string_view, std::string_view>> records);
  static std::optional<std::string> loadString(std::string_view name);

  // A protected text record kept at a path of its own rather than under a record name (the
  // account list, shared by both tabs), in the very form of the password records. The caller
  // keeps the file to one writer at a time.
  struct ProtectedText {
    std::string text;
    bool sealed = false;  // false: clear text left by an older version, for the caller to reseal
  };
  // Nothing when the file is missing, cut short, or sealed but cannot be opened.
  static std::optional<ProtectedText> readProtectedText(const std::filesystem::path& file);
  // Stores the text sealed; false (and nothing stored) when it is too long or cannot be sealed
  // or written.
  static bool writeProtectedText(const std::filesystem::path& file, std::string_view text);

  // One-byte records: the low 8 bits of the value, read back as a signed byte; a missing or
  // empty record reads as -1 (so does a stored 255).
  static void saveByte(std::string_view name, int value);
  static int loadByte(std::string_view name);

  static void deleteRecord(std::string_view name);
  // Kept for callers of the old preference store: deletes the record, logging a failure.
  static void deletePreference(std::string_view name);

  // What a clear removes beside the downloaded data.
  enum class Clear {
    Downloaded,    // the downloaded data alone
    AlsoNumbered,  // and the numbered records: the player asked to delete what the game stored
  };
  // Removes the downloaded data, its versions and the image and music caches of the current
  // tab, and the numbered records when asked. The player's own records (login, account list,
  // settings, automation settings and lists, stored layouts) and the client's version stay,
  // and tab 1's clear never touches tab 2's folder.
  static void clearAll(Clear what = Clear::Downloaded);
  // True for the records that clearAll removes in any case.
  static bool isDownloadedRecord(std::string_view name);
  // Records named by a number in decimal (a leading '-' allowed): the blocks the server keeps
  // on the device and the notices' read marks, which share these names.
  static bool isNumberedRecord(std::string_view name);
  // How many numbered records the current tab holds, on disk or kept in memory.
  static std::size_t countNumberedRecords();

  static std::vector<uint8_t> toUnsignedBytes(const std::vector<int8_t>& bytes);
  // Upper-case hexadecimal, two digits per byte, no separators.
  static std::string toHex(const Bytes& bytes);
  // Two hexadecimal digits per byte (either case); nothing for an odd length or a non-digit.
  static std::optional<Bytes> fromHex(std::string_view text);
};

}  // namespace game
